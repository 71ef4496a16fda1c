#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_converter.h"
#include "engine/audio/wav_info.h"

namespace korvane {

// The output's layout: native 16-bit samples, interleaved.
struct PcmFormat {
    int rate = 0;
    int channels = 0;
};

// A WAV file read a block of frames at a time and turned into 16-bit samples of the output's
// channels, at the file's own rate. One that loops goes back to its first frame after its
// last, so the seam is as smooth as the file.
class WavStream {
public:
    static constexpr std::size_t kBlockFrames = 4096;

    // Nothing, with the reason in why, for a file that is missing, no PCM WAV, empty, or in
    // a layout that cannot be converted.
    static std::unique_ptr<WavStream> Open(const std::filesystem::path& file, int channels, bool loop,
                                           std::string* why, std::size_t blockFrames = kBlockFrames);
    // Every frame of a file in the output's layout, read block by block, its rate changed
    // to the output's by resampling (at most eight times up or down).
    static std::optional<std::vector<std::int16_t>> ReadAll(const std::filesystem::path& file, PcmFormat to,
                                                           std::string* why);

    const WavInfo& Info() const { return info_; }
    // Fills out with the next samples (out.size() a whole number of frames); fewer only at
    // the end of a file that does not loop, and then Ended().
    std::size_t Read(std::span<std::int16_t> out);
    bool Ended() const { return ended_; }

private:
    WavStream(std::ifstream file, const WavInfo& info, PcmConverter converter, bool loop, std::size_t blockFrames);
    // Puts the next block of the file into the converter; false when no more will come.
    bool Feed();

    std::ifstream file_;
    WavInfo info_;
    PcmConverter converter_;
    bool loop_;
    std::vector<char> block_;
    std::uint64_t framesLeft_;  // in this pass over the file
    bool ended_ = false;
};

}  // namespace korvane
