// korvane-synth OUTDIR: writes every sound of the game into OUTDIR as 16-bit WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "synth/catalog.h"

namespace {

// Gives the largest sample magnitude relative to 32768, so 16384 reads about -6 dBFS. Silence has
// no logarithm and returns -200 instead.
double PeakDb(const korvane::synth::WavFile& wav) {
    int peak = 0;
    for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read just when it exists. Asking for help exits
    // with 0, a wrong argument count with 2.
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: korvane-synth OUTDIR\n");
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is not a failure.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "korvane-synth: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    std::size_t bytes = 0;
    for (const auto& entry : korvane::synth::Catalog()) {
        const korvane::synth::WavFile wav = entry.render();
        const auto file = dir / (std::string(entry.name) + ".wav");
        std::string why;
        // The first failed write ends the run with 1; files written before it stay in place.
        if (!wav.Write(file, &why)) {
            std::fprintf(stderr, "korvane-synth: %s %s\n", file.c_str(), why.c_str());
            return 1;
        }
        // Counts a 44-byte WAV header plus two bytes per 16-bit sample, so 1000 samples add 2044.
        bytes += 44 + wav.samples.size() * 2;
        std::printf("%-20s %6.2f s  %s  peak %5.1f dBFS\n", std::string(entry.name).c_str(), wav.Seconds(),
                    wav.channels == 2 ? "stereo" : "mono  ", PeakDb(wav));
    }
    std::printf("%zu files, %.1f MB\n", korvane::synth::Catalog().size(), static_cast<double>(bytes) / 1e6);
    return 0;
}
