/*
 * Runs one chest panel of the shop. Start fills the shared reward record from the chest's kind,
 * and the three click handlers hand that record on: the paid ones to MainController, the free one
 * to the ad call. SetButtons derives which buttons can be tapped from the diamond total and the
 * free count, and money and free-chest events run it again whenever either changes.
 */
#include "economy/special_chest.h"

#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/json_reader.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "screens/audio_manager.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace korvane {

// The first list is the chance of each rarity, the second holds a row of level chances per rarity,
// starting at level 1. A Novice chest thus gives a Common troop of level 2 with 0.85 * 0.85 =
// 0.7225.
RewardConfig SpecialChest::RewardOf(SpecialChestType type) {
    using Levels = RandomTroop::LevelProbs;
    if (type == SpecialChestType::Novice)
        return RewardConfig("troop", {0.85f, 0.15f, 0.0f, 0.0f},
                            std::make_shared<const Levels>(Levels{{0.0f, 0.85f, 0.15f}, {0.85f, 0.15f}}));
    return RewardConfig("troop", {0.25f, 0.6f, 0.15f, 0.0f},
                        std::make_shared<const Levels>(Levels{{0.0f, 0.0f, 0.2f, 0.8f}, {0.0f, 0.3f, 0.7f}, {0.5f, 0.5f}}));
}

void SpecialChest::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::string text;
    // Without a readable "kind" the type keeps the value it had, Novice by default.
    if (!reader.Read(fields, "kind", text)) return;
    if (text == "Novice" || text == "Adept")
        type = text == "Novice" ? SpecialChestType::Novice : SpecialChestType::Adept;
    else
        reader.Fail("a chest's \"kind\" is \"Novice\" or \"Adept\", not \"" + text + "\"");
}

void SpecialChest::Awake() {
    if (Button* free = _btnFree.Get()) free->onClick.Subscribe(buttons_, [this] { FreeOnClick(); });
    if (Button* x1 = _btnPurchaseX1.Get()) x1->onClick.Subscribe(buttons_, [this] { PurchaseX1OnClick(); });
    if (Button* x10 = _btnPurchaseX10.Get()) x10->onClick.Subscribe(buttons_, [this] { PurchaseX10OnClick(); });
    MainController::onUpdateMoneyInfo.Subscribe(hub_, [this] { SetButtons(); });
    MainController::onUpMoney.Subscribe(hub_, [this] { SetButtons(); });
    // The count goes up on this event and not in FreeOnClick, which only asks for the video.
    MainController::onGetFreeSpecialChest.Subscribe(hub_, [this] {
        ++nFree;
        SetButtons();
    });
}

void SpecialChest::OnDestroy() {
    hub_.Clear();
    buttons_.Clear();
}

void SpecialChest::Start() {
    // The odds are then assigned into the existing record, not to a new one, so a holder of the
    // shared pointer sees them too.
    nFree = MainModel::freeCountSpecialChest;
    *rewardConfig = RewardOf(type);
    SetButtons();
}

void SpecialChest::OnEnable() {
    if (Text* label = _textPriceX1.Get()) label->SetValue(std::to_string(_priceX1.Get()));
    if (Text* label = _textPriceX10.Get()) label->SetValue(std::to_string(_priceX10.Get()));
    SetButtons();
}

void SpecialChest::SetButtons() {
    const int diamonds = MainModel::totalDiamond;
    if (Button* x1 = _btnPurchaseX1.Get()) x1->SetInteractable(diamonds >= _priceX1);
    if (Button* x10 = _btnPurchaseX10.Get()) x10->SetInteractable(diamonds >= _priceX10);
    if (Button* free = _btnFree.Get()) free->SetInteractable(nFree < _maxFreeInDay);
}

void SpecialChest::PurchaseX1OnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    // Checked again at the tap, as the button's state is only as fresh as the last SetButtons.
    if (MainModel::totalDiamond < _priceX1) return;
    MainController::PurchaseX1SpecialChest(_priceX1, *rewardConfig);
}

void SpecialChest::PurchaseX10OnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (MainModel::totalDiamond < _priceX10) return;
    MainController::PurchaseX10SpecialChest(_priceX10, *rewardConfig);
}

void SpecialChest::FreeOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (nFree >= _maxFreeInDay) return;
    AdsManager::Instance().ShowVideoReward(GameConstant::ADS_FREE_NOVICE_CHEST, rewardConfig);
    TrackingManager::WatchAdsFreeNoviceChest();
}

}  // namespace korvane
