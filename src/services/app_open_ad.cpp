/*
 * Puts one advertisement on screen and passes its events on through the service's queue, so
 * listeners are not called from inside Show. If the service is gone, calls do nothing.
 */
#include "services/app_open_ad.h"

#include <utility>

#include "engine/game_object.h"
#include "services/app_open_ad_overlay.h"

namespace korvane {

AppOpenAd::AppOpenAd(AppOpenAdService& service, AdOrientation orientation)
    : service_(service.Object().Ref(), &service), orientation_(orientation) {}

void AppOpenAd::Post(std::function<void(AppOpenAd&)> deliver) {
    AppOpenAdService* service = service_.Get();
    if (!service) return;
    // The queue holds only a weak pointer, so a released ad gets no reports. During delivery the
    // locked pointer keeps it alive, so a listener may drop its own.
    service->Post([ad = weak_from_this(), deliver = std::move(deliver)] {
        if (const auto alive = ad.lock()) deliver(*alive);
    });
}

void AppOpenAd::Show() {
    AppOpenAdService* service = service_.Get();
    if (!service) return;
    if (shown_) {
        Post([](AppOpenAd& ad) { ad.onFailedToShow.Raise("The ad has already been shown."); });
        return;
    }
    shown_ = true;
    AppOpenAdOverlay& overlay = AppOpenAdOverlay::Create(service->GetWorld());
    overlay.onClosed.Subscribe(overlayEvents_, [this] {
        Post([](AppOpenAd& ad) { ad.onDismissed.Raise(); });
    });
    // One delivery keeps the order shown, impression, paid; 8000 micros are 0.008 USD.
    Post([](AppOpenAd& ad) {
        ad.onShown.Raise();
        ad.onImpression.Raise();
        ad.onPaid.Raise("USD", kValueMicros);
    });
}

}  // namespace korvane
