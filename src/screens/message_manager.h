#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace korvane {

class JsonReader;
class Text;

// A short text over everything for a few seconds ("No Video ads are available at the
// moment"). One message at a time: a second one while the box is up is dropped.
//
// Template fields: "boxMessage", "message" (paths below this object), "animDuration".
class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr std::string_view kTypeName = "MessageManager";

    void Show(std::string_view message);
    bool IsShowing() const { return _isShowing; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    Routine HideAfterDuration();

    std::string boxPath_ = "boxMessage";
    std::string messagePath_ = "boxMessage/message";
    ObjectRef _boxMessage;
    ComponentRef<Text> _message;
    float _animDuration = 3.0f;
    bool _isShowing = false;
};

}  // namespace korvane
