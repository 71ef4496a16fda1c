/*
 * Keeps one app-open ad in stock: it loads an ad, shows it on request if it is still fresh, and
 * loads the next after a closing or a failed showing. A failed load moves on through the tiers,
 * with tierIndex carrying the position from one attempt to the next.
 */
#include "services/app_open_ad_manager.h"

#include <utility>

#include "engine/log.h"
#include "engine/settings.h"
#include "services/app_open_ad.h"
#include "services/app_open_ad_service.h"

namespace korvane {

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager instance;
    return instance;
}

std::string AppOpenAdManager::AdUnitId(std::int32_t tier) {
    return Settings::Current().GetString("ads-app-open-tier-" + std::to_string(tier));
}

void AppOpenAdManager::LoadAd() {
    Log::Info("Start request Open App Ads Tier " + std::to_string(tierIndex));
    // An index other than 2 or 3 asks for tier 1.
    const std::int32_t tier = tierIndex == 2 || tierIndex == 3 ? tierIndex : 1;
    AppOpenAdService::Instance().Load(
        AdUnitId(tier), AdOrientation::LandscapeLeft,
        [this](std::shared_ptr<AppOpenAd> loaded) {
            ad = std::move(loaded);
            // The next load starts from the first tier again, whichever tier succeeded.
            tierIndex = 1;
            loadTime = Clock::Current().Now();
            // Only the first ad loaded while ConfigOpenApp is on shows by itself; later ones wait
            // for ShowAdIfAvailable.
            if (!showFirstOpen && ConfigOpenApp) {
                ShowAdIfAvailable();
                showFirstOpen = true;
            }
        },
        [this](const std::string& message) { OnLoadFailed(message); });
}

void AppOpenAdManager::OnLoadFailed(const std::string& message) {
    Log::Info("Failed to load the ad. (reason: " + message + "), tier " + std::to_string(tierIndex));
    ++tierIndex;
    // Past the last tier the round ends without another request, and the next LoadAd call begins
    // at tier 1.
    if (tierIndex > kTierCount) {
        tierIndex = 1;
        return;
    }
    LoadAd();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // An ad whose age equals kExpirySeconds already counts as expired.
    return ad != nullptr && Clock::Current().Now().SecondsSince(loadTime) < kExpirySeconds;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    // Removes the handlers of an earlier call, so each report is handled once.
    adListeners_.Clear();
    ad->onDismissed.Subscribe(adListeners_, [this] {
        Log::Info("Closed app open ad");
        // An ad shows only once, so it is dropped before its replacement is requested.
        ad = nullptr;
        isShowingAd = false;
        LoadAd();
    });
    ad->onFailedToShow.Subscribe(adListeners_, [this](const std::string& message) {
        Log::Info("Failed to present the ad (reason: " + message + ")");
        ad = nullptr;
        LoadAd();
    });
    ad->onShown.Subscribe(adListeners_, [this] {
        Log::Info("Displayed app open ad");
        isShowingAd = true;
    });
    ad->onImpression.Subscribe(adListeners_, [] { Log::Info("Recorded ad impression"); });
    ad->onPaid.Subscribe(adListeners_, [](const std::string& currency, std::int64_t value) {
        Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    });
    ad->Show();
}

}  // namespace korvane
