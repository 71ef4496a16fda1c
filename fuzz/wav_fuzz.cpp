// The header of a sound file (WavInfo), as the audio devices read it.

#include <sstream>
#include <string>

#include "engine/audio/wav_info.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(fuzz::AsText(data, size)));
    std::string why;
    if (const auto info = WavInfo::Read(in, &why)) (void)info->Seconds();
    return 0;
}
