#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace korvane {

class JsonReader;

// Marks the root of a UI tree: its rectangle is the whole 1920x1080 reference canvas.
// A canvas with a sortingOrder above 0 is drawn (and touched) above everything of
// order 0, higher orders on top: money boxes over popups, the scene change over both.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortingOrder = 0;

    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
