#include "economy/item_spin.h"

#include "data/sprite_sets.h"
#include "economy/reward_picture.h"
#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace korvane {

// A reward object: the one value a declared field cannot hold.
void ItemSpin::Read(const nlohmann::json& fields, JsonReader& reader) {
    const auto reward = fields.find("reward");
    if (reward == fields.end()) {
        reader.Fail("a wheel segment has no \"reward\"");
        return;
    }
    if (!reader.ExpectObject(*reward, "\"reward\"")) return;
    data = RewardConfig::FromJson(*reward, reader);
    // A reward file always carries random-troop odds; only a segment that pays nothing
    // else is a random troop.
    if (!data.troop.empty() || data.gold > 0 || data.diamond > 0) return;
    const RandomTroop& odds = *data.randomTroop;
    if (odds.commonRatio + odds.rareRatio + odds.epicRatio + odds.legendRatio <= 0.0f)
        reader.Fail("a wheel segment pays nothing");
}

void ItemSpin::Awake() {
    const Content* content = GetWorld().GetContent();
    const RewardPicture look = RewardPicture::Of(data, content ? RewardIconSource::Load(*content) : RewardIconSource{});
    if (Image* icon = _icon.Get()) icon->sprite = look.sprite;
    if (Text* label = _textAmount.Get()) label->SetValue(look.caption);
}

}  // namespace korvane
