#include "economy/item_chest.h"

#include <string>

#include "army/item_unit_info.h"
#include "army/main_controller.h"
#include "data/game_constant.h"
#include "economy/money_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"

namespace korvane {
namespace {

constexpr std::string_view kIdle = "idle";
constexpr std::string_view kOpen = "open";
constexpr std::string_view kOpened = "opened";

}  // namespace

Button* ItemChest::ChestButton() const { return _button.Get(); }

void ItemChest::Reset(const RewardConfig& data) {
    _data = data;
    _opened = false;
    _revealPending = false;
    for (const Part<Text>* label : {&_rewardGold, &_rewardDiamond}) label->SetActive(false);
    _rewardTroop.SetActive(false);
    if (Button* button = _button.Get()) button->SetInteractable(true);
    if (SkeletonGraphic* chest = _skeleton.Get()) {
        chest->Player().SetStartAnimation(std::string(kIdle), true);
        if (AnimationState* state = chest->State()) state->SetAnimation(0, kIdle, true);
    }
}

void ItemChest::Open() {
    if (_opened) return;
    _opened = true;
    if (SkeletonGraphic* chest = _skeleton.Get())
        if (AnimationState* state = chest->State()) {
            state->SetAnimation(0, kOpen, false);
            state->AddAnimation(0, kOpened, true, 0.0f);
        }
    if (Button* button = _button.Get()) button->SetInteractable(false);
    _revealPending = true;
    StartRoutine(RevealLater());
}

Routine ItemChest::RevealLater() {
    co_await WaitSeconds{kRevealSeconds};
    Reveal(true);
}

// The popup closed (or the scene ended) before the reveal: the chest was opened, so it pays.
void ItemChest::OnDisable() {
    if (_revealPending) Reveal(false);
}

void ItemChest::Reveal(bool show) {
    _revealPending = false;
    switch (_data.type()) {
        case RewardType::RandomTroop:
        case RewardType::Troop:
            if (show)
                if (ItemUnitInfo* tile = _rewardTroop.Get()) {
                    tile->Object().SetActive(true);
                    tile->Init(_data.unitInfo());
                }
            MainController::HitBestPrizeTreasure(_data.unitInfo());
            if (show) AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
            return;
        case RewardType::Gold:
        case RewardType::Diamond: {
            const bool gold = _data.type() == RewardType::Gold;
            const int amount = gold ? _data.gold : _data.diamond;
            MainController::OpenMoneyTreasure(amount, gold);
            if (!show) return;
            if (Text* label = (gold ? _rewardGold : _rewardDiamond).Get()) {
                label->Object().SetActive(true);
                label->SetValue("+" + std::to_string(amount));
            }
            if (MoneyManager* boxes = MoneyManager::InstanceIfExists())
                if (GameObject* coin = (gold ? _objectGold : _objectDiamond).Get()) {
                    if (gold)
                        boxes->PlayBonusGoldAnim(*coin, kFlightCopies);
                    else
                        boxes->PlayBonusDiamondAnim(*coin, kFlightCopies);
                }
            if (AudioSource* sound = _audio.Get()) sound->Play();
            return;
        }
    }
}

}  // namespace korvane
