/*
 * Decodes a plain RGBA PNG in strips of rows, so the whole picture need not be in memory at once.
 * Open checks the chunks and starts zlib; each Read then inflates rows straight into the caller's
 * buffer and unfilters them there. The inflate state, the place in the chunks and the last row
 * carry over between calls. The bytes given to Open must stay alive until the last Read, as
 * chunks_ only points into them.
 */
#include "engine/render/png_strip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "engine/render/png_row_filter.h"

namespace korvane {

struct PngStripReader::Inflater {
    z_stream stream{};
    bool started = false;
    bool ended = false;  // the deflate stream's end was read

    // inflateEnd may run only on a stream that inflateInit has set up.
    ~Inflater() {
        if (started) inflateEnd(&stream);
    }
};

PngStripReader::PngStripReader() : inflater_(std::make_unique<Inflater>()) {}

PngStripReader::~PngStripReader() = default;

bool PngStripReader::Open(std::span<const std::uint8_t> bytes, std::string& why) {
    if (!ReadPngHeader(bytes, header_) || !header_.IsPlainRgba()) {
        why = "not an 8-bit RGBA PNG without interlacing";
        return false;
    }
    if (!FindPngImageData(bytes, header_, chunks_, why)) return false;
    // zlib counts its input in uInt, so the cast in Inflate would cut a larger chunk short.
    for (const auto chunk : chunks_)
        if (chunk.size() > std::numeric_limits<uInt>::max()) {
            why = "an image data chunk too large to inflate";
            return false;
        }
    if (inflateInit(&inflater_->stream) != Z_OK) {
        why = "no memory to inflate the image data";
        return false;
    }
    inflater_->started = true;
    above_.resize(header_.RowBytes());
    return true;
}

// Fills exactly size bytes or fails, moving on through the chunks as needed. Input left over stays
// in the stream for the next call.
bool PngStripReader::Inflate(std::uint8_t* out, std::size_t size, std::string& why) {
    z_stream& z = inflater_->stream;
    z.next_out = out;
    z.avail_out = static_cast<uInt>(size);
    while (z.avail_out > 0) {
        // Tested before more input is sought, so a stream that ended early is reported as too
        // short, not as cut off.
        if (inflater_->ended) {
            why = "the image data holds fewer pixels than the header says";
            return false;
        }
        // An empty chunk leaves avail_in at 0, and the loop comes back here for the next one.
        if (z.avail_in == 0) {
            if (nextChunk_ == chunks_.size()) {
                why = "the image data is cut off at row " + std::to_string(nextRow_);
                return false;
            }
            const auto chunk = chunks_[nextChunk_++];
            z.next_in = const_cast<Bytef*>(chunk.data());
            z.avail_in = static_cast<uInt>(chunk.size());
        }
        switch (inflate(&z, Z_NO_FLUSH)) {
            case Z_OK: break;
            case Z_STREAM_END: inflater_->ended = true; break;
            case Z_BUF_ERROR: break;  // this chunk is used up; the next goes in
            case Z_MEM_ERROR: why = "no memory to inflate the image data"; return false;
            default: why = "the image data is damaged"; return false;
        }
    }
    return true;
}

// After the last row zlib may not yet have read the end of the stream and its check sum. Asking
// for one more byte takes it there: a byte that arrives is data too many, while an end without one
// is right.
bool PngStripReader::Finish(std::string& why) {
    if (inflater_->ended) return true;
    std::uint8_t extra = 0;
    // Kept apart from why, since Inflate is expected to fail here when the data is right.
    std::string fault;
    if (Inflate(&extra, 1, fault)) {
        why = "the image data holds more pixels than the header says";
        return false;
    }
    if (inflater_->ended) return true;  // the end came with no byte over
    why = fault;
    return false;
}

bool PngStripReader::Read(std::uint8_t* out, std::size_t pitch, std::uint32_t rows, std::string& why) {
    // A failure is final, because the stream has moved on and can no longer be matched to a row.
    if (failed_ || !inflater_->started) {
        why = "the picture cannot be read on";
        return false;
    }
    const std::uint32_t rowBytes = header_.RowBytes();
    const std::uint32_t count = std::min(rows, RowsLeft());
    for (std::uint32_t i = 0; i < count; ++i, ++nextRow_) {
        std::uint8_t* row = out + i * pitch;
        // Within a strip the row above lies one pitch back in out; for the first row it is the one
        // saved by the last call. After a Read of rows 0 to 3, row 4 is undone against the saved
        // row 3.
        const std::uint8_t* up = i > 0 ? row - pitch : nextRow_ > 0 ? above_.data() : nullptr;
        std::uint8_t filter = 0;
        if (!Inflate(&filter, 1, why) || !Inflate(row, rowBytes, why) ||
            !UnfilterPngRow(filter, row, row, up, rowBytes, nextRow_, why)) {
            failed_ = true;
            return false;
        }
    }
    // Copied because the caller may reuse out for the next strip.
    if (count > 0) std::copy_n(out + (count - 1) * pitch, rowBytes, above_.begin());
    if (RowsLeft() == 0 && !Finish(why)) {
        failed_ = true;
        return false;
    }
    return true;
}

}  // namespace korvane
