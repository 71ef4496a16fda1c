#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.h"

namespace korvane {

class Content;

// The clips a device has loaded, by content path, sounds and music apart, so each file is
// loaded once as each kind. A path that leaves the content folder is refused with a log line.
class ClipCache {
public:
    enum class Kind { Sound, Music };

    // The clip loaded before for resource, else `load` of its file (kNoClip when it fails,
    // which is tried again next time).
    ClipId Load(const Content& content, std::string_view resource, Kind kind,
                const std::function<ClipId(const std::filesystem::path&)>& load);

private:
    std::map<std::string, ClipId, std::less<>> sounds_;
    std::map<std::string, ClipId, std::less<>> musics_;
};

}  // namespace korvane
