#pragma once

#include <string_view>

#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"
#include "engine/singleton.h"

namespace korvane {

class Button;
class Text;

// The gold and diamond boxes at the top of the screen, for the whole run. The shown
// numbers catch up with the profile at once (UpdateMoneyBox), with a count-up, or after
// a flight of coins or gems into the box. The plus buttons open the shop once it is
// unlocked and are off while a popup is open.
class MoneyManager : public Singleton<MoneyManager> {
public:
    static constexpr std::string_view kTypeName = "MoneyManager";
    static constexpr int kShopTabGold = 2;
    static constexpr int kShopTabDiamond = 3;
    static constexpr float kCountUpSeconds = 1.0f;
    static constexpr float kFlightCountUpSeconds = 0.5f;
    static constexpr float kScatterSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.5f;

    void ShowMoneyBox();
    void HideMoneyBox();
    void UpdateMoneyBox();
    void ShowMoneyBoxAnim();
    // Counts label up from one number to another, step by step over about duration.
    void PlayAnimIncreaseNumber(Text& label, int from, int to, int step, float duration);
    void PlayBonusGoldAnim(const GameObject& objectGold, int nGolds);
    void PlayBonusDiamondAnim(const GameObject& objectDiamond, int nDiamonds);
    void DisableButtons();
    void EnableButtons();

    // What the boxes showed when they were last brought up to the profile.
    int ShownGold() const { return _totalGold; }
    int ShownDiamond() const { return _totalDiamond; }
    static bool IsShopUnlocked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine CountUp(ComponentRef<Text> label, int from, int to, int step, float duration);
    Routine BonusFlight(ObjectRef source, int copies, ObjectRef landing, ComponentRef<Text> label, bool gold);
    void SetButtons(bool enabled);

    PartObject _boxGold{this, "boxGold", "boxGold"};
    PartObject _boxDiamond{this, "boxDiamond", "boxDiamond"};
    Part<Text> _textGold{this, "textGold", "boxGold/textGold"};
    Part<Text> _textDiamond{this, "textDiamond", "boxDiamond/textDiamond"};
    PartObject _iconGoldPosition{this, "iconGoldPosition", "boxGold/icon"};
    PartObject _iconDiamondPosition{this, "iconDiamondPosition", "boxDiamond/icon"};
    PartObject _iconAddGold{this, "iconAddGold", "boxGold/iconAdd"};
    PartObject _iconAddDiamond{this, "iconAddDiamond", "boxDiamond/iconAdd"};
    Part<Button> _btnAddGold{this, "btnAddGold", "boxGold"};
    Part<Button> _btnAddDiamond{this, "btnAddDiamond", "boxDiamond"};
    int _totalGold = 0;
    int _totalDiamond = 0;
    Subscriptions hubs_;
    Subscriptions buttons_;
};

}  // namespace korvane
