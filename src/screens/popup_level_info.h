#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"

namespace korvane {

class JsonReader;

// The how-to-play card behind the level button: its words and pictures are all layout;
// it only closes.
//
// Template fields: "btnClose" (path below this object).
class PopupLevelInfo : public ComponentOf<PopupLevelInfo> {
public:
    void CloseOnClick();

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string btnClosePath_ = "content/btnClose";
    Subscriptions buttons_;
};

}  // namespace korvane
