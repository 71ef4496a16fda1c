/*
 * Fills one reward tile by turning on the group that fits the reward's type and leaving the other
 * groups hidden. Money counts up in its label and sets off the money box animation, while a troop
 * gets its card, badge and figure. Missing objects and children are skipped, so a layout without
 * some of them still shows the rest.
 */
#include "economy/item_reward.h"

#include "battle/unit_group.h"
#include "data/main_model.h"
#include "data/reward_config.h"
#include "data/sprite_sets.h"
#include "economy/money_manager.h"
#include "engine/content.h"
#include "engine/find_ref.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/count_up.h"

namespace korvane {

void ItemReward::Init(const RewardConfig& reward) {
    // All three groups are hidden first, so a tile filled a second time does not keep its earlier
    // reward beside the new one.
    for (const PartObject* part : {&_rewardTroop, &_rewardGold, &_rewardDiamond}) part->SetActive(false);
    switch (reward.type()) {
        case RewardType::Gold: ShowMoney(_rewardGold, reward.gold); break;
        case RewardType::Diamond: ShowMoney(_rewardDiamond, reward.diamond); break;
        case RewardType::Troop:
        case RewardType::RandomTroop:
            // Both troop types need a resolved unit here. If there is none, or its class is Null,
            // an error is logged and the tile stays empty.
            if (const UnitGroupInfo* troop = reward.unitInfo(); troop && troop->unitClass != UnitClass::Null)
                ShowTroop(*troop);
            else
                Log::Error(std::string(LogMarker::Designer) + " a reward names no known troop (\"" + reward.troop + "\")");
            break;
    }
}

void ItemReward::ShowMoney(const PartObject& object, int amount) {
    GameObject* money = object.Get();
    if (!money) return;
    money->SetActive(true);
    // The number runs from 0 to the amount over kCountSeconds, so 500 gold ends at 500 after one
    // second. Without a "count" child the group still shows, and the money boxes are still
    // animated.
    if (auto count = FindComponentRef<Text>(*money, "count"))
        StartRoutine(CountUpLabel(count, 0, amount, 1, kCountSeconds, GetWorld().DeltaTime(), TimesText));
    if (MoneyManager* boxes = MoneyManager::InstanceIfExists()) boxes->ShowMoneyBoxAnim();
}

void ItemReward::ShowTroop(const UnitGroupInfo& troop) {
    GameObject* tile = _rewardTroop.Get();
    if (!tile) return;
    tile->SetActive(true);
    const Content* content = GetWorld().GetContent();
    // Without content the pictures come from a default UnitImageData, and the figure is still
    // placed.
    const UnitImageData pictures = content ? UnitImageData::Load(*content) : UnitImageData{};
    if (auto bg = FindComponentRef<Image>(*tile, "bg")) bg->sprite = pictures.Bg(troop.rarity());
    if (auto badge = FindComponentRef<Image>(*tile, "level")) badge->sprite = pictures.LevelIcon(troop.level);
    if (GameObject* keeper = tile->Find("figure")) UnitGroup::StandFigure(*keeper, troop);
}

}  // namespace korvane
