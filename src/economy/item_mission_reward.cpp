/*
 * Runs one level row of the mission pass with its free and premium boxes, which share the same
 * code through RewardBox. Init stores the data and flags, then draws both boxes; a tap marks its
 * box received before MainController is asked to pay. While the row lives it also listens for
 * mission claims, so a level reached in the meantime unlocks it without a new Init. Both boxes
 * depend on the one _isPass flag, but each keeps its own isReceived.
 */
#include "economy/item_mission_reward.h"

#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/mission_manager.h"
#include "data/sprite_sets.h"
#include "economy/reward_picture.h"
#include "engine/clip_player.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {
namespace {

constexpr std::string_view kPulse = "pulse";

}  // namespace

// Both subscription groups hold handlers that capture this, which is why OnDestroy clears them.
// The claim event's number is ignored, since OnPassLevelReached reads the level from
// MissionManager.
void ItemMissionReward::Awake() {
    if (Button* free = _free.button.Get()) free->onClick.Subscribe(buttons_, [this] { ReceiveRewardFreeOnClick(); });
    if (Button* golden = _golden.button.Get())
        golden->onClick.Subscribe(buttons_, [this] { ReceiveRewardGoldenOnClick(); });
    MainController::onClaimMissionReward.Subscribe(hub_, [this](int) { OnPassLevelReached(); });
}

void ItemMissionReward::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

void ItemMissionReward::Init(const RewardMissionConfig& dataFree, const RewardMissionConfig& dataGolden, int level,
                             bool isPass, bool isReceivedFree, bool isReceivedGolden) {
    _free.data = dataFree;
    _golden.data = dataGolden;
    _free.isReceived = isReceivedFree;
    _golden.isReceived = isReceivedGolden;
    _level = level;
    // The flags must be stored before the loop below, because ShowBox reads _isPass and isReceived
    // to decide whether a box can be claimed.
    _isPass = isPass;
    // A reached level takes the passed badge first, so level 10 shows the important badge only
    // until it is passed; level 7 would show the normal one.
    if (Image* badge = _imgLevel.Get())
        badge->sprite = isPass ? _iconPassLevel.Get()
                        : level % 5 == 0 ? _iconImportantLevel.Get()
                                          : _iconNormalLevel.Get();
    if (Text* label = _textLevel.Get()) label->SetValue(std::to_string(level));
    for (RewardBox* box : {&_free, &_golden}) {
        ShowBox(*box);
        DisplayReward(*box);
    }
}

// A box can be received once its level is reached, and pulses until it is.
void ItemMissionReward::ShowBox(RewardBox& box) {
    box.received.SetActive(box.isReceived);
    const bool claimable = _isPass && !box.isReceived;
    if (Button* button = box.button.Get()) {
        button->SetInteractable(claimable);
        // The scale goes back to 1 on every refresh, before the pulse is played or stopped, so a
        // size left from an earlier state does not stay on the box.
        button->Object().SetLocalScale({1.0f, 1.0f});
    }
    if (ClipPlayer* pulse = box.pulse.Get()) {
        if (claimable)
            pulse->Play(kPulse);
        else
            pulse->Stop();
    }
}

// Gold and diamonds show their icon and "x" amount, a random troop its card and "x" the
// number of troops; a fixed troop is no pass reward.
void ItemMissionReward::DisplayReward(RewardBox& box) {
    const RewardMissionConfig& data = box.data;
    if (data.type() == RewardType::Troop) {
        // A fixed troop leaves here before the picture and amount are touched, so they keep what
        // they showed before.
        Log::Error("Reward type is invalid");
        return;
    }
    const Content* content = GetWorld().GetContent();
    const RewardIconSource icons = content ? RewardIconSource::Load(*content) : RewardIconSource{};
    const bool troop = data.type() == RewardType::RandomTroop;
    const RewardPicture look = RewardPicture::Of(data, icons);
    // A random troop must carry its odds in randomTroop, which is dereferenced here. Its amount
    // comes from quantity, while the other types use the caption made by RewardPicture.
    if (Image* image = box.picture.Get()) image->sprite = troop ? RewardPicture::CardOf(*data.randomTroop, icons) : look.sprite;
    if (Text* label = box.quantity.Get()) label->SetValue("x" + (troop ? std::to_string(data.quantity) : look.caption));
}

// A level reached while the popup is open: both of its rewards can be received.
void ItemMissionReward::OnPassLevelReached() {
    // MissionManager::missionLevel must already hold the new level when the claim event fires. A
    // row of level 6 ignores the event at level 5 and unlocks at 6 or above; once passed, it skips
    // later events.
    if (_isPass || MissionManager::missionLevel < _level) return;
    _isPass = true;
    if (Image* badge = _imgLevel.Get()) badge->sprite = _iconPassLevel.Get();
    for (RewardBox* box : {&_free, &_golden}) ShowBox(*box);
}

void ItemMissionReward::ReceiveRewardFreeOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!_isPass || _free.isReceived) return;
    // The box is marked before the payout, so a repeated tap stops at the isReceived check above.
    Receive(_free);
    MainController::ClaimFreePassReward(_free.data, _level);
}

void ItemMissionReward::ReceiveRewardGoldenOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (!_isPass || _golden.isReceived) return;
    Receive(_golden);
    MainController::ClaimPremiumPassReward(_golden.data, _level);
}

// Going through ShowBox turns the tick on, the button off and the pulse off together, as claimable
// is now false.
void ItemMissionReward::Receive(RewardBox& box) {
    box.isReceived = true;
    ShowBox(box);
}

}  // namespace korvane
