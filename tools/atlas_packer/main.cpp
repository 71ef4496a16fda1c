// korvane-atlas-packer: packs PNGs into an atlas: its page pictures and its JSON.
//   korvane-atlas-packer --out DIR --name ATLAS [--meta atlas.json] [--pot] PNG...
// A sprite is named after its PNG's file name without ".png". The first page is
// ATLAS.png; each page named in atlas.json's "pages" is ATLAS-<page>.png.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "meta.h"
#include "sheet.h"
#include "skyline.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 2;   // clear pixels between sprites
constexpr int kExtrude = 1;   // edge pixels repeated around each sprite
// Both a multiple of 4 and a power of two, so rounding up a side that is within the limit cannot
// push it over.
constexpr int kMaxSide = 4096;

// An empty meta means that no atlas.json is read; out, name and at least one PNG are required.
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

// Returns the process's exit status, so a caller can report and leave in one statement.
int Fail(const std::string& why) {
    std::fprintf(stderr, "atlas-packer: %s\n", why.c_str());
    return 1;
}

// Options and pictures may come in any order, and a repeated option keeps its last value. An
// argument is a picture unless it starts with two dashes or was taken as an option's value.
bool ParseArgs(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that lacks its value fails the tests below and falls through to the "--"
        // branch, which is why that message says "unknown or incomplete".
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

// The smallest power of two not below v: 65 gives 128, 64 stays 64, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

// Integer division drops the remainder after adding 3: 33 becomes 36 / 4 * 4 = 36, and 36 stays
// 36.
int RoundUp4(int v) { return (v + 3) / 4 * 4; }

// One candidate sheet. spots runs parallel to the cells it was packed from, so spots[i] belongs to
// cell i.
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
    // The narrowest strip that can hold every cell comes first, then the powers of two from 64 to
    // 4096. The loop below skips those narrower than the widest cell or beyond the limit.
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
        // A width that cannot take all the cells is passed over, as another may still work. Only
        // when none does is the page refused.
        if (!placed) {
            continue;
        }
        Layout l{std::move(*placed), width, 0};
        // Measures l.spots because placed has been moved from by now.
        l.h = RoundUp4(atlas::PackedHeight(cells, l.spots));
        // Rounding only enlarges the sheet to the right and below, so the spots stay valid.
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
        // Among sheets within 15% of the least area, takes the one with the shortest longer side.
        // With 256x1024 (262,144) and 512x540 (276,480), the limit is about 301,465, so both
        // qualify and 512x540 wins. The strict comparison leaves ties to the width tried first.
        // The least sheet itself always qualifies, so pick is set after the loop. Even at
        // 4096x4096, the area times 115 is 1,929,379,840, which fits a 32-bit long.
        if (l.Area() * 100 <= least * 115 && (!pick || std::max(l.w, l.h) < std::max(pick->w, pick->h))) {
            pick = &l;
        }
    }
    best = *pick;
    return true;
}

bool CheckMeta(const std::string& name, const SDL_Surface& s, const atlas::SpriteMeta& m, std::string& why) {
    const auto& b = m.border;
    // Entries 0 and 2 share the width, 1 and 3 the height. They may use it up exactly: 20 + 12
    // fits a width of 32.
    if (b[0] + b[2] > s.w || b[1] + b[3] > s.h) {
        why = name + ": borders " + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) +
              "," + std::to_string(b[3]) + " do not fit " + std::to_string(s.w) + "x" + std::to_string(s.h);
        return false;
    }
    // A stated size that differs from the picture only warns, and packing goes on with the
    // picture's real size.
    if (m.size && ((*m.size)[0] != s.w || (*m.size)[1] != s.h)) {
        std::fprintf(stderr, "atlas-packer: warning: %s is %dx%d, atlas.json says %dx%d\n", name.c_str(), s.w, s.h,
                     (*m.size)[0], (*m.size)[1]);
    }
    return true;
}

// Packs one page's pictures (sorted tallest first) into the sheet out/image and adds
// their places.
bool PackPage(const Options& o, const std::vector<const Picture*>& pictures, int page, const std::string& image,
              const atlas::MetaTable& meta, std::vector<atlas::Placed>& placed, std::string& why) {
    std::vector<atlas::Size> cells;
    for (const Picture* p : pictures) {
        // A cell holds the sprite, its repeated edge on both sides and the clear gap once, at the
        // right and bottom. A 30x20 picture takes 34x24: the sprite starts at offset 1, its edges
        // fill columns 0 and 31, and columns 32 and 33 stay clear.
        cells.push_back({p->pixels->w + 2 * kExtrude + kPadding, p->pixels->h + 2 * kExtrude + kPadding});
    }
    Layout layout;
    if (!ChooseLayout(cells, o.pot, layout)) {
        why = image + ": the pictures do not fit a " + std::to_string(kMaxSide) + " sheet";
        return false;
    }
    atlas::Surface sheet = atlas::NewSheet(layout.w, layout.h, why);
    if (!sheet) {
        return false;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = *pictures[i];
        // The spot is the cell's corner; moving in by kExtrude leaves room for the repeated edge.
        // The place recorded below is thus that of the sprite itself, without its extruded border.
        const int x = layout.spots[i].x + kExtrude;
        const int y = layout.spots[i].y + kExtrude;
        const auto m = meta.find(p.name);
        // A picture that atlas.json does not mention gets default metadata.
        const atlas::SpriteMeta sprite = m != meta.end() ? m->second : atlas::SpriteMeta{};
        if (!CheckMeta(p.name, *p.pixels, sprite, why)) {
            return false;
        }
        atlas::Blit(*p.pixels, *sheet, x, y, kExtrude);
        placed.push_back({p.name, page, x, y, p.pixels->w, p.pixels->h, sprite});
    }
    if (!atlas::SavePng(*sheet, (fs::path(o.out) / image).string(), why)) {
        return false;
    }
    std::printf("atlas %s: %zu sprites, %dx%d\n", image.c_str(), pictures.size(), layout.w, layout.h);
    return true;
}

// Loads and checks all the pictures before writing anything, then packs page by page. The JSON
// comes last, once every page's picture has been saved.
int Run(const Options& o) {
    atlas::MetaTable meta;
    atlas::PageTable pages;
    std::string why;
    if (!o.meta.empty() && !atlas::ReadMeta(o.meta, meta, pages, why)) {
        return Fail(why);
    }

    std::vector<Picture> pictures;
    for (const std::string& file : o.pngs) {
        // The stem drops the folder and extension, so a/x.png and b/x.png both become "x" and are
        // refused further down.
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
        // Compares every pair, since the sort goes by height and width first and equal names need
        // not be neighbours.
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

    // The first page takes what no named page does; the build expects every page's picture.
    std::vector<std::string> pageNames{""};
    // The empty name stands for the first page and so gets index 0; named pages follow in the
    // table's order.
    for (const auto& [page, prefixes] : pages) {
        pageNames.push_back(page);
    }
    fs::create_directories(o.out);
    std::vector<std::string> images;
    std::vector<atlas::Placed> placed;
    for (const std::string& page : pageNames) {
        // Pointers into pictures, which must not grow or be sorted again from here on. The pages
        // inherit its tallest-first order, which PackPage expects.
        std::vector<const Picture*> onPage;
        for (const Picture& p : pictures) {
            if (atlas::PageOf(p.name, pages) == page) {
                onPage.push_back(&p);
            }
        }
        if (onPage.empty()) {
            return Fail(o.meta + ": " + (page.empty() ? "no picture is left for the first page" : "page \"" + page +
                                                           "\" takes no picture"));
        }
        images.push_back(page.empty() ? o.name + ".png" : o.name + "-" + page + ".png");
        // The page number is the index of its file name in images, so that list must keep its
        // order until the JSON is written.
        if (!PackPage(o, onPage, static_cast<int>(images.size()) - 1, images.back(), meta, placed, why)) {
            return Fail(why);
        }
    }
    // Puts the JSON entries in name order, whatever page or spot each sprite got.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    if (!atlas::WriteAtlasJson((fs::path(o.out) / (o.name + ".json")).string(), images, placed, why)) {
        return Fail(why);
    }
    return 0;
}

}  // namespace

// SDL_MAIN_HANDLED, defined before SDL.h is included, keeps SDL from replacing this function with
// its own entry point.
int main(int argc, char** argv) {
    Options o;
    std::string why;
    if (!ParseArgs(argc, argv, o, why)) {
        return Fail(why);
    }
    return Run(o);
}
