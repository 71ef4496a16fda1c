#pragma once

#include <optional>
#include <string>

namespace korvane {

// What the mediation service reports for one advertisement seen by the player.
struct AdImpression {
    std::string adNetwork;     // the network that served it
    std::string adUnit;        // "rewarded_video", "banner"
    std::string instanceName;  // the network's instance behind the unit
    std::optional<double> revenue;  // in US dollars, when the network tells
};

}  // namespace korvane
