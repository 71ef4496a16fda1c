#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/singleton.h"
#include "services/ad_event_queue.h"

namespace korvane {

class AppOpenAd;

enum class AdOrientation { Portrait, LandscapeLeft };

// Stand-in for the app-open advertising service. Its answers arrive on the main loop, on
// a later frame than the call that asked. A load fills when the ad unit id is set and the
// setting "ads-app-open-fill" is not "no-fill".
class AppOpenAdService : public Singleton<AppOpenAdService> {
public:
    static constexpr std::string_view kTypeName = "AppOpenAdService";
    static constexpr float kLoadSeconds = 0.4f;

    using Loaded = std::function<void(std::shared_ptr<AppOpenAd>)>;
    using Failed = std::function<void(const std::string& message)>;

    void Initialize(std::function<void()> onComplete);
    void Load(const std::string& adUnitId, AdOrientation orientation, Loaded onLoaded, Failed onError);
    bool Initialized() const { return initialized_; }

    // Runs deliver as one of the service's callbacks.
    void Post(std::function<void()> deliver);

protected:
    void Update(float deltaTime) override;

private:
    AdEventQueue queue_;
    bool initialized_ = false;
};

}  // namespace korvane
