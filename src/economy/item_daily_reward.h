#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class Image;
class Text;
struct RewardConfig;

// One day of the daily reward: its number, its reward as a picture (a coin, a diamond, the
// troop's figure or a mystery card) with its amount, and the mark of its state: an outline
// for today's, a clock for tomorrow's, a check over a claimed one.
class ItemDailyReward : public ComponentOf<ItemDailyReward> {
public:
    DailyRewardState state = DailyRewardState::Void;

    void Init(DailyRewardState newState);
    void Pass();
    // Draws the day's number and its reward.
    void Show(int day, const RewardConfig& reward);

private:
    void ShowFigure(const RewardConfig& reward);

    PartObject _outline{this, "outline", "outline"};
    PartObject _iconNext{this, "iconNext", "iconNext"};
    PartObject _iconPass{this, "iconPass", "iconPass"};
    Part<Text> _textDay{this, "textDay", "textDay"};
    Part<Image> _icon{this, "icon", "icon"};
    PartObject _figure{this, "figure", "figure"};
    Part<Image> _level{this, "level", "figure/level", Need::Optional};
    Part<Text> _textAmount{this, "textAmount", "textAmount"};
};

}  // namespace korvane
