// The text forms of the profile over a real in-memory store: every row read as a list and
// as a map and written back (a second read gives the same), then the whole profile loaded
// from the rows, camp and barrack texts included.

#include <cstdlib>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/prefs_extension.h"
#include "fuzz_support.h"
#include "profile_rows.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedUnits();
    fuzz::ProfileScope profile;
    const auto rows = fuzz::ProfileRows(fuzz::AsText(data, size));
    for (const auto& row : rows) {
        const auto list = PrefsExtension::GetListString(row.key, "");
        PrefsExtension::SetListString(row.key, list);
        if (PrefsExtension::GetListString(row.key, "") != list) std::abort();
        const TextIntMap map = PrefsExtension::GetDictionary(row.key, "");
        PrefsExtension::SetDictionary(row.key, map);
        if (!(PrefsExtension::GetDictionary(row.key, "") == map)) std::abort();
    }
    fuzz::Put(rows, profile.Store());
    MainModel::LoadGame();
    if (MainModel::campData.size() != static_cast<std::size_t>(GameConstant::MAX_SLOT_COUNT)) std::abort();
    return 0;
}
