#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/png_chunks.h"

namespace korvane {

// Reads a plain RGBA PNG (PngHeader::IsPlainRgba) a strip of rows at a time, inflating its
// image data only as far as the rows asked for: no copy of the whole picture is made.
class PngStripReader {
public:
    PngStripReader();
    ~PngStripReader();
    PngStripReader(const PngStripReader&) = delete;
    PngStripReader& operator=(const PngStripReader&) = delete;

    // Checks the header and every chunk; false, and why, when the bytes are not such a
    // picture or are broken. The bytes are read from until the last row.
    bool Open(std::span<const std::uint8_t> bytes, std::string& why);

    const PngHeader& Header() const { return header_; }
    std::uint32_t RowsLeft() const { return header_.height - nextRow_; }

    // The next rows (at most `rows`) into `out` as RGBA32 pixels, `pitch` bytes from row to
    // row. Reading the last row also checks that the image data ends there. False, and why,
    // when the data is damaged or holds more or fewer rows than the header says; nothing
    // can be read after that.
    bool Read(std::uint8_t* out, std::size_t pitch, std::uint32_t rows, std::string& why);

private:
    struct Inflater;
    // Inflates exactly `size` bytes into out, crossing chunks as needed.
    bool Inflate(std::uint8_t* out, std::size_t size, std::string& why);
    // After the last row: the stream ends, its check sum matching, with no bytes left over.
    bool Finish(std::string& why);

    std::unique_ptr<Inflater> inflater_;
    PngHeader header_;
    std::vector<std::span<const std::uint8_t>> chunks_;
    std::size_t nextChunk_ = 0;
    std::uint32_t nextRow_ = 0;
    std::vector<std::uint8_t> above_;  // the last row read, for the next strip's first row
    bool failed_ = false;
};

}  // namespace korvane
