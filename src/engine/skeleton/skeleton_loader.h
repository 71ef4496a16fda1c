#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace korvane {

class Content;
class JsonReader;
class SkeletonData;

// Reads skeleton files (docs/skeleton-format.md). Problems are logged with the file and the
// reason and the bad part is skipped, so one typo never loses the whole figure.
class SkeletonLoader {
public:
    // Null only when the document is not an object.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& document, JsonReader& reader);
    // Null when the text does not parse.
    static std::shared_ptr<SkeletonData> FromText(std::string_view text, const std::string& source);
    // "skeletons/<name>" from the content; null when missing or unreadable.
    static std::shared_ptr<SkeletonData> FromContent(const Content& content, std::string_view name);
};

}  // namespace korvane
