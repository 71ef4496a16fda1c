#pragma once

#include <map>

#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class GameObject;

struct PointerEvent {
    int finger = 0;
    Vec2 position;          // screen position in reference pixels
    GameObject* target = nullptr;  // the object receiving this event
    GameObject* pressed = nullptr; // where this finger went down
    Vec2 pressPosition;     // where this finger went down, in reference pixels
    Vec2 delta;             // movement since the finger's previous event (drags)
};

// Implemented by components that take touches. Events go to the nearest object, from the
// hit object up through its parents, that has an enabled handler.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // The finger that went down on this object, or on an object below it, moved.
    virtual void OnPointerDrag(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

// Turns finger presses, moves and releases over hit objects into per-object events:
// down and up go to the object where the finger went down (up goes there even when the
// finger lifts elsewhere), enter and exit follow the finger, click is an up over the
// object that took the down. A move is also a drag for the pressed object and every
// handler above it (a list scrolls while a row button holds the press).
class PointerDispatcher {
public:
    void Press(int finger, GameObject* hit, Vec2 position);
    void Move(int finger, GameObject* hit, Vec2 position);
    void Release(int finger, GameObject* hit, Vec2 position);
    // The finger's release will not click (a list started scrolling under it).
    void CancelClick(int finger);
    // Lifts every finger (focus lost, scene switch).
    void CancelAll();
    int FingersDown() const { return static_cast<int>(fingers_.size()); }

    // The object, hit or one of its parents, whose handlers take events for a hit.
    static GameObject* HandlerObject(GameObject* hit);

private:
    struct FingerState {
        ObjectRef pressed;
        ObjectRef hovered;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool clickCancelled = false;
    };
    enum class Kind { Down, Up, Click, Enter, Exit, Drag };
    static void Send(GameObject* target, Kind kind, const PointerEvent& event);

    std::map<int, FingerState> fingers_;
};

}  // namespace korvane
