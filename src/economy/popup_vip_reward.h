#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;

// The VIP gift as a popup of its own: 200 diamonds flying to their box. It shares the
// VIP mission's once-a-day flag, so the day's gift is paid once whichever pays it.
class PopupVIPReward : public ComponentOf<PopupVIPReward> {
public:
    static constexpr int kFlightCopies = 20;

    void ClaimOnClick();
    void CloseOnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Part<Button> _btnClaim{this, "btnClaim", "content/btnClaim"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    PartObject _objectDiamond{this, "objectDiamond", "content/objectDiamond"};
    PartObject _textClaimed{this, "textClaimed", "content/textClaimed"};
    Subscriptions buttons_;
};

}  // namespace korvane
