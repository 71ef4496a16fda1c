#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ClipPlayer;

// The pause popup: the battle is frozen exactly while it is shown; continue, the same
// level again, or home.
class PopupPause : public ComponentOf<PopupPause> {
public:
    void ContinueOnClick();
    void HomeOnClick();
    void RetryOnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PartObject _btnContinue{this, "btnContinue", "content/btnContinue"};
    Part<Button> _btnHome{this, "btnHome", "content/btnHome"};
    Part<Button> _btnRetry{this, "btnRetry", "content/btnRetry"};
    // From the scene's root: the tap-to-start text's looping clip.
    Field<std::string> animTextTapToStartPath_{this, "animTextTapToStart", "Canvas/panelTapToStart/label"};
    ComponentRef<ClipPlayer> _animTextTapToStart;
    Subscriptions buttons_;
};

}  // namespace korvane
