#pragma once

#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class ScrollList;

// The mission pass: one row per level with its free and premium rewards.
class PageMissionReward : public ComponentOf<PageMissionReward> {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Part<ScrollList> _content{this, "content", "list"};
};

}  // namespace korvane
