#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "synth/sounds.h"
#include "synth/wav_file.h"

namespace korvane::synth {

// One file the synthesizer writes: its name (the file is name + ".wav") and how it is made,
// mastered and ready to write.
struct CatalogEntry {
    std::string_view name;
    bool loop;  // music: stereo, seamless
    std::function<WavFile()> render;
    LoopMeter meter{};  // music only
};

const std::vector<CatalogEntry>& Catalog();

}  // namespace korvane::synth
