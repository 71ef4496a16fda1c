/*
 * Turns resource paths into files below one root and reads them as text or parsed JSON. ReadShared
 * builds on ReadJson, which builds on ReadText, where the path check, the size limit and the
 * logging of failed reads sit. Exists and List check their paths too, but fail silently. FileOf
 * only joins the path, so callers that open its result have to check the resource themselves.
 */
#include "engine/content.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/text_file.h"

namespace korvane {

namespace fs = std::filesystem;

Content::Content(fs::path root) : root_(std::move(root)) {}

bool Content::IsSafePath(std::string_view resource) {
    if (resource.empty() || resource.front() == '/' || resource.find('\\') != std::string_view::npos ||
        resource.find('\0') != std::string_view::npos)
        return false;
    // Compared part by part: "levels/../x" is refused, while a name such as "a..b" passes.
    for (const auto& part : fs::path(resource))
        if (part == ".." || part == ".") return false;
    return true;
}

fs::path Content::FileOf(std::string_view resource, std::string_view extension) const {
    // Appended as text, so a dot in the name survives: "level.1" becomes "level.1.json".
    return root_ / (std::string(resource) + std::string(extension));
}

bool Content::Exists(std::string_view resource, std::string_view extension) const {
    std::error_code error;
    // With an error code, a failing file system query counts as false instead of throwing.
    return IsSafePath(resource) && fs::is_regular_file(FileOf(resource, extension), error);
}

std::optional<std::string> Content::ReadText(std::string_view resource, std::string_view extension) const {
    if (!IsSafePath(resource)) {
        Log::Error(std::string(LogMarker::DesignerContent) + " refused content path \"" + std::string(resource) +
                   "\": it must stay inside the content folder");
        return std::nullopt;
    }
    const fs::path file = FileOf(resource, extension);
    TextFile read = TextFile::Read(file, kMaxFileBytes);
    if (!read.text) {
        Log::Error(std::string(LogMarker::DesignerContent) + " content file " + file.string() +
                   (read.error == TextFileError::TooLarge ? " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"
                                                          : std::string(" is missing or unreadable")));
        return std::nullopt;
    }
    // Moved explicitly, because returning a member of a local would copy the text.
    return std::move(read.text);
}

std::optional<nlohmann::json> Content::ReadJson(std::string_view resource) const {
    const auto text = ReadText(resource);
    if (!text) return std::nullopt;
    return ParseJson(*text, FileOf(resource).string());
}

std::shared_ptr<const nlohmann::json> Content::ReadShared(std::string_view resource) const {
    // The map is filled only while keeping is on and emptied when it is turned off, so no check of
    // keepParsed_ is needed. Failures are not kept; each new request tries the file again.
    if (const auto kept = parsed_.find(resource); kept != parsed_.end()) return kept->second;
    auto json = ReadJson(resource);
    if (!json) return nullptr;
    auto shared = std::make_shared<const nlohmann::json>(std::move(*json));
    if (keepParsed_) parsed_.emplace(std::string(resource), shared);
    return shared;
}

void Content::KeepParsed(bool keep) {
    keepParsed_ = keep;
    // Documents already handed out live on through their shared pointers.
    if (!keep) parsed_.clear();
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> found;
    if (!IsSafePath(folder)) return found;
    std::error_code error;
    // A missing folder sets the error and gives an empty list. If moving on fails, the loop ends
    // with the names found so far.
    for (fs::directory_iterator it(root_ / folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (it->is_regular_file(error) && file.extension() == extension)
            found.push_back(std::string(folder) + "/" + file.stem().string());
    }
    // Directory order is unspecified. The sort is by text, so "level-10" comes before "level-2".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace korvane
