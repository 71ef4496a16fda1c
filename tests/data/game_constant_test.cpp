/*
 * Holds the game's balance and layout constants against numbers written out by hand, in one table
 * walked by a single loop. A mismatch does not stop the loop, so one run reports every changed
 * constant by its description.
 */
#include <gtest/gtest.h>

#include "data/game_constant.h"
#include "services/tracking_manager.h"

namespace korvane {
namespace {

using K = GameConstant;

// The numbers a player feels, as they are today. Changing one changes the game: do it
// here on purpose, never as a slip in the constants.
TEST(GameConstant, TheNumbersAPlayerFeels) {
    // The pinned number must stay a literal: written in terms of the constant, the row would pass
    // whatever the value. Related constants are pinned one by one, so a camp of 3 rows and 5
    // columns needs its 15 positions updated by hand. The count of levels with their own events
    // exists in two classes, and pinning both to 100 keeps them equal.
    const struct {
        const char* what;
        int value;
        int pinned;
    } rows[] = {
        {"gold of a new player", K::DEFAULT_GOLD, 1000},
        {"gold of a loss", K::DEFAULT_REWARD_LOSE, 200},
        {"gold for each enemy soldier killed in a loss or beaten in a win", K::DEFAULT_REWARD_PER_UNIT, 10},
        {"gold of a win over a level that names none", K::DEFAULT_REWARD_GOLD_WIN, 1000},
        {"diamonds of a win over a level that names none", K::DEFAULT_REWARD_DIAMOND_WIN, 0},
        {"bonus claims in a day before one needs a video", K::VIP_MAX_ADS_REWARD_FREE_PER_DAY, 10},
        {"diamonds of the VIP reward", K::VIP_GEM_REWARD, 200},
        {"price of the common pack", K::PRICE_UNIT_PACK_COMMON, 2000},
        {"price of the rare pack", K::PRICE_UNIT_PACK_RARE, 5000},
        {"highest troop level", K::MAX_UNIT_LEVEL, 10},
        {"most soldiers in a troop", K::MAX_UNIT_COUNT, 4},
        {"camp positions", K::MAX_SLOT_COUNT, 15},
        {"camp rows", K::MAX_ROW_CAMP, 3},
        {"camp columns", K::MAX_COLUMN_CAMP, 5},
        {"days of the daily reward", K::MAX_DAILY_GIFT_COUNT, 7},
        {"keys held at most, which open the treasure", K::MAX_KEY_COUNT, 3},
        {"experience of a mission pass level", K::MAX_EXP, 1000},
        {"mission pass levels", K::MAX_LEVEL_MISSION, 20},
        {"level of the merge guide", K::LEVEL_TUTORIAL_MERGE, 1},
        {"levels with their own analytics events", K::COUNT_TOTAL_LEVEL, 100},
        {"levels with their own analytics events, as the services count them", TrackingManager::COUNT_TOTAL_LEVEL, 100},
    };
    for (const auto& row : rows) EXPECT_EQ(row.value, row.pinned) << row.what;
}

}  // namespace
}  // namespace korvane
