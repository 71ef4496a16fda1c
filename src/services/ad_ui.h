#pragma once

#include <string>

#include "engine/render/color.h"
#include "engine/vec2.h"

namespace korvane {

class Button;
class GameObject;
class Image;
class Text;
class World;

// Building blocks of the advertisement stand-ins' screens, which sit on canvases of their
// own above everything the game draws, as a real network's views do.
namespace ad_ui {

inline constexpr int kBannerSortingOrder = 900;
inline constexpr int kFullScreenSortingOrder = 1000;

// Opaque: a full-screen ad covers the game, money boxes and all.
inline constexpr Color kBackdrop{10, 12, 30, 255};
inline constexpr Color kInk{29, 27, 56, 255};
inline constexpr Color kGold{255, 197, 49, 255};

// A root with a canvas of that order, kept across scene changes.
GameObject& Overlay(World& world, std::string name, int sortingOrder);
// A child whose anchor and pivot are both the given point of the parent (0..1), moved
// from it by offset.
GameObject& Box(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);
// A dark cover over the whole canvas that takes every touch.
GameObject& Backdrop(GameObject& overlay);
Image& Picture(GameObject& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 offset, Vec2 size);
Text& Label(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 anchor, Vec2 offset,
            Vec2 size);
// The advertised game's name and one line about it, at the bottom-left of its card.
void Caption(GameObject& card, std::string title, std::string line, float width);
// The little "Ad" mark at the top-left corner.
GameObject& AdTag(GameObject& overlay);
// A sprite button with an optional label child "Text".
Button& ImageButton(GameObject& parent, std::string name, std::string sprite, std::string label, Vec2 anchor,
                    Vec2 offset, Vec2 size);

}  // namespace ad_ui
}  // namespace korvane
