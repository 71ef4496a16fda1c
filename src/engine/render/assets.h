#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace korvane {

class Content;
class Renderer;

// The pictures the game draws with: the atlases of the content ("atlas/<name>.json" with
// its PNG pages), loaded into the renderer's textures, and sprites found by
// "<atlas>/<sprite>". An atlas's index is read when one of its sprites is first looked up,
// and a page is decoded when one of its sprites is looked up, so a scene's pictures are
// there by its first drawn frame and pages never drawn are never decoded. Released pages
// are read again on their next lookup.
//
// Atlas file: {"pages": ["ui.png", "ui-row.png"], "sprites": {"button-green": {"page": 0,
// "x": 0, "y": 0, "w": 240, "h": 96, "border": [40, 40, 40, 40], "pivot": [0.5, 0.5],
// "ppu": 100}}}; page, border, pivot and ppu may be left out. "image": "ui.png" instead of
// "pages" is an atlas of one page.
//
// Also the fonts, by pixel size: Comfortaa, bold or regular, from content/fonts/ (the build
// copies them there, so the game needs no font service of the system).
class Assets {
public:
    Assets(Renderer& renderer, const Content& content);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The assets the game draws with (the most recently created ones still alive).
    static Assets* Current();

    Renderer& GetRenderer() const { return renderer_; }
    const Content& GetContent() const { return content_; }

    // Loads every atlas under the content's "atlas" folder with all its pages; returns how
    // many are wholly loaded.
    int LoadAtlases();
    // One atlas by resource path ("atlas/ui") with all its pages: false, logged the first
    // time, when it or one of its pages cannot be read.
    bool LoadAtlas(std::string_view resource);
    // A sprite by name, "<atlas>/<sprite>", reading its atlas and its page on first use;
    // null, logged once per name, when there is none or its page cannot be read. The
    // sprite stays at its address; its texture holds until the pages are released.
    const Sprite* FindSprite(std::string_view name);
    // Adds or replaces a sprite made by code (its texture stays the caller's).
    void AddSprite(Sprite sprite);
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }

    // Hands every atlas page's texture back to the renderer (a new scene draws other
    // pictures); each is read again when one of its sprites is next looked up.
    void ReleasePages();
    // Told after each drawn frame: every kSweepFrames frames, the pages none of whose
    // sprites was looked up since the last sweep are released (a closed popup, a finished
    // transition).
    void FrameDrawn();
    static constexpr int kSweepFrames = 180;
    // Changes whenever pages are released or swept: whoever keeps sprites found earlier
    // looks them up again when it differs.
    int Generation() const { return generation_; }

    // The game font at a pixel size, opened on first use; null, logged once, when no font
    // file can be found or opened.
    TTF_Font* Font(int pixelSize, bool bold = true);

    // Held by things that keep textures of this renderer beyond a frame (text caches):
    // expired once these assets, and so possibly their renderer, are gone.
    std::weak_ptr<Assets*> Lifetime() const { return self_; }

private:
    // One PNG of an atlas; texture 0 while it is not loaded.
    struct Page {
        std::string file;
        TextureId texture = 0;
        bool broken = false;  // could not be read: logged once, its sprites are missing
        bool lookedUp = false;  // since the last sweep
    };
    static constexpr std::size_t kNoPage = static_cast<std::size_t>(-1);
    struct Entry {
        Sprite sprite;
        std::size_t page = kNoPage;  // kNoPage: made by code
    };

    // Reads an atlas's index once (its pages stay unread): true when it could be read.
    bool ReadIndexOnce(std::string_view resource);
    bool ReadIndex(std::string_view resource);
    // Reads the atlas a sprite name starts with, unless it was tried; true when it was read.
    bool ReadIndexOf(std::string_view spriteName);
    // Decodes a page into a texture unless it is there or broken; false when it is broken.
    bool LoadPage(Page& page);
    void Release(Page& page);
    // The font files the build cooked into content.
    std::filesystem::path FontPath(bool bold) const;

    Renderer& renderer_;
    const Content& content_;
    std::map<std::string, Entry, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> reportedMissing_;
    // By resource path, once tried: whether the index was read, and its pages.
    struct Atlas {
        bool read = false;
        std::vector<std::size_t> pages;
    };
    std::map<std::string, Atlas, std::less<>> atlases_;
    std::vector<Page> pages_;  // of every atlas read; their textures go with the assets
    int generation_ = 0;
    int framesSinceSweep_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool fontReported_ = false;
    bool ttfStarted_ = false;
    std::shared_ptr<Assets*> self_;
    Assets* previousCurrent_ = nullptr;
};

}  // namespace korvane
