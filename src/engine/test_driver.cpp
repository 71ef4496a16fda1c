/*
 * Drives the game from code: a name or path is resolved to an object, the touch is checked against
 * whatever lies on top, and finger events then go to the world's pointer with logic frames stepped
 * in between. Tap and Drag use finger 0 and hold the object they lift over by ObjectRef, since a
 * frame may destroy it. Type does not go through the pointer; it needs an input field that already
 * has the focus.
 */
#include "engine/test_driver.h"

#include <cmath>

#include "engine/fixed_stepper.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace korvane {
namespace {

// Screen objects are touched at the centre of their rectangle on the canvas.
Vec2 PositionOf(const GameObject* object) {
    // Null arrives here when the object went away before the finger was lifted.
    if (!object) return {};
    return object->GetComponent<RectTransform>() ? CanvasCenterOf(*object) : object->WorldPosition();
}

}  // namespace

bool TestDriver::StepFrames(int frames, const StopRequested& stop) {
    // A quit request ends the loop as well, but the result is still true; only stop gives false.
    for (int i = 0; i < frames && !world_.QuitRequested(); ++i) {
        if (stop && stop()) return false;
        world_.Step(FixedStepper::kStepSeconds);
    }
    return true;
}

bool TestDriver::StepSeconds(double seconds, const StopRequested& stop) {
    // The small subtraction absorbs division error: a quotient of 3.0000001 gives 3 frames, not 4,
    // while 3.2 still gives 4.
    return StepFrames(static_cast<int>(std::ceil(seconds / FixedStepper::kStep - 1e-6)), stop);
}

GameObject* TestDriver::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) return world_.Find(nameOrPath);
    return world_.FindActiveByName(nameOrPath);
}

DriverResult TestDriver::FindTouchable(std::string_view target, GameObject*& object) const {
    // Set before the checks, so after a failure it may be null or untouchable; callers use it only
    // when the result is ok.
    object = Find(target);
    if (!object) return DriverResult::Fail("no active object \"" + std::string(target) + "\"");
    if (!object->ActiveInHierarchy()) return DriverResult::Fail("\"" + std::string(target) + "\" is not active");
    GameObject* handler = PointerDispatcher::HandlerObject(object);
    if (!handler) return DriverResult::Fail("\"" + std::string(target) + "\" takes no touches");
    // A finger there would land on whatever is on top: a popup or a blocker covering the
    // object takes the touch instead, as it would for a player.
    if (object->GetComponent<RectTransform>()) {
        GameObject* hit = UiRaycaster().Hit(world_, CanvasCenterOf(*object));
        // Handlers are compared, not the objects themselves, so another object on top is fine as
        // long as both lead to the same handler.
        GameObject* takes = PointerDispatcher::HandlerObject(hit);
        if (takes != handler)
            return DriverResult::Fail("\"" + std::string(target) + "\" is covered by \"" +
                                      (hit ? hit->Path() : std::string("nothing that takes touches")) + "\"");
    }
    return {};
}

void TestDriver::Press(int finger, GameObject* object) {
    InputField::NotePress(object);
    world_.Pointer().Press(finger, object, PositionOf(object));
}
void TestDriver::Move(int finger, GameObject* object) { world_.Pointer().Move(finger, object, PositionOf(object)); }
void TestDriver::Release(int finger, GameObject* object) {
    world_.Pointer().Release(finger, object, PositionOf(object));
}

DriverResult TestDriver::Tap(std::string_view target) {
    GameObject* object = nullptr;
    if (DriverResult found = FindTouchable(target, object); !found.ok) return found;
    const ObjectRef ref = object->Ref();
    Press(0, object);
    StepFrames(1);
    // Released even if the object is gone, with null then, so finger 0 is not left down for the
    // next call.
    Release(0, ref.Get());
    return {};
}

DriverResult TestDriver::Drag(std::string_view from, std::string_view to) {
    GameObject* source = nullptr;
    if (DriverResult found = FindTouchable(from, source); !found.ok) return found;
    Press(0, source);
    StepFrames(1);
    // Looked up only after the press frame, so an object that appears in response to the press can
    // be the destination.
    GameObject* destination = Find(to);
    if (!destination) {
        // The finger is already down, so it must be lifted before failing.
        Release(0, nullptr);
        return DriverResult::Fail("no active object \"" + std::string(to) + "\" to drag onto");
    }
    const ObjectRef ref = destination->Ref();
    Move(0, destination);
    StepFrames(1);
    Release(0, ref.Get());
    return {};
}

DriverResult TestDriver::Type(std::string_view text) {
    if (!InputField::Focused()) return DriverResult::Fail("no input field has the focus");
    while (!text.empty()) {
        // Each key goes to the field focused then: one may take the focus away.
        InputField* field = InputField::Focused();
        if (!field) return DriverResult::Fail("the input field lost the focus before \"" + std::string(text) + "\"");
        // Takes one whole UTF-8 character: continuation bytes have 10 as their top bits, so the
        // bytes C3 A9 go to the field together.
        std::size_t length = 1;
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
        field->Type(text.substr(0, length));
        text.remove_prefix(length);
    }
    return {};
}

std::optional<std::string> TestDriver::ReadText(std::string_view target) const {
    const GameObject* object = Find(target);
    if (!object) return std::nullopt;
    const Text* text = object->GetComponentInChildren<Text>(true);
    // No value means no object or no label; a label with empty text gives an empty string.
    if (!text) return std::nullopt;
    return text->Value();
}

}  // namespace korvane
