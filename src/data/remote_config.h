#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/routine.h"
#include "engine/singleton.h"

namespace korvane {

class Content;
class RemoteValues;

// Registers the built-in tuning defaults with the remote-values service, fetches and
// activates the published values after start, and copies them into
// MainModel::remoteConfigValue on the main loop. Start-up never waits for it.
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    static constexpr std::string_view kTypeName = "RemoteConfig";
    // Frames between start and delivery, as a network answer would take. Delivery is on a
    // fixed frame so a seeded run replays the same, headless or in a window.
    static constexpr int kFetchFrames = 3;

    RemoteConfig();

    // Where the published values come from (remote-config.json); none: nothing published.
    static void SetSource(std::optional<std::filesystem::path> file);
    // The content the level replacements load armies from.
    static void SetContent(const Content* content);

    void SetDefault();
    Routine FetchDataAsync();
    void FetchComplete();
    void ParseData();
    bool Parsed() const { return parsed_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ParseLevelReplacements();

    std::shared_ptr<RemoteValues> service_;
    bool parsed_ = false;
};

}  // namespace korvane
