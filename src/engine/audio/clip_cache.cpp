/*
 * Finds a clip by path in the map of its kind, or loads and remembers it.
 */
#include "engine/audio/clip_cache.h"

#include "engine/content.h"
#include "engine/log.h"

namespace korvane {

ClipId ClipCache::Load(const Content& content, std::string_view resource, Kind kind,
                       const std::function<ClipId(const std::filesystem::path&)>& load) {
    auto& loaded = kind == Kind::Music ? musics_ : sounds_;
    // The maps compare with std::less<>, so the lookup needs no string built from the view.
    if (const auto it = loaded.find(resource); it != loaded.end()) return it->second;
    // Checked before the loader runs, so a refused path never reaches the file system.
    if (!Content::IsSafePath(resource)) {
        Log::Error(std::string(LogMarker::DesignerContent) + " refused sound path \"" + std::string(resource) + "\"");
        return kNoClip;
    }
    const ClipId clip = load(content.FileOf(resource, ".wav"));
    if (clip != kNoClip) loaded.emplace(std::string(resource), clip);
    return clip;
}

}  // namespace korvane
