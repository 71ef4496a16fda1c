#pragma once

#include <functional>
#include <string>

#include "engine/render/color.h"
#include "engine/tween.h"
#include "engine/vec2.h"

namespace korvane {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;

// Tweens of what players see. Each returns a TweenDef aimed at the component's object, so
// it dies with it; set its ease, delay, loops or completion, then start it with
// world.Tweens().Start(def). Start values are taken when the tween first runs (after its
// delay), so chained tweens start where the last one ended.
namespace tweens {

TweenDef Fade(Image& image, float alpha, float duration);
TweenDef Fade(Text& text, float alpha, float duration);
TweenDef Fade(CanvasGroup& group, float alpha, float duration);
TweenDef ColorTo(Image& image, Color color, float duration);
TweenDef ColorTo(Text& text, Color color, float duration);
TweenDef SliderTo(Slider& slider, float value, float duration);
// Counts a label from one whole number to another; format turns a number into the label
// (plain digits when empty).
TweenDef NumberTo(Text& text, int from, int to, float duration, std::function<std::string(int)> format = {});

// The object's local transform.
TweenDef MoveTo(GameObject& object, Vec2 localPosition, float duration);
TweenDef ScaleTo(GameObject& object, Vec2 localScale, float duration);
TweenDef RotateTo(GameObject& object, float degrees, float duration);
// A UI object's anchored position.
TweenDef AnchorMoveTo(RectTransform& layout, Vec2 anchoredPosition, float duration);

}  // namespace tweens
}  // namespace korvane
