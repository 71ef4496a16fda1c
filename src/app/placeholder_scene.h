#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"

namespace korvane {

class JsonReader;

// Stands in for a scene that is not built yet: uncovers the screen on arrival, and its
// "btnNext" button leaves for the other scene through the transition (reporting the
// level's start when it leaves for the battle, as the play button does).
class PlaceholderScene : public ComponentOf<PlaceholderScene> {
public:
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string next_;  // "Home" or "InGame"
    Subscriptions subscriptions_;
};

}  // namespace korvane
