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

// Pages beside the atlas's first one, each a picture the game reads on its own: page name
// -> the sprite name prefixes it takes.
using PageTable = std::map<std::string, std::vector<std::string>>;

// Reads the metadata file; false and a reason when it is broken.
bool ReadMeta(const std::string& file, MetaTable& table, PageTable& pages, std::string& why);

// The page a sprite goes on: the one with the longest prefix of its name, or "" (the
// atlas's first page) when none has one.
std::string PageOf(const std::string& sprite, const PageTable& pages);

// A sprite as placed in its page's picture.
struct Placed {
    std::string name;
    int page = 0;  // index into the atlas's images
    int x = 0, y = 0, w = 0, h = 0;
    SpriteMeta meta;
};

// Writes the atlas JSON the game loads: its page pictures, in order, and the sprites.
bool WriteAtlasJson(const std::string& file, const std::vector<std::string>& images,
                    const std::vector<Placed>& sprites, std::string& why);

}  // namespace atlas
