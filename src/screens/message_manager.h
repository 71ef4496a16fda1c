#pragma once

#include <string_view>

#include "engine/routine.h"
#include "engine/scene_fields.h"
#include "engine/singleton.h"

namespace korvane {

class Text;

// A short text over everything for a few seconds ("No Video ads are available at the
// moment"). One message at a time: a second one while the box is up is dropped.
class MessageManager : public Singleton<MessageManager> {
public:
    static constexpr std::string_view kTypeName = "MessageManager";

    void Show(std::string_view message);
    bool IsShowing() const { return _isShowing; }

protected:
    void Awake() override;

private:
    Routine HideAfterDuration();

    PartObject _boxMessage{this, "boxMessage", "boxMessage"};
    Part<Text> _message{this, "message", "boxMessage/message"};
    Field<float> _animDuration{this, "animDuration", 3.0f};
    bool _isShowing = false;
};

}  // namespace korvane
