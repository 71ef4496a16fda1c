#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class Image;
class JsonReader;
class Text;

// Announces a troop class or level reached for the first time: the troop running, its
// name and level badge, confetti. Closing shows the next queued announcement in its place
// without a closing animation, or closes when none is left.
//
// Template fields (paths below this object): "textUnitName", "iconLevel", "troopKeeper",
// "effectConffetti", "btnClose".
class PopupUnlockNewUnit : public ComponentOf<PopupUnlockNewUnit> {
public:
    void CloseOnClick();

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RemoveTroop();

    struct Paths {
        std::string textUnitName = "content/textUnitName";
        std::string iconLevel = "content/iconLevel";
        std::string troopKeeper = "content/troopKeeper";
        std::string effectConffetti = "content/effectConffetti";
        std::string btnClose = "content/btnClose";
    } paths_;

    ComponentRef<Text> _textUnitName;
    ComponentRef<Image> _iconLevel;
    ObjectRef _troopKeeper;
    ObjectRef _effectConffetti;
    ObjectRef _unitGroup;
    Subscriptions buttons_;
};

}  // namespace korvane
