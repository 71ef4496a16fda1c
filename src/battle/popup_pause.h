#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class ClipPlayer;
class JsonReader;

// The pause popup: the battle is frozen exactly while it is shown; continue, the same
// level again, or home.
//
// Template fields: "btnContinue", "btnHome", "btnRetry" (paths below this object),
// "animTextTapToStart" (path from the scene's root of the tap-to-start text's looping
// clip).
class PopupPause : public ComponentOf<PopupPause> {
public:
    void ContinueOnClick();
    void HomeOnClick();
    void RetryOnClick();

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string btnContinuePath_ = "content/btnContinue";
    std::string btnHomePath_ = "content/btnHome";
    std::string btnRetryPath_ = "content/btnRetry";
    std::string animTextTapToStartPath_ = "Canvas/panelTapToStart/label";
    ObjectRef _btnContinue;
    ComponentRef<ClipPlayer> _animTextTapToStart;
    Subscriptions buttons_;
};

}  // namespace korvane
