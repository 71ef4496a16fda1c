#pragma once

#include "data/reward_config.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ClipPlayer;
class Image;
class Text;

// One level of the mission pass: its badge (normal, every fifth level important, passed
// once reached) and its free and premium rewards, each a picture with "x" and its amount,
// pulsing while it can be received and ticked once it has been.
class ItemMissionReward : public ComponentOf<ItemMissionReward> {
public:
    void Init(const RewardMissionConfig& dataFree, const RewardMissionConfig& dataGolden, int level, bool isPass,
              bool isReceivedFree, bool isReceivedGolden);
    void ReceiveRewardFreeOnClick();
    void ReceiveRewardGoldenOnClick();
    int Level() const { return _level; }
    bool IsPass() const { return _isPass; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One of the row's two rewards: its box (a button that pulses while the reward can be
    // received), picture, amount and received tick.
    struct RewardBox {
        Part<Button> button;
        Part<Image> picture;
        Part<Text> quantity;
        PartObject received;
        Part<ClipPlayer> pulse;
        RewardMissionConfig data;
        bool isReceived = false;
    };

    void OnPassLevelReached();
    void DisplayReward(RewardBox& box);
    void ShowBox(RewardBox& box);
    void Receive(RewardBox& box);

    Part<Text> _textLevel{this, "textLevel", "level/textLevel"};
    Part<Image> _imgLevel{this, "imgLevel", "level"};
    RewardBox _free{{this, "btnRewardFree", "free"},
                    {this, "imgRewardFree", "free/picture"},
                    {this, "textQuantityFree", "free/textQuantity"},
                    {this, "iconReceivedFree", "free/iconReceived"},
                    {this, "animScaleBoxFree", "free"},
                    {},
                    false};
    RewardBox _golden{{this, "btnRewardGolden", "premium"},
                      {this, "imgRewardGolden", "premium/picture"},
                      {this, "textQuantityGolden", "premium/textQuantity"},
                      {this, "iconReceivedGolden", "premium/iconReceived"},
                      {this, "animScaleBoxPremium", "premium"},
                      {},
                      false};
    Field<std::string> _iconPassLevel{this, "iconPassLevel", "economy/pass-level-passed"};
    Field<std::string> _iconImportantLevel{this, "iconImportantLevel", "economy/pass-level-important"};
    Field<std::string> _iconNormalLevel{this, "iconNormalLevel", "economy/pass-level-normal"};
    int _level = 0;
    bool _isPass = false;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
