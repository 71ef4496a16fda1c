// The whole profile round trip over a real in-memory store: the rows loaded (a load writes
// nothing), saved, loaded and saved again; the second save holds what the first did.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "fuzz_support.h"
#include "profile_rows.h"

using namespace korvane;

namespace {

using K = GameConstant;

// The keys a save writes, and the rows' own.
std::set<std::string, std::less<>> Keys(const std::vector<fuzz::ProfileRow>& rows) {
    std::set<std::string, std::less<>> keys = {
        std::string(K::PLAYER_PREF_LAST_DAY_ACCESS), std::string(K::PLAYER_PREF_LAST_TIME_ACCESS),
        std::string(K::PLAYER_PREF_TIME_REMAIN_SPIN), std::string(K::PLAYER_PREF_LAST_DAY_OPEN_SHOP_OFFER),
        std::string(K::PLAYER_PREF_MAP_LEVEL), std::string(K::PLAYER_PREF_EXTRA_SLOTS), std::string(K::PLAYER_PREF_CAMP),
        std::string(K::PLAYER_PREF_BARRACK), std::string(K::PLAYER_PREF_USER_COIN), std::string(K::PLAYER_PREF_USER_DIAMOND),
        std::string(K::PLAYER_PREF_ATTENDANCE_DAY), std::string(K::PLAYER_PREF_LIST_ITEM_OFFER),
        std::string(K::PLAYER_PREF_KEY_COUNT), std::string(K::PLAYER_PREF_UNITS_UNLOCKED),
        std::string(K::PLAYER_PREF_FEATURE_UNLOCK), std::string(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_GOLD),
        std::string(K::PLAYER_PREF_TIME_REMAIN_SALE_OFF_DIAMOND),
    };
    for (const auto& row : rows) keys.insert(row.key);
    return keys;
}

std::map<std::string, std::string> Snapshot(const PreferenceStore& store, const std::set<std::string, std::less<>>& keys) {
    std::map<std::string, std::string> held;
    for (const std::string& key : keys) held[key] = fuzz::Held(store, key);
    return held;
}

// Stops the run, naming the first key two snapshots disagree on.
void ExpectSame(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                const char* what) {
    for (const auto& [key, held] : before) {
        const std::string& now = after.at(key);
        if (now == held) continue;
        std::fprintf(stderr, "%s: \"%s\" held [%s], then [%s]\n", what, key.c_str(), held.c_str(), now.c_str());
        std::abort();
    }
}

// A store that reads as mostly unusable starts afresh; a file is moved aside first, a
// memory store just empties.
bool StartedAfresh(const std::map<std::string, std::string>& held) {
    for (const auto& [key, value] : held)
        if (value != "absent") return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedUnits();
    fuzz::ProfileScope profile;
    const auto rows = fuzz::ProfileRows(fuzz::AsText(data, size));
    fuzz::Put(rows, profile.Store());
    const auto keys = Keys(rows);
    const auto stored = Snapshot(profile.Store(), keys);
    MainModel::LoadGame();
    const auto loaded = Snapshot(profile.Store(), keys);
    if (!StartedAfresh(loaded)) ExpectSame(stored, loaded, "a load changed the stored profile");
    MainModel::SaveGame();
    const auto first = Snapshot(profile.Store(), keys);
    MainModel::LoadGame();
    MainModel::SaveGame();
    ExpectSame(first, Snapshot(profile.Store(), keys), "a second load and save changed the profile");
    return 0;
}
