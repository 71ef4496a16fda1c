/*
 * Converts a camp between its comma-separated text and a list of troop pointers, where null is an
 * empty position, and sums the strength of such a list.
 */
#include "korvane_sim/camp_text.h"

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"

namespace korvane::sim {

std::vector<UnitGroupInfo*> ParseCamp(std::string_view text, std::string& error) {
    const std::vector<std::string> entries = Split(text, ',');
    const std::size_t positions = GameConstant::MAX_SLOT_COUNT;
    if (entries.size() > positions) {
        error = "the camp has " + std::to_string(entries.size()) + " positions; at most " + std::to_string(positions);
        return {};
    }
    // Sized in full from the start, so a good text gives every position even when it names only a
    // few.
    std::vector<UnitGroupInfo*> camp(positions, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        camp[i] = MainModel::unitSystem.TryFind(entries[i]);
        if (!camp[i]) {
            error = "camp position " + std::to_string(i) + ": \"" + entries[i] + "\" is no troop of the unit table";
            return {};
        }
    }
    return camp;
}

// A null becomes an empty text and is not skipped, which keeps later troops at their positions.
std::string CampText(const std::vector<UnitGroupInfo*>& camp) {
    std::vector<std::string> texts;
    for (const UnitGroupInfo* troop : camp) texts.push_back(troop ? troop->ToString() : std::string());
    return PrefsExtension::JoinList(texts);
}

// Troops of levels 0, 2 and 3 give 1 + 4 + 8 = 13; nulls add nothing.
int Strength(const std::vector<UnitGroupInfo*>& troops) {
    int sum = 0;
    for (const UnitGroupInfo* troop : troops)
        if (troop) sum += 1 << troop->level;
    return sum;
}

}  // namespace korvane::sim
