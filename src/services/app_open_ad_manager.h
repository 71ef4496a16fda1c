#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/date_time.h"
#include "engine/event.h"

namespace korvane {

class AppOpenAd;

// The game's side of app-open advertisements: loads one through three ad units in turn
// (tier 1 first), shows the first one of the run as soon as it loads, and shows a loaded
// one again on request while it is less than 4 hours old. The ad unit ids are the
// settings "ads-app-open-tier-1", "-tier-2" and "-tier-3".
class AppOpenAdManager {
public:
    static constexpr double kExpirySeconds = 4.0 * 3600.0;
    static constexpr std::int32_t kTierCount = 3;

    static AppOpenAdManager& Instance();

    // Show an advertisement when the first one of the run loads.
    static inline bool ConfigOpenApp = true;
    // Show an advertisement when the game returns to the foreground.
    static inline bool ConfigResumeApp = true;
    // A rewarded video has been started in this run.
    static inline bool ResumeFromAds = false;

    std::shared_ptr<AppOpenAd> ad;
    DateTime loadTime;  // when ad was loaded
    bool isShowingAd = false;
    bool showFirstOpen = false;  // this run's open has shown one
    std::int32_t tierIndex = 1;  // the ad unit to request next, 1 to 3

    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

    // The ad unit id of a tier, from the settings.
    static std::string AdUnitId(std::int32_t tier);

private:
    void OnLoadFailed(const std::string& message);

    Subscriptions adListeners_;
};

}  // namespace korvane
