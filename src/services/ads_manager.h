#pragma once

#include <any>
#include <string>
#include <string_view>

#include "data/game_constant.h"
#include "engine/event.h"
#include "engine/singleton.h"

namespace korvane {

struct AdImpression;

// The game's side of advertising: rewarded videos paid by placement, the home banner and
// the app-open advertisement on return to the foreground. A video's reward is paid when
// the video closes after the network reported the reward; a video closed early, or one
// that fails, pays nothing.
//
// Data by placement: "ads-get-free-unit-pack" a ComponentRef<UnitPack>; "ads-bonus-gold"
// the extra gold as an int; "ads-mystery-chest", "ads-free-novice-chest",
// "ads-free-money-shop", "ads-get-flash-troop" a std::shared_ptr<RewardConfig> (the
// reward as rolled and shown, kept alive while the video plays); the others nothing.
class AdsManager : public Singleton<AdsManager> {
public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static constexpr float kBannerRetrySeconds = 0.5f;

    bool isBannerLoaded = false;

    void Init();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    // False (after the no-video message) when no video is available.
    bool ShowVideoReward(std::string_view placement, const std::any& data = {},
                         GameConstant::GameCallback doAction = nullptr);

    bool IsShowingVideo() const { return _adsShowing; }
    const std::string& CurrentPlacement() const { return _currentAds; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewarded();
    void OnClosed();
    void OnShowFailed(const std::string& error);
    void OnBannerLoadFailed(const std::string& error);
    void OnApplicationPause(bool isPaused);
    // Runs the effect of the placement with the video's data.
    void PayReward();
    Routine ReloadBannerLater();

    std::string _currentAds;
    std::any _adsData;
    bool _rewarded = false;
    bool _adsShowing = false;
    GameConstant::GameCallback _doAction;
    Subscriptions network_;
};

}  // namespace korvane
