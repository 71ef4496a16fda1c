// The stored profile is an interface: players' saves hold these exact keys and forms.
// Every name and value here is written out, never taken from the game's constants.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "model_fixture.h"

namespace korvane {
namespace {

// The type held by the variant is part of the expectation: an int has to be stored as an integer
// and a const char* as text.
struct StoredKey {
    const char* key;
    std::variant<int, const char*> value;
};

// 2026-12-16 10:00:00 in ticks, the fixture's clock: no time passed offline.
constexpr const char* kNowTicks = "639330120000000000";

// Serves both as the input of a load and as the expected output of a save, so each value has to be
// one that a load leaves unchanged. For example, key-count stays within 3, and Viking-4 can stand
// on position 3 because extra-slots lists that position as open. The days 16 and 350 match the
// fixture's date, 16 December being the 350th day of 2026. A value added here has to fit the
// others in the same way.
const std::vector<StoredKey>& StoredProfile() {
    static const std::vector<StoredKey> keys = {
        {"last-day-access", 16},
        {"last-time-access", kNowTicks},
        {"time-remain-spin", 120},
        {"last-day-open-shop-offer", 350},
        {"map-level", 17},
        {"extra-slots", "0,1,2,5,6,7,10,11,12,3,8,13"},
        {"camp", "SwordMan-1,,,Viking-4,,,,,,,,,,,"},
        {"barrack", "Orc-2,Archer-7"},
        {"user-coin", 123456},
        {"user-diamond", 77},
        {"first-time-open-unit-pack", 0},
        {"first-time-open-barrack", 0},
        {"first-time-open-game", 0},
        {"is-first-time-show-skill", 0},
        {"attendance-day", 4},
        {"checked-in", 1},
        {"list-item-offer", "1-Archer-3,0-Ninja-5"},
        {"key-count", 2},
        {"free-count-special-chest", 1},
        {"free-count-shop-gold", 2},
        {"free-count-shop-diamond", 3},
        {"sound-setting", 1},
        {"music-setting", 0},
        {"vibra-setting", 0},
        {"feature-unlock", 4},
        {"is-unlock-barrack", 1},
        {"units-unlocked", "SwordMan:1;Viking:4"},
        {"n-time-get-reward-without-watch-ads-in-day", 5},
        {"n-consecutive-lose-time", 2},
        {"is-pick-up-key", 1},
        {"time-remain-sale-off-gold", 600},
        {"time-remain-sale-off-diamond", 700},
        {"mission-level", 3},
        {"mission-exp", 250},
        {"mission-reward-free-received", "1,2"},
        {"mission-reward-golden-received", "1"},
        {"mission-daily-stats", "login:1;play:3"},
        {"mission-weekly-stats", "login:2"},
        {"mission-daily-claimed", "1,2"},
        {"mission-weekly-claimed", "1"},
        {"mission-vip-claimed", 1},
    };
    return keys;
}

class ProfileKeysTest : public testing::ModelTest {
protected:
    // Writes straight to store_ and not through the model, so the load is tested against the
    // written-out table and not against its own output. The store is emptied first so that nothing
    // from before can stand in for a listed key.
    void WriteStoredProfile() {
        store_->DeleteAll();
        for (const auto& [key, value] : StoredProfile()) {
            // A null result means that the variant holds the text, which makes the std::get in the
            // other branch valid.
            if (const int* number = std::get_if<int>(&value))
                store_->SetInt(key, *number);
            else
                store_->SetString(key, std::get<const char*>(value));
        }
    }
    std::set<std::string> KeysInStore() const {
        std::set<std::string> found;
        for (const auto& [key, value] : StoredProfile())
            if (store_->HasKey(key)) found.insert(key);
        return found;
    }
};

TEST_F(ProfileKeysTest, AStoredProfileLoadsFieldByField) {
    WriteStoredProfile();
    MainModel::LoadGame();
    using M = MainModel;
    EXPECT_EQ(M::lastDayAccess, 16);
    // The stored ticks equal the fixture clock's time, so the difference is zero.
    EXPECT_EQ(M::timeElapsedOffline, 0);
    EXPECT_EQ(M::timeRemainSpin, 120);
    EXPECT_EQ(M::lastDayOpenShopOffer, 350);
    EXPECT_EQ(M::level, 17);
    // The nine positions that are open from the start, followed by the three extra ones, in stored
    // order.
    EXPECT_EQ(M::activeSlots, (std::vector<std::string>{"0", "1", "2", "5", "6", "7", "10", "11", "12", "3", "8", "13"}));
    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(M::campData.size(), 15u);
    // Compares pointers: the loaded position has to refer to the unit table's own entry for
    // SwordMan-1, not to an equal copy.
    EXPECT_EQ(M::campData[0], Troop("SwordMan-1"));
    EXPECT_EQ(M::campData[3], Troop("Viking-4"));
    EXPECT_EQ(M::barrackData, (std::vector<UnitGroupInfo*>{Troop("Orc-2"), Troop("Archer-7")}));
    EXPECT_EQ(M::totalGold, 123456);
    EXPECT_EQ(M::totalDiamond, 77);
    EXPECT_FALSE(M::isFirstTimeOpenUnitPack);
    EXPECT_FALSE(M::isFirstTimeOpenBarrack);
    EXPECT_FALSE(M::isFirstTimeOpenGame);
    EXPECT_FALSE(M::isFirstTimeShowSkill);
    EXPECT_EQ(M::attendanceDay, 4);
    EXPECT_TRUE(M::checkedIn);
    // Stops the test here if there is no offer, since reading through an empty optional is
    // undefined.
    ASSERT_TRUE(M::listItemOffer);
    ASSERT_EQ(M::listItemOffer->size(), 2u);
    EXPECT_EQ(M::listItemOffer->at(0).instock, 1);
    EXPECT_EQ(M::listItemOffer->at(0).unitInfo, Troop("Archer-3"));
    // This offer is stored with stock 0 and still has to come back with its troop.
    EXPECT_EQ(M::listItemOffer->at(1).unitInfo, Troop("Ninja-5"));
    EXPECT_EQ(M::keyCount, 2);
    // The three counts hold different numbers, so a load that mixed up their keys would show; the
    // two sale times below differ for the same reason.
    EXPECT_EQ(M::freeCountSpecialChest, 1);
    EXPECT_EQ(M::freeCountShopGold, 2);
    EXPECT_EQ(M::freeCountShopDiamond, 3);
    EXPECT_EQ(M::soundState, 1);
    EXPECT_EQ(M::musicState, 0);
    EXPECT_EQ(M::vibraState, 0);
    EXPECT_EQ(M::featureUnlockId, 4);
    EXPECT_TRUE(M::isUnlockBarrack);
    // Compared in joined form, which checks the order of the entries along with their numbers.
    EXPECT_EQ(PrefsExtension::JoinDictionary(M::unitsUnlocked), "SwordMan:1;Viking:4");
    EXPECT_EQ(M::nTimeGetRewardWithoutWatchAdsInDay, 5);
    EXPECT_EQ(M::nConsecutiveLoseTime, 2);
    EXPECT_TRUE(M::isPickUpKey);
    EXPECT_EQ(M::timeRemainSaleOffGold, 600);
    EXPECT_EQ(M::timeRemainSaleOffDiamond, 700);
    EXPECT_EQ(MissionManager::missionLevel, 3);
    EXPECT_EQ(MissionManager::missionExp, 250);
    EXPECT_EQ(MissionManager::missionRewardFreeReceived, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(MissionManager::missionRewardGoldenReceived, (std::vector<std::string>{"1"}));
    EXPECT_EQ(PrefsExtension::JoinDictionary(MissionManager::missionDailyStats), "login:1;play:3");
    EXPECT_EQ(PrefsExtension::JoinDictionary(MissionManager::missionWeeklyStats), "login:2");
    EXPECT_EQ(MissionManager::missionDailyClaimed, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(MissionManager::missionWeeklyClaimed, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(MissionManager::isClaimVip);
}

TEST_F(ProfileKeysTest, SaveWritesExactlyTheStoredKeysInTheirForms) {
    WriteStoredProfile();
    MainModel::LoadGame();
    // Emptied after the load, so whatever is found later was written by SaveGame from the fields
    // in memory. A save that skipped values unchanged since the load would fail here.
    store_->DeleteAll();
    ASSERT_TRUE(MainModel::SaveGame());

    std::set<std::string> expected;
    for (const auto& [key, value] : StoredProfile()) expected.insert(key);
    EXPECT_EQ(KeysInStore(), expected);
    // The kind is checked apart from the number because a load also accepts a number stored as
    // text, so a right value alone would not prove the right form.
    EXPECT_EQ(PrefsExtension::Store().Read("map-level").kind, PreferenceStore::Value::Kind::Integer);
    for (const auto& [key, value] : StoredProfile()) {
        SCOPED_TRACE(key);
        // The ticks are held as text, and they match because the fixture's clock has not moved
        // between load and save.
        if (std::string_view(key) == "last-time-access") {
            EXPECT_EQ(store_->GetString(key), kNowTicks);
        } else if (const int* number = std::get_if<int>(&value)) {
            EXPECT_EQ(store_->GetInt(key, -999), *number) << "an integer, stored as one";
        } else {
            EXPECT_EQ(store_->GetString(key, "<none>"), std::get<const char*>(value)) << "a text, stored as one";
        }
    }
}

}  // namespace
}  // namespace korvane
