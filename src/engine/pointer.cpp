/*
 * Keeps one entry for each finger that is down and turns presses, moves and releases into handler
 * calls. A hit is resolved to the nearest ancestor that can take it, and Send then calls that
 * object's handlers. Handlers may call back into the dispatcher, so the finger's state is stored
 * before events go out and looked up again before its next use.
 */
#include "engine/pointer.h"

#include <vector>

#include "engine/game_object.h"

namespace korvane {
namespace {

bool HasEnabledHandler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<PointerHandler*>(component.get()) && component->Enabled()) return true;
    return false;
}

}  // namespace

GameObject* PointerDispatcher::HandlerObject(GameObject* hit) {
    // An inactive or destroyed object does not end the search; its parent is tried next.
    for (GameObject* o = hit; o; o = o->Parent())
        if (o->ActiveInHierarchy() && !o->IsDestroyed() && HasEnabledHandler(*o)) return o;
    return nullptr;
}

void PointerDispatcher::Send(GameObject* target, Kind kind, const PointerEvent& base) {
    // Callers pass null freely, for example as the old hover when a finger slides in from empty
    // space.
    if (!target || target->IsDestroyed()) return;
    PointerEvent event = base;
    event.target = target;
    // Handlers may add or remove components; walk a snapshot of the handlers.
    std::vector<PointerHandler*> handlers;
    for (const auto& component : target->Components())
        if (auto* h = dynamic_cast<PointerHandler*>(component.get()); h && component->ActiveAndEnabled())
            handlers.push_back(h);
    for (PointerHandler* h : handlers) {
        switch (kind) {
            case Kind::Down: h->OnPointerDown(event); break;
            case Kind::Up: h->OnPointerUp(event); break;
            case Kind::Click: h->OnPointerClick(event); break;
            case Kind::Enter: h->OnPointerEnter(event); break;
            case Kind::Exit: h->OnPointerExit(event); break;
            case Kind::Drag: h->OnPointerDrag(event); break;
        }
    }
}

void PointerDispatcher::Press(int finger, GameObject* hit, Vec2 position) {
    // A second press without a release first ends the earlier one, so its object still gets its up
    // and exit.
    if (fingers_.contains(finger)) Release(finger, hit, position);
    GameObject* target = HandlerObject(hit);
    FingerState& state = fingers_[finger];
    state.pressed = target ? target->Ref() : ObjectRef();
    // Hover starts on the pressed object, so a Move over the same object sends no second enter.
    state.hovered = state.pressed;
    state.pressPosition = state.lastPosition = position;
    state.clickCancelled = false;
    PointerEvent event{finger, position, nullptr, target, position, {}};
    Send(target, Kind::Enter, event);
    Send(target, Kind::Down, event);
}

void PointerDispatcher::Move(int finger, GameObject* hit, Vec2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    FingerState& state = it->second;
    PointerEvent event{finger, position, nullptr, state.pressed.Get(), state.pressPosition,
                       position - state.lastPosition};
    state.lastPosition = position;
    if (event.pressed && event.delta != Vec2{}) {
        // Drag handlers may destroy objects; keep references to the chain first.
        std::vector<ObjectRef> chain;
        for (GameObject* o = event.pressed; o; o = o->Parent())
            if (HasEnabledHandler(*o)) chain.push_back(o->Ref());
        for (const ObjectRef& ref : chain) Send(ref.Get(), Kind::Drag, event);
        // A drag handler may have released this finger, which erases the entry and leaves the old
        // iterator and state dangling.
        it = fingers_.find(finger);
        if (it == fingers_.end()) return;
    }
    GameObject* target = HandlerObject(hit);
    GameObject* hovered = it->second.hovered.Get();
    if (target == hovered) return;
    event.pressed = it->second.pressed.Get();
    // Stored before the sends, so a handler that calls Move again compares against the new hover.
    it->second.hovered = target ? target->Ref() : ObjectRef();
    Send(hovered, Kind::Exit, event);
    Send(target, Kind::Enter, event);
}

void PointerDispatcher::Release(int finger, GameObject* hit, Vec2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // A last Move brings drag and hover up to the lift position before up goes out.
    Move(finger, hit, position);
    it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    const FingerState state = it->second;
    // Erased before sending, so a handler may press the same finger anew; the copy serves the
    // remaining events.
    fingers_.erase(it);
    GameObject* pressed = state.pressed.Get();
    GameObject* over = HandlerObject(hit);
    PointerEvent event{finger, position, nullptr, pressed, state.pressPosition, {}};
    Send(pressed, Kind::Up, event);
    // Press on A and lift on B: A gets up but no click, and B, hovered since the last Move, gets
    // the exit.
    if (pressed && pressed == over && !state.clickCancelled) Send(pressed, Kind::Click, event);
    Send(state.hovered.Get(), Kind::Exit, event);
}

void PointerDispatcher::CancelClick(int finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) it->second.clickCancelled = true;
}

// Each Release erases its entry, so the loop takes the first finger afresh. With a null hit
// nothing lies under the finger, so no click is sent.
void PointerDispatcher::CancelAll() {
    while (!fingers_.empty()) Release(fingers_.begin()->first, nullptr, {});
}

}  // namespace korvane
