#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class JsonReader;
class Text;

// The lose popup: pays 10 gold for every enemy soldier killed plus 200 as it opens; home
// or the same level again.
//
// Template fields (paths below this object): "textGold", "btnHome", "btnRetry".
class PopupLose : public ComponentOf<PopupLose> {
public:
    void HomeOnClick();
    void RetryOnClick();

    int GoldReward() const { return _goldReward; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string textGoldPath_ = "content/textGold";
    std::string btnHomePath_ = "content/btnHome";
    std::string btnRetryPath_ = "content/btnRetry";
    ComponentRef<Text> _textGold;
    int _goldReward = 0;
    Subscriptions buttons_;
};

}  // namespace korvane
