/*
 * Reads a whole file into memory up to a size limit, or tells why it could not.
 */
#include "engine/text_file.h"

#include <fstream>
#include <system_error>

namespace korvane {

TextFile TextFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code error;
    // A directory, or a path whose status cannot be read, counts as missing too.
    if (!std::filesystem::is_regular_file(file, error)) return {std::nullopt, TextFileError::Missing};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return {std::nullopt, TextFileError::Unreadable};
    if (size > maxBytes) return {std::nullopt, TextFileError::TooLarge};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, TextFileError::Unreadable};
    // Never more than was measured, even if the file grows meanwhile.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.bad()) return {std::nullopt, TextFileError::Unreadable};
    // A file that shrank after measuring gives a shorter text, not an error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return {std::move(text), TextFileError::None};
}

}  // namespace korvane
