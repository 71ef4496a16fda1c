/*
 * Stands in for an advertising service: it shows its own video and banner overlays and reports
 * results through events. Settings read in Awake decide whether advertisements fill or fail. The
 * events are raised from queue_ deliveries, which Update drives, and not inside the call that
 * caused them. A banner appears once it is both loaded and wanted, in whichever order the two
 * come.
 */
#include "services/ad_network.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "services/ad_video_overlay.h"

namespace korvane {
namespace {

// The made-up networks behind the stand-in and what an advertisement of theirs earns.
const AdImpression kVideoImpression{"house-ads", "rewarded_video", "castle-bloom-video", 0.012};
const AdImpression kBannerImpression{"house-ads", "banner", "castle-bloom-banner", 0.0008};

void LogAds(const std::string& message) { Log::Info(std::string(LogMarker::Ads) + " " + message); }

// A fill setting by name; an unknown name is logged (not its value) and the first is used.
template <class Fill, std::size_t N>
Fill FillFrom(std::string_view key, const std::pair<std::string_view, Fill> (&names)[N]) {
    // A missing setting takes the first name and so matches at once; the default therefore has to
    // stand first in the list.
    const std::string value = Settings::Current().GetString(key, names[0].first);
    for (const auto& [name, fill] : names)
        if (value == name) return fill;
    std::string known;
    for (const auto& [name, fill] : names) known += (known.empty() ? "" : ", ") + std::string(name);
    Log::Error(std::string(LogMarker::Ads) + " setting \"" + std::string(key) + "\" is none of " + known + "; " +
               std::string(names[0].first) + " is used");
    return names[0].second;
}

}  // namespace

void AdNetwork::Awake() {
    Singleton<AdNetwork>::Awake();
    // Another AdNetwork may already be the instance; a duplicate stops here without reading the
    // settings.
    if (InstanceIfExists() != this) return;
    videoFill_ = FillFrom<VideoFill>(
        "ads-fill", {{"fill", VideoFill::Fill}, {"no-fill", VideoFill::NoFill}, {"fail", VideoFill::Fail}});
    bannerFill_ = FillFrom<BannerFill>("ads-banner-fill", {{"fill", BannerFill::Fill}, {"fail", BannerFill::Fail}});
    // A negative length becomes 0 and one above kLongestVideoSeconds is cut to it.
    videoSeconds_ = static_cast<float>(
        std::clamp(Settings::Current().GetInt("ads-video-seconds", kDefaultVideoSeconds), 0LL, kLongestVideoSeconds));
    LogAds(Settings::Current().GetString("ads-app-key").empty() ? "no app key: serving test advertisements"
                                                                 : "started with the publisher's app key");
}

void AdNetwork::OnDestroy() {
    Singleton<AdNetwork>::OnDestroy();
    // Cleared before the overlay goes, so its callbacks don't reach this object. Both overlays are
    // objects of their own and have to be destroyed here.
    videoEvents_.Clear();
    if (AdVideoOverlay* video = video_.Get()) video->Object().Destroy();
    if (AdBannerView* banner = banner_.Get()) banner->Object().Destroy();
}

void AdNetwork::Update(float) { queue_.Deliver(GetWorld()); }

void AdNetwork::Post(Event<>& event) {
    // The event is held by reference, so it must still exist when the delivery runs.
    queue_.Post(GetWorld(), [&event] { event.Raise(); });
}

void AdNetwork::PostFailure(Event<const std::string&>& event, std::string error) {
    LogAds(error);
    queue_.Post(GetWorld(), [&event, error = std::move(error)] { event.Raise(error); });
}

void AdNetwork::PostImpression(AdImpression impression) {
    queue_.Post(GetWorld(), [this, impression = std::move(impression)] { onImpression.Raise(impression); });
}

// The Fail setting still counts as available; the failure comes only when the video is asked for.
bool AdNetwork::IsRewardedVideoAvailable() const { return videoFill_ != VideoFill::NoFill && !IsShowingVideo(); }

void AdNetwork::ShowRewardedVideo() {
    if (IsShowingVideo()) return PostFailure(onRewardedVideoShowFailed, "Show Fail - a rewarded video is showing");
    if (videoFill_ == VideoFill::NoFill) return PostFailure(onRewardedVideoShowFailed, "Show Fail - no ads to show");
    if (videoFill_ == VideoFill::Fail)
        return PostFailure(onRewardedVideoShowFailed, "Show Fail - the video could not be played");

    AdVideoOverlay& video = AdVideoOverlay::Create(GetWorld(), videoSeconds_);
    // A pause set before the video existed is passed on, or the new video would miss it.
    video.SetPaused(paused_);
    video_ = ComponentRef<AdVideoOverlay>(video.Object().Ref(), &video);
    videoEvents_.Clear();
    video.onRewarded.Subscribe(videoEvents_, [this] { Post(onRewardedVideoRewarded); });
    video.onClosed.Subscribe(videoEvents_, [this] {
        // Emptied before the closing is announced, so video_ no longer refers to the closed video
        // when listeners hear of it.
        video_ = {};
        videoEvents_.Clear();
        Post(onRewardedVideoClosed);
    });
    // Both go out on a later frame, in this order; the impression is counted at opening, not after
    // the video is watched.
    Post(onRewardedVideoOpened);
    PostImpression(kVideoImpression);
}

void AdNetwork::LoadBanner(BannerPosition position, BannerSize size) {
    if (AdBannerView* banner = banner_.Get()) banner->Object().Destroy();
    banner_ = {};
    bannerPosition_ = position;
    bannerSize_ = size;
    const std::uint64_t request = ++bannerRequest_;
    queue_.Post(GetWorld(), [this, request] { FinishBannerLoad(request); }, kBannerLoadSeconds);
}

void AdNetwork::FinishBannerLoad(std::uint64_t request) {
    // A newer LoadBanner has raised the number: after loads 4 and 5, the delivery for 4 stops here
    // and only 5 builds a banner.
    if (request != bannerRequest_) return;
    if (bannerFill_ == BannerFill::Fail) {
        onBannerLoadFailed.Raise("Load Fail - no banner to show");
        return;
    }
    AdBannerView& banner = AdBannerView::Create(GetWorld(), bannerPosition_, bannerSize_);
    banner_ = ComponentRef<AdBannerView>(banner.Object().Ref(), &banner);
    bannerImpressionSent_ = false;
    // Raised before the banner is shown, so a listener can still call DisplayBanner or HideBanner
    // and have it count.
    onBannerLoaded.Raise();
    ShowBannerIfWanted();
}

void AdNetwork::DisplayBanner() {
    bannerWanted_ = true;
    ShowBannerIfWanted();
}

void AdNetwork::HideBanner() {
    bannerWanted_ = false;
    if (AdBannerView* banner = banner_.Get()) banner->SetVisible(false);
}

void AdNetwork::ShowBannerIfWanted() {
    AdBannerView* banner = banner_.Get();
    if (!banner || !bannerWanted_) return;
    banner->SetVisible(true);
    // One impression for each loaded banner: hiding it and showing it again does not count twice.
    if (bannerImpressionSent_) return;
    bannerImpressionSent_ = true;
    PostImpression(kBannerImpression);
}

bool AdNetwork::IsBannerVisible() const {
    const AdBannerView* banner = banner_.Get();
    return banner && banner->Visible();
}

void AdNetwork::SetPaused(bool paused) {
    paused_ = paused;
    if (AdVideoOverlay* video = video_.Get()) video->SetPaused(paused);
}

void AdNetwork::TrackNetworkState(bool track) { tracksNetwork_ = track; }

void AdNetwork::SetMetaData(std::string key, std::string value) {
    // Logged before key is moved away; the value is left out of the message.
    LogAds("meta-data \"" + key + "\" set");
    metaData_[std::move(key)] = std::move(value);
}

}  // namespace korvane
