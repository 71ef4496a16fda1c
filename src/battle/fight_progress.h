#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Slider;
class Text;

// The bar of the units each side has left: the player's share from the left, with the
// fight icon riding on the border and the two counts.
class FightProgress : public ComponentOf<FightProgress> {
public:
    void Init();
    void OnInit();
    void OnDisplay();
    void UpdateProgress(Team team);

    float Value() const { return _value; }
    int BlueCount() const { return _blueCount; }
    int RedCount() const { return _redCount; }

protected:
    void Awake() override;

private:
    void Recompute();

    Part<Slider> _progress{this, "progress", "progress"};
    Part<Slider> _iconFight{this, "iconFight", "iconFight"};
    Part<Text> _textBlueCount{this, "textBlueCount", "textBlueCount"};
    Part<Text> _textRedCount{this, "textRedCount", "textRedCount"};
    float _value = 0.5f;
    int _blueCount = 0;
    int _redCount = 0;
    Subscriptions hub_;
};

}  // namespace korvane
