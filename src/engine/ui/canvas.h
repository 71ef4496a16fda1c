#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"

namespace korvane {

class JsonReader;

// Marks the root of a UI tree: its rectangle is the whole 1920x1080 reference canvas.
class Canvas : public ComponentOf<Canvas> {
public:
    void Read(const nlohmann::json& fields, JsonReader& reader);
};

}  // namespace korvane
