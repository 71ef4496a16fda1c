/*
 * Initialises the app-open service and has the manager load an ad once that completes.
 */
#include "services/app_open_ad_launcher.h"

#include "services/app_open_ad_manager.h"
#include "services/app_open_ad_service.h"

namespace korvane {

void AppOpenAdLauncher::Awake() {
    Singleton<AppOpenAdLauncher>::Awake();
    // A duplicate launcher must not initialise the service again.
    if (InstanceIfExists() != this) return;
    AppOpenAdService::Instance().Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
}

}  // namespace korvane
