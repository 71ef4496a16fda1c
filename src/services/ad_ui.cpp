/*
 * Builds the objects of an advertisement screen in code. Overlay makes the root with its canvas;
 * Box places a child at a point of its parent, and the picture, label, tag and button helpers go
 * through it before adding their own components. Nothing is stored here: what the callers need
 * later they take from the returned reference or look up by the child's name.
 */
#include "services/ad_ui.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane::ad_ui {

GameObject& Overlay(World& world, std::string name, int sortingOrder) {
    GameObject& root = world.CreateObject(std::move(name));
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    world.DontDestroyOnLoad(root);
    return root;
}

GameObject& Box(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject& box = parent.CreateChild(std::move(name));
    RectTransform& layout = box.AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the box's full size, and the shared pivot
    // measures the offset between matching corners: anchor {1, 1} with offset {-36, -36} keeps the
    // box's top-right corner 36 units inside the parent's.
    layout.anchorMin = layout.anchorMax = layout.pivot = anchor;
    layout.anchoredPosition = offset;
    layout.sizeDelta = size;
    return box;
}

GameObject& Backdrop(GameObject& overlay) {
    GameObject& backdrop = overlay.CreateChild("backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = kBackdrop;
    backdrop.AddComponent<InputBlocker>();
    return backdrop;
}

Image& Picture(GameObject& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 offset, Vec2 size) {
    return Box(parent, std::move(name), anchor, offset, size).AddComponent<Image>(std::move(sprite));
}

Text& Label(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 anchor, Vec2 offset,
            Vec2 size) {
    Text& label = Box(parent, std::move(name), anchor, offset, size).AddComponent<Text>(std::move(text));
    label.fontSize = fontSize;
    // The outline grows with the font: size 60 gets 5 and size 36 gets 3.
    label.outlineWidth = fontSize / 12.0f;
    label.outlineColor = kInk;
    return label;
}

void Caption(GameObject& card, std::string title, std::string line, float width) {
    // Both boxes start from the card's bottom-left corner. The line covers heights 40 to 96 and
    // the title 96 to 180, so they meet without overlapping.
    Label(card, "textTitle", std::move(title), 60.0f, {0.0f, 0.0f}, {60.0f, 96.0f}, {width, 84.0f}).align =
        HAlign::Left;
    Text& text = Label(card, "textLine", std::move(line), 36.0f, {0.0f, 0.0f}, {60.0f, 40.0f}, {width, 56.0f});
    text.align = HAlign::Left;
    text.bold = false;
}

GameObject& AdTag(GameObject& overlay) {
    constexpr Vec2 kSize{84.0f, 54.0f};
    GameObject& tag = Box(overlay, "tagAd", {0.0f, 1.0f}, {40.0f, -40.0f}, kSize);
    tag.AddComponent<Image>().color = kGold;
    Text& text = Label(tag, "Text", "Ad", 34.0f, {0.5f, 0.5f}, {}, kSize);
    text.outlineWidth = 0.0f;
    text.color = kInk;
    return tag;
}

Button& ImageButton(GameObject& parent, std::string name, std::string sprite, std::string label, Vec2 anchor,
                    Vec2 offset, Vec2 size) {
    GameObject& box = Box(parent, std::move(name), anchor, offset, size);
    box.AddComponent<Image>(std::move(sprite));
    // An empty label creates no "Text" child, so a caller that looks it up must have passed a
    // label.
    if (!label.empty()) {
        // Labels sit a little above the middle: the button's lip takes the bottom.
        Text& text = Label(box, "Text", std::move(label), size.y * 0.36f, {0.5f, 0.5f}, {0.0f, 6.0f}, size);
        // The label is as large as the button and lies over it, so it must leave touches to the
        // button.
        text.raycastTarget = false;
    }
    return box.AddComponent<Button>();
}

}  // namespace korvane::ad_ui
