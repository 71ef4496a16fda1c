#include "engine/render/assets.h"

#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/json_fields.h"
#include "engine/render/png_reader.h"
#include "engine/render/renderer.h"

namespace korvane {
namespace {

Assets*& CurrentAssets() {
    static Assets* current = nullptr;
    return current;
}

// "atlas/ui" -> "ui"
std::string AtlasName(std::string_view resource) {
    const auto slash = resource.rfind('/');
    return std::string(slash == std::string_view::npos ? resource : resource.substr(slash + 1));
}

}  // namespace

Assets::Assets(Renderer& renderer, const Content& content)
    : renderer_(renderer), content_(content), self_(std::make_shared<Assets*>(this)), previousCurrent_(CurrentAssets()) {
    CurrentAssets() = this;
}

Assets::~Assets() {
    *self_ = nullptr;
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
    for (TextureId texture : textures_) renderer_.DestroyTexture(texture);
    if (CurrentAssets() == this) CurrentAssets() = previousCurrent_;
}

Assets* Assets::Current() { return CurrentAssets(); }

int Assets::LoadAtlases() {
    int loaded = 0;
    for (const std::string& resource : content_.List("atlas")) loaded += LoadAtlas(resource) ? 1 : 0;
    return loaded;
}

bool Assets::LoadAtlas(std::string_view resource) {
    if (const auto tried = atlasLoaded_.find(resource); tried != atlasLoaded_.end()) return tried->second;
    const bool loaded = ReadAtlas(resource);
    atlasLoaded_.emplace(std::string(resource), loaded);
    return loaded;
}

bool Assets::LoadAtlasOf(std::string_view spriteName) {
    const auto slash = spriteName.find('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    const std::string resource = "atlas/" + std::string(spriteName.substr(0, slash));
    if (atlasLoaded_.contains(resource)) return false;
    if (!content_.Exists(resource)) {
        atlasLoaded_.emplace(resource, false);
        return false;
    }
    return LoadAtlas(resource);
}

bool Assets::ReadAtlas(std::string_view resource) {
    const auto json = content_.ReadJson(resource);
    if (!json) return false;
    JsonReader reader(content_.FileOf(resource).string());
    if (!reader.ExpectObject(*json, "the atlas")) return false;
    std::string image;
    if (!reader.Read(*json, "image", image) || !Content::IsSafePath(image)) {
        reader.Fail("the atlas needs \"image\", a PNG beside it");
        return false;
    }
    const std::string file = (content_.FileOf(resource).parent_path() / image).string();
    std::string why;
    Picture picture = ReadPng(file, why);
    if (!picture) {
        reader.Fail("cannot read its image " + file + ": " + why);
        return false;
    }
    const TextureId texture = renderer_.CreateTexture(picture.surface.get());
    picture = {};  // the renderer keeps its own copy
    if (!texture) {
        Log::Error(std::string(LogMarker::Dev) + " the renderer made no texture of " + file);
        return false;
    }
    textures_.push_back(texture);

    const std::string atlas = AtlasName(resource);
    const auto sprites = json->find("sprites");
    if (sprites == json->end() || !reader.ExpectObject(*sprites, "\"sprites\"")) return true;
    for (const auto& [name, fields] : sprites->items()) {
        if (!reader.ExpectObject(fields, "sprite \"" + name + "\"")) continue;
        Sprite sprite;
        sprite.name = atlas + "/" + name;
        sprite.texture = texture;
        reader.Read(fields, "x", sprite.rect.x);
        reader.Read(fields, "y", sprite.rect.y);
        reader.Read(fields, "w", sprite.rect.w);
        reader.Read(fields, "h", sprite.rect.h);
        float border[4] = {0, 0, 0, 0};
        if (ReadFloats(fields, "border", border, 4, reader)) {
            sprite.borderLeft = border[0];
            sprite.borderTop = border[1];
            sprite.borderRight = border[2];
            sprite.borderBottom = border[3];
        }
        ReadVec2(fields, "pivot", sprite.pivot, reader);
        reader.Read(fields, "ppu", sprite.pixelsPerUnit);
        if (sprite.pixelsPerUnit <= 0.0f) {
            reader.Fail("sprite \"" + name + "\" has a ppu of zero or less; using 100");
            sprite.pixelsPerUnit = 100.0f;
        }
        sprites_[sprite.name] = std::move(sprite);
    }
    return true;
}

const Sprite* Assets::FindSprite(std::string_view name) {
    if (auto found = sprites_.find(name); found != sprites_.end()) return &found->second;
    if (LoadAtlasOf(name))
        if (auto found = sprites_.find(name); found != sprites_.end()) return &found->second;
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(std::string(name), true);
        Log::Error(std::string(LogMarker::DesignerContent) + " no sprite \"" + std::string(name) +
                   "\" in the atlases under " + content_.Root().string() + "/atlas");
    }
    return nullptr;
}

void Assets::AddSprite(Sprite sprite) {
    std::string name = sprite.name;
    sprites_[std::move(name)] = std::move(sprite);
}

std::filesystem::path Assets::FontPath(bool bold) const {
    return content_.Root() / "fonts" / (bold ? "comfortaa-bold.ttf" : "comfortaa-regular.ttf");
}

TTF_Font* Assets::Font(int pixelSize, bool bold) {
    if (pixelSize < 1) pixelSize = 1;
    if (auto found = fonts_.find({pixelSize, bold}); found != fonts_.end()) return found->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (!fontReported_) Log::Error(std::string(LogMarker::Dev) + " SDL_ttf does not start: " + TTF_GetError());
            fontReported_ = true;
            return nullptr;
        }
        ttfStarted_ = true;
    }
    const std::filesystem::path file = FontPath(bold);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (!fontReported_)
            Log::Error(std::string(LogMarker::Dev) + " cannot open font " + file.string() + " (the build cooks it from "
                       "Debian's fonts-comfortaa): " + TTF_GetError() + "; text is not drawn");
        fontReported_ = true;
        return nullptr;
    }
    fonts_[{pixelSize, bold}] = font;
    return font;
}

}  // namespace korvane
