#pragma once

#include <string_view>

#include "engine/singleton.h"

namespace korvane {

// Starts app-open advertising once per run: initialises the service and, when that
// completes, loads the first advertisement (which shows as soon as it loads).
class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
public:
    static constexpr std::string_view kTypeName = "AppOpenAdLauncher";

protected:
    void Awake() override;
};

}  // namespace korvane
