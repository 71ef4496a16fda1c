/*
 * Edits one line of text shown on a separate Text label. SetValue and Type filter the input and
 * cut it to maxLength; they and Backspace then store it in text_, refresh the label and raise
 * onValueChanged. All fields share one focus slot, which Focus fills and Blur empties. The focused
 * field draws a blinking caret placed by the label's layout.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/json_reader.h"
#include "engine/object_ref.h"
#include "engine/render/canvas_group.h"
#include "engine/render/json_fields.h"
#include "engine/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "engine/world.h"

namespace korvane {
namespace {

// A single slot for the program, so focusing one field takes the focus from another.
ComponentRef<InputField>& FocusedRef() {
    static ComponentRef<InputField> focused;
    return focused;
}

// Whole UTF-8 characters only.
std::string Filter(std::string_view typed, bool digitsOnly) {
    std::string kept;
    for (char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte of a multi-byte UTF-8 character is 0x80 or above, so such characters pass
        // whole while control characters such as newline are dropped.
        if (digitsOnly ? (c >= '0' && c <= '9') : (byte >= 0x20 && byte != 0x7F)) kept.push_back(c);
    }
    return kept;
}

// Keeps the first count characters.
void KeepCodePoints(std::string& text, int count) {
    int seen = 0;
    // Only bytes that begin a character are counted, and the cut falls where the one after count
    // begins. For count 2, "aéb" is cut before b, at byte 3, never inside é.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) {
            text.resize(i);
            return;
        }
}

}  // namespace

// Focus, blink time and listeners are not taken over from the original.
InputField::InputField(const InputField& other)
    : ComponentOf<InputField>(other),
      PointerHandler(other),
      Drawable(other),
      labelPath(other.labelPath),
      placeholder(other.placeholder),
      digitsOnly(other.digitsOnly),
      maxLength(other.maxLength),
      interactable(other.interactable),
      caretColor(other.caretColor),
      text_(other.text_) {}

InputField* InputField::Focused() {
    InputField* field = FocusedRef().Get();
    return field && field->ActiveAndEnabled() ? field : nullptr;
}

void InputField::NotePress(const GameObject* hit) {
    InputField* field = Focused();
    // A press on the field or anything below it, such as its label, keeps the focus; one elsewhere
    // or on nothing ends it.
    if (field && (!hit || (hit != &field->Object() && !hit->IsDescendantOf(field->Object())))) field->Blur();
}

void InputField::Awake() { ShowValue(); }

void InputField::OnDisable() { Blur(); }

// The phase wraps each second, and Draw shows the caret during the first half. Edits and Focus
// reset it to 0 so the caret is visible at once.
void InputField::Update(float) {
    // Blinks in real time, so a paused game still shows it.
    blink_ = std::fmod(blink_ + GetWorld().RealDeltaTime(), 1.0f);
}

Text* InputField::Label() const {
    GameObject* label = Object().Find(labelPath);
    return label ? label->GetComponent<Text>() : nullptr;
}

void InputField::ShowValue() {
    if (Text* label = Label()) label->SetValue(text_.empty() ? placeholder : text_);
}

void InputField::SetValue(std::string text) {
    std::string kept = Filter(text, digitsOnly);
    // Cutting after filtering means dropped characters use up no room: "1a2b34" with digitsOnly
    // and a limit of 3 gives "123". A limit of 0 or less means none.
    if (maxLength > 0) KeepCodePoints(kept, maxLength);
    // Compared after cleaning, so a listener that sets the same value again does not raise the
    // event endlessly.
    if (kept == text_) return;
    text_ = std::move(kept);
    ShowValue();
    onValueChanged.Raise(text_);
}

void InputField::Type(std::string_view typed) {
    std::string kept = Filter(typed, digitsOnly);
    if (kept.empty()) return;
    // Characters past the limit are dropped, never the ones already there.
    if (maxLength > 0) {
        // Counted in characters, not bytes: "héé" takes 5 bytes but leaves room for 2 under a
        // limit of 5.
        const int room = maxLength - CodePointCount(text_);
        if (room <= 0) return;
        KeepCodePoints(kept, room);
    }
    text_ += kept;
    blink_ = 0.0f;
    ShowValue();
    onValueChanged.Raise(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    // The loop removed the trailing continuation bytes; this removes the byte that begins the
    // character, so é goes as a whole.
    if (!text_.empty()) text_.pop_back();
    blink_ = 0.0f;
    ShowValue();
    onValueChanged.Raise(text_);
}

void InputField::Submit() { onSubmit.Raise(text_); }

void InputField::Focus() {
    // A refused focus leaves the currently focused field as it is.
    if (!interactable || !CanvasGroup::AllowsInteraction(Object())) return;
    FocusedRef() = ComponentRef<InputField>(Object().Ref(), this);
    blink_ = 0.0f;
}

void InputField::Blur() {
    // Disabling a field must not take the focus from another one.
    if (FocusedRef().Get() == this) FocusedRef() = {};
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::Draw(const DrawContext& context) {
    if (!IsFocused() || blink_ >= 0.5f) return;
    Text* label = Label();
    if (!label) return;
    // The label's placement, not the field's, because the caret is positioned in the label's
    // layout space.
    const CanvasPlacement placement = RectTransform::PlacementOf(label->Object());
    const RectF& block = label->BlockRect();
    const RectF& rect = placement.rect;
    // After the text, or where it would start when empty.
    float x = rect.x + label->margins.left;
    if (!text_.empty() && block.h > 0.0f) {
        x = block.x + block.w;
    } else if (label->align == HAlign::Center) {
        x = rect.x + rect.w * 0.5f;
    } else if (label->align == HAlign::Right) {
        x = rect.x + rect.w - label->margins.right;
    }
    const float height = label->fontSize * 1.1f;
    const float middle = block.h > 0.0f && !text_.empty() ? block.y + block.h * 0.5f : rect.y + rect.h * 0.5f;
    // The caret is 3 units wide, 2 units past the text's end, and 44 high at font size 40.
    const TargetQuad quad = placement.Quad({x + 2.0f, middle - height * 0.5f, 3.0f, height}, context);
    context.renderer.FillRect(quad.dest, caretColor.WithAlpha(caretColor.Alpha() * context.alpha));
}

void InputField::Read(const nlohmann::json& fields, JsonReader& reader) {
    // Loading raises no event; Awake puts the text on the label.
    reader.Read(fields, "text", text_);
    reader.Read(fields, "label", labelPath);
    reader.Read(fields, "placeholder", placeholder);
    reader.Read(fields, "digitsOnly", digitsOnly);
    reader.Read(fields, "maxLength", maxLength);
    reader.Read(fields, "interactable", interactable);
    ReadColor(fields, "caretColor", caretColor, reader);
}

}  // namespace korvane
