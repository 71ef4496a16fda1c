#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/vec2.h"

namespace korvane {

class GameObject;
class World;

// What a driver step did: ok, or why not.
struct DriverResult {
    bool ok = true;
    std::string why;
    static DriverResult Fail(std::string reason) { return {false, std::move(reason)}; }
};

// Plays the game the way a tester would, without a window: steps logic frames, finds
// objects, taps and drags them with a finger, types into the focused field and reads
// their labels.
class TestDriver {
public:
    explicit TestDriver(World& world) : world_(world) {}

    // Asked before each frame of a step: true ends the step early.
    using StopRequested = std::function<bool()>;

    // False when stop cut the step short.
    bool StepFrames(int frames, const StopRequested& stop = nullptr);
    // Whole logic steps covering the time (rounded up).
    bool StepSeconds(double seconds, const StopRequested& stop = nullptr);

    // A path ("Canvas/Popups/PopupWin") when it holds a '/', otherwise the first active
    // object of that name in the open scenes.
    GameObject* Find(std::string_view nameOrPath) const;

    // Finger down on the object, one frame, finger up on it (a click).
    DriverResult Tap(std::string_view target);
    // Finger down on from, one frame, moved onto to, one frame, lifted over to.
    DriverResult Drag(std::string_view from, std::string_view to);
    // Types the text into the focused input field a character at a time, as keys would
    // (the field drops what it does not take); fails when no field has the focus.
    DriverResult Type(std::string_view text);
    // The text of the object's label, or of the first label below it.
    std::optional<std::string> ReadText(std::string_view target) const;

    // Raw finger control for multi-touch cases. A press lets go of a focused input field
    // it does not land on, as a player's does.
    void Press(int finger, GameObject* object);
    void Move(int finger, GameObject* object);
    void Release(int finger, GameObject* object);

private:
    DriverResult FindTouchable(std::string_view target, GameObject*& object) const;

    World& world_;
};

}  // namespace korvane
