/*
 * Links the game to the ad network: it asks for videos and banners, listens to the network's
 * reports and pays the rewards. ShowVideoReward stores the placement, its data and the callback;
 * the reward report sets a flag, and the close report reads that flag and pays. There is one set
 * of these fields, so they describe the latest request. Init makes the subscriptions that all of
 * this depends on.
 */
#include "services/ads_manager.h"

#include <memory>

#include "army/main_controller.h"
#include "battle/game_controller.h"
#include "data/main_model.h"
#include "data/reward_config.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/world.h"
#include "screens/message_manager.h"
#include "services/ad_network.h"
#include "services/app_open_ad_manager.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

// The audience settings for the networks behind the service: nobody is treated as a
// child or as under the age of consent.
constexpr std::string_view kAudienceMetaData[] = {
    "age_restricted_user", "tag_for_child_directed_treatment", "tag_for_under_age_of_consent",
    "child_directed_network_c", "child_directed_network_d",
};

// The pointer form of any_cast gives null instead of throwing when the data is empty or of another
// type. The caller therefore sees null both for wrong data and for a stored null pointer.
std::shared_ptr<RewardConfig> RewardOf(const std::any& data) {
    const auto* reward = std::any_cast<std::shared_ptr<RewardConfig>>(&data);
    return reward ? *reward : nullptr;
}

}  // namespace

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    // The base Awake can leave this object destroyed; it must then not subscribe, or the reports
    // would be handled by two managers.
    if (Object().IsDestroyed()) return;
    Init();
}

void AdsManager::OnDestroy() {
    // The handlers capture this, so they are disconnected before the singleton is torn down.
    network_.Clear();
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Init() {
    AdNetwork& network = AdNetwork::Instance();
    // Dropping the old subscriptions first lets Init run again without handling each report twice.
    network_.Clear();
    network.onRewardedVideoOpened.Subscribe(network_, [] { Log::Info(std::string(LogMarker::Ads) + " video opened"); });
    network.onRewardedVideoClosed.Subscribe(network_, [this] { OnClosed(); });
    network.onRewardedVideoRewarded.Subscribe(network_, [this] { OnRewarded(); });
    network.onRewardedVideoShowFailed.Subscribe(network_, [this](const std::string& error) { OnShowFailed(error); });
    network.onImpression.Subscribe(network_, [](const AdImpression& impression) { TrackingManager::AdsImpression(&impression); });
    network.onBannerLoaded.Subscribe(network_, [this] {
        Log::Info(std::string(LogMarker::AdsDetail) + " BANNER LOADED");
        isBannerLoaded = true;
    });
    network.onBannerLoadFailed.Subscribe(network_, [this](const std::string& error) { OnBannerLoadFailed(error); });
    GetWorld().onApplicationPause.Subscribe(network_, [this](bool isPaused) { OnApplicationPause(isPaused); });
    network.TrackNetworkState(true);
    for (std::string_view key : kAudienceMetaData) network.SetMetaData(std::string(key), "false");
    _adsShowing = false;
}

void AdsManager::OnApplicationPause(bool isPaused) {
    AdNetwork::Instance().SetPaused(isPaused);
    // Only a return to the foreground can open an app-open ad, and then only if the configuration
    // allows it and ResumeFromAds is not set.
    if (!isPaused && AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdsManager::LoadBanner() {
    // Once a banner has loaded, further calls do nothing, so callers may ask repeatedly.
    if (!MainModel::remoteConfigValue.isShowBanner || isBannerLoaded) return;
    AdNetwork::Instance().LoadBanner(BannerPosition::Bottom, BannerSize::Standard());
}

void AdsManager::ShowBanner() {
    if (MainModel::remoteConfigValue.isShowBanner) AdNetwork::Instance().DisplayBanner();
}

void AdsManager::HideBanner() {
    Log::Info(std::string(LogMarker::Ads) + " Hide banner");
    AdNetwork::Instance().HideBanner();
}

void AdsManager::OnBannerLoadFailed(const std::string& error) {
    Log::Info(std::string(LogMarker::AdsDetail) + " BANNER LOAD FAIL::" + error);
    // A retry that fails reports here again and starts the next wait.
    StartRoutine(ReloadBannerLater());
}

Routine AdsManager::ReloadBannerLater() {
    co_await WaitSeconds{kBannerRetrySeconds};
    // Goes through the checks of LoadBanner again, so the retries end if the remote switch was
    // turned off or a banner loaded during the wait.
    LoadBanner();
}

bool AdsManager::ShowVideoReward(std::string_view placement, const std::any& data, GameConstant::GameCallback doAction) {
    AdNetwork& network = AdNetwork::Instance();
    // With no video available the stored request stays as it was, and doAction is dropped without
    // being called.
    if (!network.IsRewardedVideoAvailable()) {
        MessageManager::Instance().Show(GameConstant::MESSAGE_NO_ADS);
        return false;
    }
    // OnApplicationPause shows no app-open ad while this is set.
    AppOpenAdManager::ResumeFromAds = true;
    // The whole request is stored before the network is asked, so its reports cannot meet the
    // placement, data or reward flag of the previous video.
    _doAction = std::move(doAction);
    _currentAds = std::string(placement);
    _adsData = data;
    _rewarded = false;
    _adsShowing = true;
    network.ShowRewardedVideo();
    return true;
}

void AdsManager::OnRewarded() { _rewarded = true; }

void AdsManager::OnClosed() {
    StopAllRoutines();
    _adsShowing = false;
    // After an early close neither the payment nor the callback runs; the callback stays stored
    // until the next request replaces it.
    if (!_rewarded) return;
    PayReward();
    // The payment comes first, so the callback sees its effects. The member is emptied before the
    // call, so a callback that starts another video can store a new one without having it wiped
    // afterwards.
    if (_doAction) std::exchange(_doAction, nullptr)();
}

void AdsManager::OnShowFailed(const std::string& error) {
    Log::Info(std::string(LogMarker::Ads) + " the video could not be shown: " + error);
    StopAllRoutines();
    _adsShowing = false;
    // The callback runs here without PayReward, so its being called does not prove that a reward
    // was paid.
    if (_doAction) std::exchange(_doAction, nullptr)();
}

void AdsManager::PayReward() {
    // Every branch that pays returns at once, so reaching the end means nothing was paid. For
    // example, ADS_BONUS_GOLD with data that is not an int matches its branch, finds no amount and
    // falls through to the error log.
    const std::string_view placement = _currentAds;
    if (placement == GameConstant::ADS_BONUS_GOLD) {
        if (const int* amount = std::any_cast<int>(&_adsData)) return GameController::ClaimBonusReward(*amount);
    } else if (placement == GameConstant::ADS_GET_FREE_UNIT_PACK) {
        // The pack's screen may have closed while the video played.
        if (const auto* pack = std::any_cast<ComponentRef<UnitPack>>(&_adsData); pack && pack->Get())
            return MainController::WatchAdsBuyUnitPack(*pack->Get());
    } else if (placement == GameConstant::ADS_SPIN) {
        return MainController::Spin();
    } else if (placement == GameConstant::ADS_GET_FREE_KEYS) {
        return MainController::GetFreeKeys();
    } else if (placement == GameConstant::ADS_REFRESH_SHOP_OFFER) {
        return MainController::RefreshShopOffer();
    } else if (const std::shared_ptr<RewardConfig> reward = RewardOf(_adsData)) {
        // The local shared pointer keeps the reward alive through these calls, even if one of them
        // leads to _adsData being replaced.
        if (placement == GameConstant::ADS_MYSTERY_CHEST) return MainController::OpenMysteryChest(*reward);
        if (placement == GameConstant::ADS_FREE_NOVICE_CHEST) return MainController::GetFreeSpecialChest(*reward);
        if (placement == GameConstant::ADS_GET_FREE_MONEY_IN_SHOP) return MainController::GetFreeMoneyInShop(*reward);
        if (placement == GameConstant::ADS_GET_FLASH_TROOP) {
            MainController::HitReward(*reward);
            return MainController::ClosePopup(PopupType::FlashTroop);
        }
    }
    Log::Error(std::string(LogMarker::Dev) + " the video of \"" + _currentAds + "\" pays nothing: unknown placement or its data is gone");
}

}  // namespace korvane
