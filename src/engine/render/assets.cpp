/*
 * Turns "<atlas>/<sprite>" names into drawable sprites, reading indexes and PNG pages only when
 * needed, and opens fonts by size. A lookup goes through FindSprite: the sprite table first, then
 * the atlas's index if it was not tried yet, then the page's texture. Pages of all atlases share
 * one list that only grows, so entries refer to them by position, which stays valid when the list
 * reallocates. FrameDrawn and ReleasePages give textures back and raise the generation, which
 * tells holders of sprites to look them up again. Failed indexes and pages are remembered and not
 * retried.
 */
#include "engine/render/assets.h"

#include <SDL_ttf.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/render/json_fields.h"
#include "engine/render/png_texture.h"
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

// Instances nest: each remembers the one that was current before it, and the destructor puts that
// one back.
Assets::Assets(Renderer& renderer, const Content& content)
    : renderer_(renderer), content_(content), self_(std::make_shared<Assets*>(this)), previousCurrent_(CurrentAssets()) {
    CurrentAssets() = this;
}

// The renderer must still be alive here, since the page textures go back to it. Clearing *self_
// makes the pointer null for anyone who still holds a locked Lifetime().
Assets::~Assets() {
    *self_ = nullptr;
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
    for (const Page& page : pages_)
        if (page.texture) renderer_.DestroyTexture(page.texture);
    if (CurrentAssets() == this) CurrentAssets() = previousCurrent_;
}

Assets* Assets::Current() { return CurrentAssets(); }

int Assets::LoadAtlases() {
    int loaded = 0;
    for (const std::string& resource : content_.List("atlas")) loaded += LoadAtlas(resource) ? 1 : 0;
    return loaded;
}

bool Assets::LoadAtlas(std::string_view resource) {
    if (!ReadIndexOnce(resource)) return false;
    bool loaded = true;
    // LoadPage stands first in the && so that the remaining pages are still tried after one has
    // failed.
    for (std::size_t page : atlases_.find(resource)->second.pages) loaded = LoadPage(pages_[page]) && loaded;
    return loaded;
}

bool Assets::ReadIndexOnce(std::string_view resource) {
    if (const auto tried = atlases_.find(resource); tried != atlases_.end()) return tried->second.read;
    // Stored before reading, with read still false: ReadIndex needs the entry to add its pages to,
    // and a failed index counts as tried.
    atlases_.emplace(std::string(resource), Atlas{});
    const bool read = ReadIndex(resource);
    atlases_.find(resource)->second.read = read;
    return read;
}

// Maps "ui/button-green" to "atlas/ui". False for an atlas already tried, even one read well,
// because its sprites are in the table by then and a second search would find nothing new.
bool Assets::ReadIndexOf(std::string_view spriteName) {
    const auto slash = spriteName.find('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    const std::string resource = "atlas/" + std::string(spriteName.substr(0, slash));
    if (atlases_.contains(resource)) return false;
    if (!content_.Exists(resource)) {
        // An atlas that does not exist is recorded as tried too, so later lookups stop at the
        // check above.
        atlases_.emplace(resource, Atlas{});
        return false;
    }
    return ReadIndexOnce(resource);
}

bool Assets::ReadIndex(std::string_view resource) {
    const auto json = content_.ReadJson(resource);
    if (!json) return false;
    JsonReader reader(content_.FileOf(resource).string());
    if (!reader.ExpectObject(*json, "the atlas")) return false;
    std::vector<std::string> images;
    std::string image;
    const bool listed =
        json->contains("pages") ? reader.Read(*json, "pages", images) : reader.Read(*json, "image", image);
    if (!image.empty()) images.push_back(std::move(image));
    // Every check on the page list comes before pages_ and sprites_ are touched, so a rejected
    // index leaves nothing behind in them.
    if (!listed || images.empty() || !std::all_of(images.begin(), images.end(), Content::IsSafePath)) {
        if (!reader.HadErrors()) reader.Fail("the atlas needs \"pages\" (or \"image\"), PNGs beside it");
        return false;
    }
    // Page numbers in the file count from 0 within the atlas. With 3 pages already held, this
    // atlas's page 1 becomes entry 4 of pages_.
    const std::size_t firstPage = pages_.size();
    Atlas& atlas = atlases_.find(resource)->second;
    for (const std::string& png : images) {
        atlas.pages.push_back(pages_.size());
        pages_.push_back({(content_.FileOf(resource).parent_path() / png).string()});
    }

    const std::string name = AtlasName(resource);
    const auto sprites = json->find("sprites");
    // An atlas without usable sprites still counts as read, and its pages are already listed.
    if (sprites == json->end() || !reader.ExpectObject(*sprites, "\"sprites\"")) return true;
    for (const auto& [key, fields] : sprites->items()) {
        if (!reader.ExpectObject(fields, "sprite \"" + key + "\"")) continue;
        int page = 0;
        reader.Read(fields, "page", page);
        // A faulty sprite is logged and skipped while the others are kept. With two images only
        // pages 0 and 1 pass; a missing field leaves page at 0.
        if (page < 0 || static_cast<std::size_t>(page) >= images.size()) {
            reader.Fail("sprite \"" + key + "\" is on page " + std::to_string(page) + " of " +
                        std::to_string(images.size()));
            continue;
        }
        Entry entry{.sprite = {}, .page = firstPage + static_cast<std::size_t>(page)};
        Sprite& sprite = entry.sprite;
        sprite.name = name + "/" + key;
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
            reader.Fail("sprite \"" + key + "\" has a ppu of zero or less; using 100");
            sprite.pixelsPerUnit = 100.0f;
        }
        // An existing name is overwritten in place, including a sprite added earlier by AddSprite,
        // so pointers handed out by FindSprite stay valid.
        sprites_[sprite.name] = std::move(entry);
    }
    return true;
}

bool Assets::LoadPage(Page& page) {
    // Releasing a page does not clear broken, so an unreadable page is neither decoded nor logged
    // again.
    if (page.texture || page.broken) return !page.broken;
    std::string why;
    page.texture = LoadPngTexture(renderer_, page.file, why);
    if (!page.texture) {
        Log::Error(std::string(LogMarker::DesignerContent) + " cannot read the atlas page " + page.file + ": " + why);
        page.broken = true;
    }
    return !page.broken;
}

void Assets::ReleasePages() {
    for (Page& page : pages_) Release(page);
    ++generation_;
    framesSinceSweep_ = 0;
}

// The sweep runs on the 180th call. A page looked up during one period survives that period's
// sweep, and goes at the next if nobody asks for it in between.
void Assets::FrameDrawn() {
    if (++framesSinceSweep_ < kSweepFrames) return;
    for (Page& page : pages_) {
        if (!page.lookedUp) Release(page);
        page.lookedUp = false;
    }
    // Keepers look their sprites up again, so the pages they draw count as looked up.
    ++generation_;
    framesSinceSweep_ = 0;
}

void Assets::Release(Page& page) {
    if (!page.texture) return;
    renderer_.DestroyTexture(page.texture);
    // Zero makes LoadPage decode the page again and keeps the texture from being destroyed twice.
    // Sprites keep the old id until FindSprite refreshes them.
    page.texture = 0;
}

const Sprite* Assets::FindSprite(std::string_view name) {
    auto found = sprites_.find(name);
    if (found == sprites_.end() && ReadIndexOf(name)) found = sprites_.find(name);
    if (found != sprites_.end()) {
        Entry& entry = found->second;
        // Sprites made by code have no page, so their texture is returned as it was given.
        if (entry.page == kNoPage) return &entry.sprite;
        Page& page = pages_[entry.page];
        if (LoadPage(page)) {
            page.lookedUp = true;
            // Copied on every lookup, because a page that was released and decoded again may have
            // a new texture id.
            entry.sprite.texture = page.texture;
            return &entry.sprite;
        }
    }
    // Reached for an unknown name and also for a known sprite whose page is broken.
    if (!reportedMissing_.contains(name)) {
        reportedMissing_.emplace(std::string(name), true);
        Log::Error(std::string(LogMarker::DesignerContent) + " no sprite \"" + std::string(name) +
                   "\" in the atlases under " + content_.Root().string() + "/atlas");
    }
    return nullptr;
}

void Assets::AddSprite(Sprite sprite) {
    // The name is copied first because the right side of the assignment is evaluated before the
    // key, when sprite would already be moved from.
    std::string name = sprite.name;
    sprites_[std::move(name)] = Entry{std::move(sprite)};
}

std::filesystem::path Assets::FontPath(bool bold) const {
    return content_.Root() / "fonts" / (bold ? "comfortaa-bold.ttf" : "comfortaa-regular.ttf");
}

TTF_Font* Assets::Font(int pixelSize, bool bold) {
    // Sizes below 1 share the cache entry of size 1.
    if (pixelSize < 1) pixelSize = 1;
    if (auto found = fonts_.find({pixelSize, bold}); found != fonts_.end()) return found->second;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            // One flag covers both a failed start and a failed open, so only the first font
            // problem is logged; later calls still try again.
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
    // Cached fonts belong to the assets and are closed by the destructor, so callers must not
    // close them.
    fonts_[{pixelSize, bold}] = font;
    return font;
}

}  // namespace korvane
