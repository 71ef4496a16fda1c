/*
 * Builds tween definitions whose update callback turns progress into a value and writes it to a
 * component or object. Between supplies the common form from a getter and a setter; NumberTo
 * builds its own because its start is given. The callbacks hold plain references and do not keep
 * their subject alive, which is why each definition also names the owning object as its target.
 */
#include "engine/ui/tween_visuals.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/game_object.h"
#include "engine/render/canvas_group.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace korvane::tweens {
namespace {

// These overloads give Between one name for each value type. This one does not clamp t: from 0 to
// 10 at 1.1 it gives 11.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A tween from the value get() gives when it first runs to `to`.
template <class T, class Get, class Set>
TweenDef Between(GameObject& target, float duration, T to, Get get, Set set) {
    TweenDef def;
    def.duration = duration;
    def.target = &target;
    // Shared so that the callback can fill it in later and copies of the callback see the same
    // start. A definition that has run keeps its start value, so build a new one to start from
    // somewhere else.
    auto from = std::make_shared<std::optional<T>>();
    def.update = [from, to, get, set](float progress) {
        // Read once, because the setter below changes what get() returns. Fading from 0.2 to 1
        // gives 0.6 at half progress.
        if (!*from) *from = get();
        set(Mix(**from, to, progress));
    };
    return def;
}

}  // namespace

TweenDef Fade(Image& image, float alpha, float duration) {
    // The colour is read again at each step and only its alpha replaced, so other changes to it
    // made during the fade are kept.
    return Between(image.Object(), duration, alpha, [&image] { return image.color.Alpha(); },
                   [&image](float a) { image.color = image.color.WithAlpha(a); });
}

TweenDef Fade(Text& text, float alpha, float duration) {
    return Between(text.Object(), duration, alpha, [&text] { return text.color.Alpha(); },
                   [&text](float a) { text.color = text.color.WithAlpha(a); });
}

TweenDef Fade(CanvasGroup& group, float alpha, float duration) {
    // Progress past either end would carry the alpha out of 0..1, so it is held there.
    return Between(group.Object(), duration, alpha, [&group] { return group.alpha; },
                   [&group](float a) { group.alpha = std::fmin(std::fmax(a, 0.0f), 1.0f); });
}

TweenDef ColorTo(Image& image, Color color, float duration) {
    // Writes the whole colour, alpha included, so running this together with a Fade on the same
    // image makes each overwrite the other's alpha.
    return Between(image.Object(), duration, color, [&image] { return image.color; },
                   [&image](Color c) { image.color = c; });
}

TweenDef ColorTo(Text& text, Color color, float duration) {
    return Between(text.Object(), duration, color, [&text] { return text.color; }, [&text](Color c) { text.color = c; });
}

TweenDef SliderTo(Slider& slider, float value, float duration) {
    // Not quiet, so listeners of onValueChanged hear each step that changes the value, not just
    // the last.
    return Between(slider.Object(), duration, value, [&slider] { return slider.Value(); },
                   [&slider](float v) { slider.SetValue(v); });
}

TweenDef NumberTo(Text& text, int from, int to, float duration, std::function<std::string(int)> format) {
    TweenDef def;
    def.duration = duration;
    def.target = &text.Object();
    def.update = [&text, from, to, format = std::move(format)](float progress) {
        // Rounds to the nearest number: from 0 to 10, progress 0.37 shows 4 where a plain cast
        // would show 3.
        const int value = static_cast<int>(std::lround(Mix(static_cast<float>(from), static_cast<float>(to), progress)));
        text.SetValue(format ? format(value) : std::to_string(value));
    };
    return def;
}

TweenDef MoveTo(GameObject& object, Vec2 localPosition, float duration) {
    return Between(object, duration, localPosition, [&object] { return object.transform.localPosition; },
                   [&object](Vec2 p) { object.SetLocalPosition(p); });
}

TweenDef ScaleTo(GameObject& object, Vec2 localScale, float duration) {
    return Between(object, duration, localScale, [&object] { return object.transform.localScale; },
                   [&object](Vec2 s) { object.SetLocalScale(s); });
}

TweenDef RotateTo(GameObject& object, float degrees, float duration) {
    // Degrees are mixed as plain numbers: from 350 to 10 the object turns back through 180 rather
    // than the short way over 360.
    return Between(object, duration, degrees, [&object] { return object.transform.localRotation; },
                   [&object](float r) { object.SetLocalRotation(r); });
}

TweenDef AnchorMoveTo(RectTransform& layout, Vec2 anchoredPosition, float duration) {
    // Writing the field is enough, since RectTransform works out placements from its fields at
    // each query.
    return Between(layout.Object(), duration, anchoredPosition, [&layout] { return layout.anchoredPosition; },
                   [&layout](Vec2 p) { layout.anchoredPosition = p; });
}

}  // namespace korvane::tweens
