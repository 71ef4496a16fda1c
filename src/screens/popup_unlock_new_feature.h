#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class Image;
class JsonReader;
class Text;

// Announces a feature the new level opens (or the barrack, when it first gets a troop):
// its icon and name with confetti. Two features of one level are shown one after the
// other in the same popup; after the last, the tutorial points at the new button.
//
// Template fields (paths below this object): "iconFeature", "featureName",
// "effectConffetti", "btnClose".
class PopupUnlockNewFeature : public ComponentOf<PopupUnlockNewFeature> {
public:
    static constexpr const char* kExtraSpacesText = "You've unlocked x3 battle spaces";

    void CloseOnClick();
    FeatureType Feature() const { return _feature; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Takes the next feature, unlocks it and shows it; false when there is none to show.
    bool ShowNextFeature();
    void Display();

    struct Paths {
        std::string iconFeature = "content/iconFeature";
        std::string featureName = "content/featureName";
        std::string effectConffetti = "content/effectConffetti";
        std::string btnClose = "content/btnClose";
    } paths_;

    ComponentRef<Image> _iconFeature;
    ComponentRef<Text> _featureName;
    ObjectRef _effectConffetti;
    FeatureType _feature = FeatureType::Camp;
    Subscriptions buttons_;
};

}  // namespace korvane
