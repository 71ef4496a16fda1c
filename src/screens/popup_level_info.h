#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;

// The how-to-play card behind the level button: its words and pictures are all layout;
// it only closes.
class PopupLevelInfo : public ComponentOf<PopupLevelInfo> {
public:
    void CloseOnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    Subscriptions buttons_;
};

}  // namespace korvane
