#pragma once

// The sound files the build synthesized, for the tests that check them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "synth/wav_file.h"

namespace korvane::synth {

inline const std::filesystem::path kBuiltAudioDir = KORVANE_BUILD_AUDIO_DIR;

// The file of a sound by name; an empty sound, with a test failure, when it cannot be read.
inline WavFile LoadBuilt(const char* name) {
    std::string why;
    auto wav = WavFile::Read(kBuiltAudioDir / (std::string(name) + ".wav"), &why);
    if (!wav) ADD_FAILURE() << name << ": " << why;
    return wav.value_or(WavFile{});
}

}  // namespace korvane::synth
