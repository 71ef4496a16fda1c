#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;
class Text;

// Announces a feature the new level opens (or the barrack, when it first gets a troop):
// its icon and name with confetti. Two features of one level are shown one after the
// other in the same popup; after the last, the tutorial points at the new button.
class PopupUnlockNewFeature : public ComponentOf<PopupUnlockNewFeature> {
public:
    static constexpr const char* kExtraSpacesText = "You've unlocked x3 battle spaces";

    void CloseOnClick();
    FeatureType Feature() const { return _feature; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Takes the next feature, unlocks it and shows it; false when there is none to show.
    bool ShowNextFeature();
    void Display();

    Part<Image> _iconFeature{this, "iconFeature", "content/iconFeature"};
    Part<Text> _featureName{this, "featureName", "content/featureName"};
    PartObject _effectConffetti{this, "effectConffetti", "content/effectConffetti"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    FeatureType _feature = FeatureType::Camp;
    Subscriptions buttons_;
};

}  // namespace korvane
