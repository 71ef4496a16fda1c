#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvane {

// Why a text file was not read.
enum class TextFileError { None, Missing, TooLarge, Unreadable };

// The whole of a text file of at most maxBytes; a larger one is refused before it is read,
// so no file sizes an allocation.
struct TextFile {
    std::optional<std::string> text;
    TextFileError error = TextFileError::None;

    static TextFile Read(const std::filesystem::path& file, std::uintmax_t maxBytes);
};

}  // namespace korvane
