#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/vec2.h"

namespace korvane {

class JsonReader;
class MainUI;

// The home scene's first-time guides: the merge at level 1 (only the three starting
// slots take drops), the hand on a newly announced feature's button (only that button
// works), and the hand on a pack's buy button the first time the recruit popup opens.
// A mask leaves only the pointed-at control touchable.
//
// Template fields (paths from the scene root, as the guides of home buttons are drawn
// under the popups and the pack's guide over them): "handPlayMerge",
// "handPlayPointButton", "handPlayBuyPack", "maskCircle" (a cut-out mask with a "ring"
// child that shrinks onto the button), "maskUnitPack", "mainUI".
class Tutorial : public ComponentOf<Tutorial> {
public:
    static constexpr float kMaskShrinkSeconds = 0.5f;
    // Where the pointing hand stands from the button it points at.
    static constexpr Vec2 kHandOffset{30.0f, -140.0f};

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

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Paths {
        std::string handPlayMerge = "Canvas/guides/handPlayMerge";
        std::string handPlayPointButton = "Canvas/guides/handPlayPointButton";
        std::string handPlayBuyPack = "Canvas/tutorial/handPlayBuyPack";
        std::string maskCircle = "Canvas/guides/maskCircle";
        std::string maskUnitPack = "Canvas/tutorial/maskUnitPack";
        std::string mainUI = "Canvas/MainUI";
    } paths_;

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
