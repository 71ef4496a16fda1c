#pragma once

#include "data/mission_config.h"
#include "economy/mission_row_look.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class Text;

// One daily or weekly mission: "NAME (count/quantity)", its exp, and the claim while it is
// completed and not yet claimed.
class ItemMission : public ComponentOf<ItemMission> {
public:
    void Init(const MissionConfig& data, int count, bool beClaimed);
    void Display();
    void ClaimOnClick();
    MissionState State() const { return _state; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Part<Text> _textDescription{this, "textDescription", "textDescription"};
    Part<Text> _textExp{this, "textExp", "textExp"};
    Part<Image> _bg{this, "bg", "bg"};
    Part<Button> _btnClaim{this, "btnClaim", "btnClaim"};
    PartObject _iconTick{this, "iconTick", "iconTick"};
    MissionConfig _data;
    int _count = 0;
    MissionState _state = MissionState::InProgress;
    Subscriptions buttons_;
};

}  // namespace korvane
