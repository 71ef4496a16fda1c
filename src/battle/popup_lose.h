#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Text;

// The lose popup: pays 10 gold for every enemy soldier killed plus 200 as it opens; home
// or the same level again.
class PopupLose : public ComponentOf<PopupLose> {
public:
    void HomeOnClick();
    void RetryOnClick();

    int GoldReward() const { return _goldReward; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Part<Text> _textGold{this, "textGold", "content/textGold"};
    Part<Button> _btnHome{this, "btnHome", "content/btnHome"};
    Part<Button> _btnRetry{this, "btnRetry", "content/btnRetry"};
    int _goldReward = 0;
    Subscriptions buttons_;
};

}  // namespace korvane
