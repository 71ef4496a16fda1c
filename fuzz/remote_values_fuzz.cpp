// Published tuning values (remote-config.json): fetched and applied by RemoteConfig in a
// world as at start, then the values the rules and the profile load read from them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/main_model.h"
#include "data/remote_config.h"
#include "data/remote_config_value.h"
#include "engine/world.h"
#include "fuzz_support.h"
#include "services/remote_values.h"

using namespace korvane;

namespace {

const std::filesystem::path& Published() {
    // The process id in the name keeps fuzz processes running side by side from overwriting each
    // other's file.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("korvane-fuzz-remote-" + std::to_string(::getpid()) + ".json");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseShippedUnits();
    const std::string_view text = fuzz::AsText(data, size);
    // Each value is asked for as all three types, whatever type the text gave it.
    if (const auto values = RemoteValues::Parse(text, "remote-config.json")) {
        RemoteValues service;
        for (const auto& [key, value] : *values) {
            service.GetLong(key);
            service.GetDouble(key);
            service.GetBool(key);
        }
    }

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything fetches it.
    std::ofstream(Published(), std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    const fuzz::ProfileScope profile;
    // These values are static and outlive a call; without the reset an input's result could depend
    // on the one before.
    MainModel::remoteConfigValue = RemoteConfigValue{};
    MainModel::levelConfig.Load(fuzz::ShippedContent());
    RemoteConfig::SetSource(Published());
    RemoteConfig::SetContent(&fuzz::ShippedContent());
    {
        World world;
        RemoteConfig& remote = RemoteConfig::Instance();
        // The frame limit ends the wait for texts that never count as parsed.
        for (int frame = 0; frame < 2 * RemoteConfig::kFetchFrames && !remote.Parsed(); ++frame)
            world.Step(1.0f / 60.0f);
        const RemoteConfigValue& v = MainModel::remoteConfigValue;
        v.listFeature();
        for (int level = 0; level < 3; ++level) {
            MainModel::level = level;
            MainModel::IsLevelUnLockFeature();
            MainModel::IsShowx4RewardAds(level);
        }
        MainModel::LoadGame();
    }
    // Cleared only after the inner scope has destroyed the world, so the source and content stay
    // set for as long as it exists.
    RemoteConfig::SetSource(std::nullopt);
    RemoteConfig::SetContent(nullptr);
    return 0;
}
