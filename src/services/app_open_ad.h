#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object_ref.h"
#include "services/app_open_ad_service.h"

namespace korvane {

// One loaded app-open advertisement of the stand-in service. Show() puts it on the screen
// as an overlay; its events arrive on the main loop on a later frame. An advertisement
// shows once: a second Show() reports a failure to show.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    // What one showing earns, in millionths of the currency.
    static constexpr std::int64_t kValueMicros = 8000;

    AppOpenAd(AppOpenAdService& service, AdOrientation orientation);

    Event<> onDismissed;
    Event<const std::string&> onFailedToShow;  // the error message
    Event<> onShown;
    Event<> onImpression;
    Event<const std::string&, std::int64_t> onPaid;  // currency code, value in micros

    void Show();
    AdOrientation Orientation() const { return orientation_; }

private:
    void Post(std::function<void(AppOpenAd&)> deliver);

    ComponentRef<AppOpenAdService> service_;
    AdOrientation orientation_;
    bool shown_ = false;
    Subscriptions overlayEvents_;
};

}  // namespace korvane
