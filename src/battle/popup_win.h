#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Text;

// The win popup: pays the level's reward and raises the level as it opens, counts the
// gold up, then offers the bonus that multiplies the gold (free a few times a day, then
// for a rewarded video) or home. Once the bonus is paid it counts on, flies coins to the
// gold box and goes home two seconds later.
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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInit();
    void OnDisplay();
    Routine SyncDisplayUI();
    Routine GoHomeLater();

    Part<Text> _textGold{this, "textGold", "content/rowGold/textGold"};
    Part<Text> _textDiamond{this, "textDiamond", "content/boxDiamond/textDiamond"};
    PartObject _boxDiamond{this, "boxDiamond", "content/boxDiamond"};
    PartObject _uiBottom{this, "uiBottom", "content/uiBottom"};
    PartObject _btnClaim{this, "btnClaim", "content/uiBottom/btnClaim"};
    Part<Button> _btnHome{this, "btnHome", "content/uiBottom/btnHome"};
    PartObject _objectGold{this, "objectGold", "content/rowGold/iconGold"};
    PartObject _maskTutorial{this, "maskTutorial", "content/maskTutorial"};
    PartObject _handTutorial{this, "handTutorial", "content/handTutorial"};
    Part<Text> _textClaim{this, "textClaim", "content/uiBottom/btnClaim/label"};
    // Confetti thrown as the popup opens.
    PartObject _effectConffetti{this, "effectConffetti", "content/effectConffetti"};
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
