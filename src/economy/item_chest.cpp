/*
 * Runs a treasure chest from closed to opened, paid and shown. Open starts the animation and a
 * delayed reveal, and from then on the reveal, a save or the hiding of the chest can each trigger
 * the payment, whichever comes first. _revealPending lets just one of them through. Paying and
 * showing are separate steps, so a chest already paid by a save still shows its reward when the
 * reveal comes.
 */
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
#include "screens/profile_saver.h"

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
    // Drops the save callback that an earlier Open may have left, so it cannot act on the new
    // reward.
    saves_.Clear();
    for (const Part<Text>* label : {&_rewardGold, &_rewardDiamond}) label->SetActive(false);
    _rewardTroop.SetActive(false);
    if (Button* button = _button.Get()) button->SetInteractable(true);
    if (SkeletonGraphic* chest = _skeleton.Get()) {
        // State() may be null at this point; the start animation is set as well, so idle does not
        // depend on it.
        chest->Player().SetStartAnimation(std::string(kIdle), true);
        if (AnimationState* state = chest->State()) state->SetAnimation(0, kIdle, true);
    }
}

void ItemChest::Open() {
    // A second click would otherwise restart the animation and pay again.
    if (_opened) return;
    _opened = true;
    if (SkeletonGraphic* chest = _skeleton.Get())
        if (AnimationState* state = chest->State()) {
            state->SetAnimation(0, kOpen, false);
            // Queued on the same track, so the looping "opened" pose follows once "open" has
            // played through.
            state->AddAnimation(0, kOpened, true, 0.0f);
        }
    if (Button* button = _button.Get()) button->SetInteractable(false);
    _revealPending = true;
    // A save during the 1.25 seconds pays first, so the profile being written already includes the
    // reward.
    ProfileSaver::onBeforeSave.Subscribe(saves_, [this] { Pay(); });
    StartRoutine(RevealLater());
}

Routine ItemChest::RevealLater() {
    co_await WaitSeconds{kRevealSeconds};
    Pay();
    Show();
}

// Closed before its reveal (the popup hidden, or a save as the scene ends or the game
// pauses): the chest was opened, so it pays now.
void ItemChest::OnDisable() { Pay(); }

void ItemChest::Pay() {
    if (!_revealPending) return;
    // The flag and the callback are cleared before paying: if the payment itself leads to a save
    // or hides the chest, the nested call returns at the check above.
    _revealPending = false;
    saves_.Clear();
    PayReward(_data);
}

// Static, so a reward can be paid without a chest. The flag given to OpenMoneyTreasure is true for
// gold and false for diamonds.
void ItemChest::PayReward(const RewardConfig& reward) {
    switch (reward.type()) {
        case RewardType::RandomTroop:
        case RewardType::Troop: MainController::HitBestPrizeTreasure(reward.unitInfo()); return;
        case RewardType::Gold: MainController::OpenMoneyTreasure(reward.gold, true); return;
        case RewardType::Diamond: MainController::OpenMoneyTreasure(reward.diamond, false); return;
    }
}

void ItemChest::Show() {
    switch (_data.type()) {
        case RewardType::RandomTroop:
        case RewardType::Troop:
            if (ItemUnitInfo* tile = _rewardTroop.Get()) {
                tile->Object().SetActive(true);
                tile->Init(_data.unitInfo());
            }
            AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
            return;
        case RewardType::Gold:
        case RewardType::Diamond: {
            const bool gold = _data.type() == RewardType::Gold;
            if (Text* label = (gold ? _rewardGold : _rewardDiamond).Get()) {
                label->Object().SetActive(true);
                // A gold reward of 50 reads "+50".
                label->SetValue("+" + std::to_string(gold ? _data.gold : _data.diamond));
            }
            // The flight is only for show, since Pay has already run; without a MoneyManager or a
            // coin object it is left out and the sound still plays.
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
