/*
 * Streams a WAV file through one block buffer: Read drains the converter, and when that has
 * nothing to give, Feed reads the next block of the file into it. Open checks the header and
 * creates the converter before it constructs the stream, so a stream starts with at least one
 * frame to play. framesLeft_ counts down the current pass, and a looping stream seeks back to its
 * data when it reaches zero.
 */
#include "engine/audio/wav_stream.h"

#include <algorithm>
#include <utility>

#include "engine/audio/resample.h"

namespace korvane {

std::unique_ptr<WavStream> WavStream::Open(const std::filesystem::path& file, int channels, bool loop,
                                           std::string* why, std::size_t blockFrames) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (why) *why = "cannot be loaded: it cannot be opened";
        return nullptr;
    }
    std::string reason;
    auto info = WavInfo::Read(in, &reason);
    if (info && info->frames == 0) reason = "has no frames";
    auto converter = info && info->frames > 0 ? PcmConverter::Create(*info, channels, &reason) : std::nullopt;
    if (!converter) {
        if (why) *why = "cannot be loaded: it " + reason;
        return nullptr;
    }
    in.clear();
    in.seekg(static_cast<std::streamoff>(info->dataOffset));
    // A block of zero frames would read nothing and leave framesLeft_ where it was, so there is at
    // least one.
    return std::unique_ptr<WavStream>(
        new WavStream(std::move(in), *info, std::move(*converter), loop, std::max<std::size_t>(blockFrames, 1)));
}

WavStream::WavStream(std::ifstream file, const WavInfo& info, PcmConverter converter, bool loop,
                     std::size_t blockFrames)
    : file_(std::move(file)),
      info_(info),
      converter_(std::move(converter)),
      loop_(loop),
      block_(blockFrames * static_cast<std::size_t>(info.blockAlign)),
      framesLeft_(info.frames) {}

std::optional<std::vector<std::int16_t>> WavStream::ReadAll(const std::filesystem::path& file, PcmFormat to,
                                                           std::string* why) {
    auto stream = Open(file, to.channels, false, why);
    if (!stream) return std::nullopt;
    const WavInfo& info = stream->Info();
    // Played this many times as fast, the file's frames come at the output's rate.
    const auto pitch = static_cast<float>(static_cast<double>(info.sampleRate) / to.rate);
    // A 44100 Hz file for a 22050 Hz output has a pitch of 2. A pitch that clamping would change
    // is refused, as the result would play at the wrong speed.
    if (ClampPitch(pitch) != pitch) {
        if (why) *why = "cannot be loaded: its rate of " + std::to_string(info.sampleRate) + " Hz is too far from " +
                        std::to_string(to.rate) + " Hz";
        return std::nullopt;
    }
    std::vector<std::int16_t> samples(info.frames * static_cast<std::uint64_t>(to.channels));
    // Cut to what was really read, which is less than the header promised if the file shrank
    // meanwhile.
    samples.resize(stream->Read(samples));
    if (info.sampleRate == to.rate) return samples;
    return ResampleFrames(samples, to.channels, pitch);
}

bool WavStream::Feed() {
    if (framesLeft_ == 0 && loop_) {
        // A read that hit the end of the file leaves its fail bit set, and seekg does nothing
        // until that is cleared.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(info_.dataOffset));
        framesLeft_ = info_.frames;
    }
    if (framesLeft_ == 0) return false;
    // The last block of a pass may be shorter: 10000 frames in blocks of 4096 are read as 4096,
    // 4096 and 1808.
    const auto frames = static_cast<std::size_t>(
        std::min<std::uint64_t>(framesLeft_, block_.size() / static_cast<std::size_t>(info_.blockAlign)));
    file_.read(block_.data(), static_cast<std::streamsize>(frames) * info_.blockAlign);
    const auto got = static_cast<std::size_t>(file_.gcount()) / static_cast<std::size_t>(info_.blockAlign);
    // A file that shrank under us ends its pass where its bytes end.
    framesLeft_ = got < frames ? 0 : framesLeft_ - frames;
    // A looping file that yields no whole frame ends here; rewinding it again and again could keep
    // Read in its loop forever.
    if (got == 0 && framesLeft_ == 0 && loop_) return false;
    return converter_.Put(std::span<const char>(block_).first(got * static_cast<std::size_t>(info_.blockAlign)));
}

std::size_t WavStream::Read(std::span<std::int16_t> out) {
    std::size_t done = 0;
    while (done < out.size() && !ended_) {
        const std::size_t got = converter_.Get(out.subspan(done));
        done += got;
        if (got > 0) continue;
        // Feed is asked only once the converter is empty, so ended_ does not cut off converted
        // samples. When the last samples exactly fill out, ended_ is set by the next call instead.
        if (!Feed()) ended_ = true;
    }
    return done;
}

}  // namespace korvane
