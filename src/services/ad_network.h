#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/singleton.h"
#include "services/ad_banner_view.h"
#include "services/ad_event_queue.h"
#include "services/ad_impression.h"

namespace korvane {

class AdVideoOverlay;

// Stand-in for the advertising mediation service: rewarded videos and a banner, played
// on the screen by the stand-in itself. Like the real service it reports through its
// events on the main loop, on a later frame than the call that asked. Listeners subscribe
// with their own Subscriptions, so a listener destroyed meanwhile is never called.
//
// Settings: "ads-fill" ("fill", "no-fill": no video available, "fail": available but
// showing fails), "ads-banner-fill" ("fill", "fail": every load fails),
// "ads-video-seconds" (length of a video, default 5) and "ads-app-key" (the publisher's
// key; without it the stand-in serves test ads).
class AdNetwork : public Singleton<AdNetwork> {
public:
    static constexpr std::string_view kTypeName = "AdNetwork";
    enum class VideoFill { Fill, NoFill, Fail };
    enum class BannerFill { Fill, Fail };
    static constexpr float kBannerLoadSeconds = 0.3f;
    static constexpr int kDefaultVideoSeconds = 5;
    // "ads-video-seconds" beyond this is read as this.
    static constexpr long long kLongestVideoSeconds = 3600;

    Event<> onRewardedVideoOpened;
    Event<> onRewardedVideoClosed;
    Event<> onRewardedVideoRewarded;
    Event<const std::string&> onRewardedVideoShowFailed;  // the error description
    Event<const AdImpression&> onImpression;
    Event<> onBannerLoaded;
    Event<const std::string&> onBannerLoadFailed;  // the error description

    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo();
    // Replaces any banner; the loaded or failed report follows about 0.3 s later.
    void LoadBanner(BannerPosition position, BannerSize size);
    // The banner is on screen while one is loaded and it was last displayed, not hidden.
    void DisplayBanner();
    void HideBanner();
    // The application went to the background (true) or came back; a video waits meanwhile.
    void SetPaused(bool paused);
    void TrackNetworkState(bool track);
    // Kept for the networks behind the service; values are never logged.
    void SetMetaData(std::string key, std::string value);

    // Overrides the fills the settings gave (tests, the tester panel).
    void ForceVideoFill(VideoFill fill) { videoFill_ = fill; }
    void ForceBannerFill(BannerFill fill) { bannerFill_ = fill; }

    bool IsShowingVideo() const { return video_.Get() != nullptr; }
    bool IsBannerVisible() const;
    bool IsPaused() const { return paused_; }
    bool TracksNetworkState() const { return tracksNetwork_; }
    const std::map<std::string, std::string, std::less<>>& MetaData() const { return metaData_; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Post(Event<>& event);
    void PostFailure(Event<const std::string&>& event, std::string error);
    void PostImpression(AdImpression impression);
    void FinishBannerLoad(std::uint64_t request);
    void ShowBannerIfWanted();

    VideoFill videoFill_ = VideoFill::Fill;
    BannerFill bannerFill_ = BannerFill::Fill;
    float videoSeconds_ = static_cast<float>(kDefaultVideoSeconds);
    bool paused_ = false;
    bool tracksNetwork_ = false;
    std::map<std::string, std::string, std::less<>> metaData_;

    ComponentRef<AdVideoOverlay> video_;
    ComponentRef<AdBannerView> banner_;  // set once a banner has loaded
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    BannerSize bannerSize_ = BannerSize::Standard();
    std::uint64_t bannerRequest_ = 0;  // the latest load; earlier ones are dropped
    bool bannerWanted_ = false;
    bool bannerImpressionSent_ = false;

    AdEventQueue queue_;
    Subscriptions videoEvents_;
};

}  // namespace korvane
