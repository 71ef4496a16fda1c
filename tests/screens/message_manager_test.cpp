/*
 * Checks that the message box stays up for three seconds and that a message asked for meanwhile is
 * thrown away, not queued.
 */
#include "screens/message_manager.h"

#include <gtest/gtest.h>

#include "data/game_constant.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

class MessageManagerTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        ASSERT_NE(world_.GetTemplates().Instantiate("hud/message-box", nullptr), nullptr);
    }
    // Find has to reach the box even while it is hidden, as before the first Show; ActiveSelf
    // tells whether it is up.
    bool BoxShown() const { return world_.Find("MessageManager/boxMessage")->ActiveSelf(); }
    std::string Text() const { return Label("MessageManager/boxMessage/message"); }
};

TEST_F(MessageManagerTest, ASecondMessageWhileOneIsShownIsDropped) {
    MessageManager& messages = MessageManager::Instance();
    EXPECT_FALSE(BoxShown());
    messages.Show(GameConstant::MESSAGE_NO_ADS);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Text(), GameConstant::MESSAGE_NO_ADS);

    // The steps of 2.0, 0.95 and 0.05 s add up to 3.0; had the second message restarted the time,
    // the box would stay until 5.0.
    driver_.StepSeconds(2.0);
    messages.Show("Second");
    EXPECT_EQ(Text(), GameConstant::MESSAGE_NO_ADS);
    driver_.StepSeconds(0.95);
    EXPECT_TRUE(BoxShown()) << "still within three seconds of the first";
    driver_.StepSeconds(0.05);
    EXPECT_FALSE(BoxShown()) << "three seconds from the first, not from the second";
    EXPECT_FALSE(messages.IsShowing());

    messages.Show("Third");
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Text(), "Third");
}

}  // namespace
}  // namespace korvane::testing
