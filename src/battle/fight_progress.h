#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class JsonReader;

// The bar of the units each side has left: the player's share from the left, with the
// fight icon riding on the border and the two counts.
//
// Template fields (paths of children): "progress", "iconFight" (Sliders),
// "textBlueCount", "textRedCount" (Texts).
class FightProgress : public ComponentOf<FightProgress> {
public:
    void Init();
    void OnInit();
    void OnDisplay();
    void UpdateProgress(Team team);

    float Value() const { return _value; }
    int BlueCount() const { return _blueCount; }
    int RedCount() const { return _redCount; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    void Recompute();

    std::string progressPath_ = "progress";
    std::string iconFightPath_ = "iconFight";
    std::string textBluePath_ = "textBlueCount";
    std::string textRedPath_ = "textRedCount";
    ObjectRef _progress;
    ObjectRef _iconFight;
    ObjectRef _textBlueCount;
    ObjectRef _textRedCount;
    float _value = 0.5f;
    int _blueCount = 0;
    int _redCount = 0;
    Subscriptions hub_;
};

}  // namespace korvane
