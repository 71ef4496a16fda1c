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

// The pictures the game draws with: the atlases of the content ("atlas/<name>.json" with its
// PNG), loaded into the renderer's textures, and sprites found by "<atlas>/<sprite>". An
// atlas is read when one of its sprites is first looked up, so a scene's pictures are
// there by its first drawn frame and pictures never drawn are never decoded.
//
// Atlas file: {"image": "ui.png", "sprites": {"button-green": {"x": 0, "y": 0, "w": 240,
// "h": 96, "border": [40, 40, 40, 40], "pivot": [0.5, 0.5], "ppu": 100}}}; border, pivot and
// ppu may be left out.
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

    // Loads every atlas under the content's "atlas" folder; returns how many are loaded.
    int LoadAtlases();
    // One atlas by resource path ("atlas/ui"), read once: false, logged the first time,
    // when it cannot be read.
    bool LoadAtlas(std::string_view resource);
    // A sprite by name, "<atlas>/<sprite>" loading its atlas on first use; null, logged
    // once per name, when there is none.
    const Sprite* FindSprite(std::string_view name);
    // Adds or replaces a sprite made by code (its texture stays the caller's).
    void AddSprite(Sprite sprite);
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }

    // The game font at a pixel size, opened on first use; null, logged once, when no font
    // file can be found or opened.
    TTF_Font* Font(int pixelSize, bool bold = true);

    // Held by things that keep textures of this renderer beyond a frame (text caches):
    // expired once these assets, and so possibly their renderer, are gone.
    std::weak_ptr<Assets*> Lifetime() const { return self_; }

private:
    bool ReadAtlas(std::string_view resource);
    // Loads the atlas a sprite name starts with, unless it was tried; true when it loaded.
    bool LoadAtlasOf(std::string_view spriteName);
    // The font files the build cooked into content.
    std::filesystem::path FontPath(bool bold) const;

    Renderer& renderer_;
    const Content& content_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> reportedMissing_;
    std::map<std::string, bool, std::less<>> atlasLoaded_;  // by resource path, once tried
    std::vector<TextureId> textures_;  // atlas pages, destroyed with the assets
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool fontReported_ = false;
    bool ttfStarted_ = false;
    std::shared_ptr<Assets*> self_;
    Assets* previousCurrent_ = nullptr;
};

}  // namespace korvane
