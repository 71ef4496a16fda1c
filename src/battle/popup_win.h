#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace korvane {

class Button;
class JsonReader;
class Text;

// The win popup: pays the level's reward and raises the level as it opens, counts the
// gold up, then offers the bonus that multiplies the gold (free a few times a day, then
// for a rewarded video) or home. Once the bonus is paid it counts on, flies coins to the
// gold box and goes home two seconds later.
//
// Template fields (paths below this object): "textGold", "textDiamond", "boxDiamond",
// "uiBottom", "btnClaim", "btnHome", "objectGold", "maskTutorial", "handTutorial",
// "textClaim", "effectConffetti" (confetti thrown as the popup opens).
class PopupWin : public ComponentOf<PopupWin> {
public:
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kBonusCountSeconds = 0.25f;
    static constexpr float kHomeDelaySeconds = 2.0f;
    static constexpr int kBonusCoins = 10;

    void ClaimBonusOnClick();
    void HomeOnClick();
    void ShowBonusReward(int reward);
    // Counts a label reading "x<number>" up to another number over about duration.
    RoutineHandle PlayAnimIncreaseNumber(Text& label, int from, int to, int step, float duration);

    int GoldReward() const { return _goldReward; }
    int DiamondReward() const { return _diamondReward; }
    int Bonus() const { return _goldReward * _nXGold - _goldReward; }
    bool NeedsVideo() const { return needsVideo_; }

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInit();
    void OnDisplay();
    Routine SyncDisplayUI();
    Routine GoHomeLater();

    struct Paths {
        std::string textGold = "content/rowGold/textGold";
        std::string textDiamond = "content/boxDiamond/textDiamond";
        std::string boxDiamond = "content/boxDiamond";
        std::string uiBottom = "content/uiBottom";
        std::string btnClaim = "content/uiBottom/btnClaim";
        std::string btnHome = "content/uiBottom/btnHome";
        std::string objectGold = "content/rowGold/iconGold";
        std::string maskTutorial = "content/maskTutorial";
        std::string handTutorial = "content/handTutorial";
        std::string textClaim = "content/uiBottom/btnClaim/label";
        std::string effectConffetti = "content/effectConffetti";
    } paths_;

    ComponentRef<Text> _textGold;
    ComponentRef<Text> _textDiamond;
    ObjectRef _boxDiamond;
    ObjectRef _uiBottom;
    ObjectRef _btnClaim;
    ComponentRef<Button> _btnHome;
    ObjectRef _objectGold;
    ObjectRef _maskTutorial;
    ObjectRef _handTutorial;
    ComponentRef<Text> _textClaim;
    ObjectRef _effectConffetti;
    int _goldReward = 0;
    int _diamondReward = 0;
    int _levelCompleted = 0;
    int _nXGold = 1;
    RoutineHandle _animIncreaseGold;
    // The bonus rule is asked once, so the button's look and its tap always agree.
    bool needsVideo_ = false;
    bool bonusPaid_ = false;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
