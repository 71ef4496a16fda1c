/*
 * Turns each request into a closure in queue_ and lets Update run the ones that are due.
 * Initialize, Load and Post differ in the closure they queue, and Load also passes a delay.
 */
#include "services/app_open_ad_service.h"

#include <utility>

#include "engine/settings.h"
#include "services/app_open_ad.h"

namespace korvane {

void AppOpenAdService::Update(float) { queue_.Deliver(GetWorld()); }

void AppOpenAdService::Post(std::function<void()> deliver) { queue_.Post(GetWorld(), std::move(deliver)); }

void AppOpenAdService::Initialize(std::function<void()> onComplete) {
    queue_.Post(GetWorld(), [this, onComplete = std::move(onComplete)] {
        // Set before onComplete runs, so a callback that asks Initialized() gets true.
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void AppOpenAdService::Load(const std::string& adUnitId, AdOrientation orientation, Loaded onLoaded,
                            Failed onError) {
    // Read when the load is requested, not when it is answered: a change during the 0.4 s wait
    // affects later loads only.
    const bool fills = Settings::Current().GetString("ads-app-open-fill", "fill") != "no-fill";
    auto answer = [this, adUnitId, orientation, fills, onLoaded = std::move(onLoaded),
                   onError = std::move(onError)] {
        // The id is tested first, so an empty one is reported as such even when the setting is
        // "no-fill".
        if (adUnitId.empty())
            onError("no ad unit id");
        else if (!fills)
            onError("No fill.");
        else
            onLoaded(std::make_shared<AppOpenAd>(*this, orientation));
    };
    queue_.Post(GetWorld(), std::move(answer), kLoadSeconds);
}

}  // namespace korvane
