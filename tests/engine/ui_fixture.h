#pragma once

// A world with a canvas and helpers that build UI objects on it, for the UI tests.

#include <string>

#include "cooked_fonts.h"
#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "render_recorder.h"

namespace korvane::testing_support {

class UiFixture {
public:
    UiFixture() : content(FontsOnlyContent()), assets(renderer, content), canvas(world.CreateObject("Canvas")) {
        canvas.AddComponent<Canvas>();
    }

    // A child with a rectangle of size at offset from the parent's centre.
    GameObject& Box(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset = {}) {
        GameObject& box = parent.CreateChild(name);
        RectTransform& layout = box.AddComponent<RectTransform>();
        layout.sizeDelta = size;
        layout.anchoredPosition = offset;
        return box;
    }
    // A box with an Image that takes touches.
    GameObject& Panel(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset = {}) {
        GameObject& box = Box(parent, name, size, offset);
        box.AddComponent<Image>();
        return box;
    }
    void AddSprite(const std::string& name, TextureId texture, RectF rect) {
        Sprite sprite;
        sprite.name = name;
        sprite.texture = texture;
        sprite.rect = rect;
        assets.AddSprite(sprite);
    }
    // Finger 0 down and up at canvas points over what the raycaster finds there.
    void Press(Vec2 at);
    void Move(Vec2 at);
    void Release(Vec2 at);

    World world;
    RecordingRenderer renderer{1920, 1080};
    Content content;
    Assets assets;
    GameObject& canvas;
};

}  // namespace korvane::testing_support
