#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class Text;

// Announces a troop class or level reached for the first time: the troop running, its
// name and level badge, confetti. Closing shows the next queued announcement in its place
// without a closing animation, or closes when none is left.
class PopupUnlockNewUnit : public ComponentOf<PopupUnlockNewUnit> {
public:
    void CloseOnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RemoveTroop();

    Part<Text> _textUnitName{this, "textUnitName", "content/textUnitName"};
    Part<Image> _iconLevel{this, "iconLevel", "content/iconLevel"};
    PartObject _troopKeeper{this, "troopKeeper", "content/troopKeeper"};
    PartObject _effectConffetti{this, "effectConffetti", "content/effectConffetti"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    ObjectRef _unitGroup;
    Subscriptions buttons_;
};

}  // namespace korvane
