#pragma once

#include <string>

namespace korvane {

// A named event an animation can fire, with the payload its keys start from.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// One firing of an event in an animation: when, and the payload (the event's defaults
// unless the key gives its own).
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& Name() const { return data->name; }
};

}  // namespace korvane
