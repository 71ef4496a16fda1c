/*
 * Two components that append a line to a Journal for each engine call they receive, so a test can
 * check the order of calls across several objects in one list. Probe covers lifecycle hooks and
 * Touchable covers pointer events, each through its own private Note. They hold the Journal by raw
 * pointer, so it must outlive them.
 */
#pragma once

// Test components shared by the engine tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/pointer.h"

namespace korvane::testing_support {

using Journal = std::vector<std::string>;

// Writes "label:Hook" for every lifecycle call; hooks run after the line is written.
class Probe : public ComponentOf<Probe> {
public:
    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Set the ones a test needs; Note skips those left empty.
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    int updates = 0;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update(float) override {
        // Counted before Note runs, so onUpdate sees 1 during the first call.
        ++updates;
        Note("Update", onUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& then) {
        journal_->push_back(label_ + ":" + hook);
        if (then) then(*this);
    }

    Journal* journal_;
    std::string label_;
};

// Records the pointer events it takes as "object:Kind".
class Touchable : public ComponentOf<Touchable>, public PointerHandler {
public:
    explicit Touchable(Journal* journal) : journal_(journal) {}

    void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
    void OnPointerEnter(const PointerEvent& e) override { Note("Enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Note("Exit", e); }

    PointerEvent last;

private:
    void Note(const char* kind, const PointerEvent& e) {
        // Keeps a copy, so the details can be checked after the event has passed.
        last = e;
        journal_->push_back(Object().Name() + ":" + kind);
    }

    Journal* journal_;
};

// Counts how many journal lines equal the entry.
inline int CountOf(const Journal& journal, const std::string& entry) {
    int count = 0;
    // Whole lines must match: "a:Up" does not count "a:Update".
    for (const auto& line : journal) count += line == entry ? 1 : 0;
    return count;
}

}  // namespace korvane::testing_support
