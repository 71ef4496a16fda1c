/*
 * Draws one day's tile of the daily reward: a mark for its state, and a label, icon and amount for
 * its reward. Init and Show are independent, so the state can change later without drawing the
 * reward again. A troop reward also gets a standing figure with a level badge.
 */
#include "economy/item_daily_reward.h"

#include <string>

#include "battle/unit_group.h"
#include "data/reward_config.h"
#include "data/sprite_sets.h"
#include "economy/reward_picture.h"
#include "engine/content.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace korvane {

void ItemDailyReward::Init(DailyRewardState newState) {
    state = newState;
    // All marks are hidden first, so Init can be called again for a new state and at most one mark
    // shows; Void leaves none.
    for (const PartObject* mark : {&_outline, &_iconNext, &_iconPass}) mark->SetActive(false);
    switch (state) {
        case DailyRewardState::Current: _outline.SetActive(true); break;
        case DailyRewardState::Next: _iconNext.SetActive(true); break;
        case DailyRewardState::Pass: _iconPass.SetActive(true); break;
        case DailyRewardState::Void: break;
    }
}

void ItemDailyReward::Pass() { Init(DailyRewardState::Pass); }

void ItemDailyReward::Show(int day, const RewardConfig& reward) {
    if (Text* label = _textDay.Get()) label->SetValue("DAY " + std::to_string(day));
    const Content* content = GetWorld().GetContent();
    // Without content the picture is worked out from an empty icon source.
    const RewardPicture look = RewardPicture::Of(reward, content ? RewardIconSource::Load(*content) : RewardIconSource{});
    if (Image* icon = _icon.Get()) {
        // An icon with no sprite is hidden altogether.
        icon->Object().SetActive(!look.sprite.empty());
        icon->sprite = look.sprite;
    }
    if (Text* label = _textAmount.Get()) label->SetValue(look.caption);
    // Only a fixed Troop gets a figure; a RandomTroop keeps just its icon and caption.
    if (reward.type() == RewardType::Troop) ShowFigure(reward);
}

// A troop stands on the tile as its figure with its level badge.
void ItemDailyReward::ShowFigure(const RewardConfig& reward) {
    GameObject* keeper = _figure.Get();
    const UnitGroupInfo* troop = reward.unitInfo();
    // Checked before the keeper is switched on, so a reward without a troop record does not bring
    // up an empty figure.
    if (!keeper || !troop) return;
    keeper->SetActive(true);
    UnitGroup::StandFigure(*keeper, *troop);
    const Content* content = GetWorld().GetContent();
    if (Image* badge = _level.Get(); badge && content) badge->sprite = UnitImageData::Load(*content).LevelIcon(troop->level);
}

}  // namespace korvane
