#pragma once

#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"
#include "engine/vec2.h"

namespace korvane {

class MainUI;
class RectTransform;

// The home scene's first-time guides: the merge at level 1 (only the three starting
// slots take drops), the hand on a newly announced feature's button (only that button
// works), and the hand on a pack's buy button the first time the recruit popup opens.
// A mask leaves only the pointed-at control touchable.
class Tutorial : public ComponentOf<Tutorial> {
public:
    static constexpr float kMaskShrinkSeconds = 0.5f;
    // The pointing hand beside a button: toward the screen's middle (mirrored when it
    // stands on the button's left), a little below the button's centre, on screen.
    struct HandPlacement {
        Vec2 offset;  // from the button's anchored position
        bool mirrored = false;
    };
    static constexpr float kHandGap = 50.0f;
    static HandPlacement HandBeside(Vec2 buttonSize, bool onTheRightHalf);
    static HandPlacement HandBeside(const RectTransform& button);

    // A guide is running: a merge then passes the merge guide, a tap on a home button
    // ends the pointing.
    static bool isOn;
    // The merge guide starts, with the camp slots that stay usable; and ends.
    static Event<const std::vector<int>&> onPlayMerge;
    static Event<> onStopMerge;
    // Where a new player's three troops stand.
    static const std::vector<int> kMergeSlots;

    void PlayMerge();
    void StopMerge();
    void PlayPointButtonFeature(FeatureType featureType);
    void StopPointButtonFeature();
    void PlayBuyUnitPack();
    void StopBuyUnitPack();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Points at the feature's button once no popup shows.
    Routine PointWhenPopupsClose(FeatureType featureType);
    // Paths from the scene root, as the guides of home buttons are drawn under the popups
    // and the pack's guide over them.
    Field<std::string> handPlayMergePath_{this, "handPlayMerge", "Canvas/guides/handPlayMerge"};
    Field<std::string> handPlayPointButtonPath_{this, "handPlayPointButton", "Canvas/guides/handPlayPointButton"};
    Field<std::string> handPlayBuyPackPath_{this, "handPlayBuyPack", "Canvas/tutorial/handPlayBuyPack"};
    // A cut-out mask with a "ring" child that shrinks onto the button.
    Field<std::string> maskCirclePath_{this, "maskCircle", "Canvas/guides/maskCircle"};
    Field<std::string> maskUnitPackPath_{this, "maskUnitPack", "Canvas/tutorial/maskUnitPack"};
    Field<std::string> mainUIPath_{this, "mainUI", "Canvas/MainUI"};

    ObjectRef _handPlayMerge;
    ObjectRef _handPlayPointButton;
    ObjectRef _handPlayBuyPack;
    ObjectRef _maskCircle;
    ObjectRef _maskUnitPack;
    ComponentRef<MainUI> _mainUI;
    Vec2 maskStartScale_{1.0f, 1.0f};
    Subscriptions hub_;
};

}  // namespace korvane
