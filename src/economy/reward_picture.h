#pragma once

#include <string>

namespace korvane {

struct RandomTroop;
struct RewardConfig;
struct RewardIconSource;

// How a reward is drawn on a tile: a picture and the text under it. Gold and diamonds
// show their icon and amount, a troop not rolled yet the mystery card; a fixed troop has
// no picture (its tile stands the figure up) and its class as the text.
struct RewardPicture {
    std::string sprite;
    std::string caption;

    static RewardPicture Of(const RewardConfig& reward, const RewardIconSource& icons);
    // The card of a random troop: its rarity's when it has only one, else the mixed card.
    static const std::string& CardOf(const RandomTroop& troop, const RewardIconSource& icons);
};

}  // namespace korvane
