#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

// What art/<atlas>/atlas.json says about one sprite.
struct SpriteMeta {
    std::optional<std::array<int, 2>> size;  // rasterized size; the packer only checks it
    std::array<int, 4> border{0, 0, 0, 0};   // left, top, right, bottom
    std::array<double, 2> pivot{0.5, 0.5};   // 0..1 from the bottom-left
    double ppu = 100.0;
};

using MetaTable = std::map<std::string, SpriteMeta>;

// Reads the metadata file; false and a reason when it is broken.
bool ReadMeta(const std::string& file, MetaTable& table, std::string& why);

// A sprite as placed in the atlas picture.
struct Placed {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    SpriteMeta meta;
};

// Writes the atlas JSON the game loads.
bool WriteAtlasJson(const std::string& file, const std::string& image, const std::vector<Placed>& sprites,
                    std::string& why);

}  // namespace atlas
