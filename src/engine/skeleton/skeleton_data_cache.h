#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace korvane {

class Content;
class SkeletonData;

// Skeleton files loaded once per content folder and shared by every figure that uses them.
// A file that fails to load is remembered as missing, so it is logged once.
class SkeletonDataCache {
public:
    // "skeletons/<name>" of that content; null when it cannot be loaded.
    static std::shared_ptr<const SkeletonData> Get(const Content& content, std::string_view name);
    // Drops everything (figures already made keep their data).
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Loaded();
};

}  // namespace korvane
