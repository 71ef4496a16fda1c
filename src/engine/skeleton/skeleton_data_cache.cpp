/*
 * Keeps loaded skeletons in one process-wide map keyed by content root and skeleton name, so
 * repeated requests share one object.
 */
#include "engine/skeleton/skeleton_data_cache.h"

#include "engine/content.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_loader.h"

namespace korvane {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& SkeletonDataCache::Loaded() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
    return loaded;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(const Content& content, std::string_view name) {
    // The newline keeps root and name apart: joined directly, root "a" with name "bc" and root
    // "ab" with name "c" would share a key.
    std::string key = content.Root().string();
    key += '\n';
    key += name;
    auto& loaded = Loaded();
    if (const auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::shared_ptr<const SkeletonData> data = SkeletonLoader::FromContent(content, name);
    loaded.emplace(std::move(key), data);
    return data;
}

void SkeletonDataCache::Clear() { Loaded().clear(); }

}  // namespace korvane
