#pragma once

#include <string>

namespace korvane {

struct RewardConfig;
struct RewardIconSource;

// How a reward is drawn on a tile: a picture and the text under it. Gold and diamonds
// show their icon and amount, a troop not rolled yet the mystery card; a fixed troop has
// no picture (its tile stands the figure up) and its class as the text.
struct RewardPicture {
    std::string sprite;
    std::string caption;

    static RewardPicture Of(const RewardConfig& reward, const RewardIconSource& icons);
};

}  // namespace korvane
