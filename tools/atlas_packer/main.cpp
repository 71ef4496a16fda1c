// korvane-atlas-packer: packs PNGs into one atlas picture and its JSON.
//   korvane-atlas-packer --out DIR --name ATLAS [--meta atlas.json] [--pot] PNG...
// A sprite is named after its PNG's file name without ".png".

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include "meta.h"
#include "sheet.h"
#include "skyline.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 2;   // clear pixels between sprites
constexpr int kExtrude = 1;   // edge pixels repeated around each sprite
constexpr int kMaxSide = 4096;

struct Options {
    std::string out;
    std::string name;
    std::string meta;
    bool pot = false;
    std::vector<std::string> pngs;
};

struct Picture {
    std::string name;
    atlas::Surface pixels;
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "atlas-packer: %s\n", why.c_str());
    return 1;
}

bool ParseArgs(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--name" && hasValue) {
            o.name = argv[++i];
        } else if (a == "--meta" && hasValue) {
            o.meta = argv[++i];
        } else if (a == "--pot") {
            o.pot = true;
        } else if (a.starts_with("--")) {
            why = "unknown or incomplete option " + a;
            return false;
        } else {
            o.pngs.push_back(a);
        }
    }
    if (o.out.empty() || o.name.empty() || o.pngs.empty()) {
        why = "usage: korvane-atlas-packer --out DIR --name ATLAS [--meta atlas.json] [--pot] PNG...";
        return false;
    }
    return true;
}

int NextPow2(int v) {
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

int RoundUp4(int v) { return (v + 3) / 4 * 4; }

struct Layout {
    std::vector<atlas::Spot> spots;
    int w = 0;
    int h = 0;
    long Area() const { return static_cast<long>(w) * h; }
};

// Tries strip widths and keeps the squarest sheet whose area is near the least found.
bool ChooseLayout(const std::vector<atlas::Size>& cells, bool pot, Layout& best) {
    int widest = 0;
    for (const atlas::Size& c : cells) {
        widest = std::max(widest, c.w);
    }
    std::vector<int> widths{RoundUp4(widest)};
    for (int p = 64; p <= kMaxSide; p *= 2) {
        widths.push_back(p);
    }
    std::vector<Layout> tried;
    for (int width : widths) {
        if (width < widest || width > kMaxSide) {
            continue;
        }
        auto placed = atlas::PackSkyline(cells, width, kMaxSide);
        if (!placed) {
            continue;
        }
        Layout l{std::move(*placed), width, 0};
        l.h = RoundUp4(atlas::PackedHeight(cells, l.spots));
        if (pot) {
            l.w = NextPow2(l.w);
            l.h = NextPow2(l.h);
        }
        tried.push_back(std::move(l));
    }
    if (tried.empty()) {
        return false;
    }
    long least = LONG_MAX;
    for (const Layout& l : tried) {
        least = std::min(least, l.Area());
    }
    const Layout* pick = nullptr;
    for (const Layout& l : tried) {
        if (l.Area() * 100 <= least * 115 && (!pick || std::max(l.w, l.h) < std::max(pick->w, pick->h))) {
            pick = &l;
        }
    }
    best = *pick;
    return true;
}

bool CheckMeta(const std::string& name, const SDL_Surface& s, const atlas::SpriteMeta& m, std::string& why) {
    const auto& b = m.border;
    if (b[0] + b[2] > s.w || b[1] + b[3] > s.h) {
        why = name + ": borders " + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) +
              "," + std::to_string(b[3]) + " do not fit " + std::to_string(s.w) + "x" + std::to_string(s.h);
        return false;
    }
    if (m.size && ((*m.size)[0] != s.w || (*m.size)[1] != s.h)) {
        std::fprintf(stderr, "atlas-packer: warning: %s is %dx%d, atlas.json says %dx%d\n", name.c_str(), s.w, s.h,
                     (*m.size)[0], (*m.size)[1]);
    }
    return true;
}

int Run(const Options& o) {
    atlas::MetaTable meta;
    std::string why;
    if (!o.meta.empty() && !atlas::ReadMeta(o.meta, meta, why)) {
        return Fail(why);
    }

    std::vector<Picture> pictures;
    for (const std::string& file : o.pngs) {
        Picture p{fs::path(file).stem().string(), atlas::LoadRgba(file, why)};
        if (!p.pixels) {
            return Fail(why);
        }
        pictures.push_back(std::move(p));
    }
    // Tallest first packs tightest; names break ties so a rebuild gives the same sheet.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        if (a.pixels->h != b.pixels->h) {
            return a.pixels->h > b.pixels->h;
        }
        if (a.pixels->w != b.pixels->w) {
            return a.pixels->w > b.pixels->w;
        }
        return a.name < b.name;
    });
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (pictures[i].name == pictures[j].name) {
                return Fail("two pictures named " + pictures[i].name);
            }
        }
    }
    for (const auto& [name, m] : meta) {
        const bool found = std::any_of(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == name; });
        if (!found) {
            std::fprintf(stderr, "atlas-packer: warning: %s names \"%s\" but there is no such picture\n",
                         o.meta.c_str(), name.c_str());
        }
    }

    std::vector<atlas::Size> cells;
    for (const Picture& p : pictures) {
        cells.push_back({p.pixels->w + 2 * kExtrude + kPadding, p.pixels->h + 2 * kExtrude + kPadding});
    }
    Layout layout;
    if (!ChooseLayout(cells, o.pot, layout)) {
        return Fail(o.name + ": the pictures do not fit a " + std::to_string(kMaxSide) + " sheet");
    }
    atlas::Surface sheet = atlas::NewSheet(layout.w, layout.h, why);
    if (!sheet) {
        return Fail(why);
    }

    std::vector<atlas::Placed> placed;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const int x = layout.spots[i].x + kExtrude;
        const int y = layout.spots[i].y + kExtrude;
        const atlas::SpriteMeta m = meta.contains(p.name) ? meta[p.name] : atlas::SpriteMeta{};
        if (!CheckMeta(p.name, *p.pixels, m, why)) {
            return Fail(why);
        }
        atlas::Blit(*p.pixels, *sheet, x, y, kExtrude);
        placed.push_back({p.name, x, y, p.pixels->w, p.pixels->h, m});
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    fs::create_directories(o.out);
    const std::string image = o.name + ".png";
    if (!atlas::SavePng(*sheet, (fs::path(o.out) / image).string(), why) ||
        !atlas::WriteAtlasJson((fs::path(o.out) / (o.name + ".json")).string(), image, placed, why)) {
        return Fail(why);
    }
    std::printf("atlas %s: %zu sprites, %dx%d\n", o.name.c_str(), placed.size(), layout.w, layout.h);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string why;
    if (!ParseArgs(argc, argv, o, why)) {
        return Fail(why);
    }
    IMG_Init(IMG_INIT_PNG);
    const int rc = Run(o);
    IMG_Quit();
    return rc;
}
