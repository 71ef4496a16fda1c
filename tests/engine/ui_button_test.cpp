/*
 * Presses and releases a button through the UI fixture and checks its clicks, its look and its
 * copies. The button works on the object it sits on: it scales the object while held and swaps the
 * sprite of the Image beside it when it is turned off or on. A journal records the static hook and
 * the button's own event in the order they arrive, so one click adds two entries.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/canvas_group.h"
#include "ui_fixture.h"

namespace korvane {
namespace {

class ButtonTest : public ::testing::Test, protected testing_support::UiFixture {
protected:
    ButtonTest() : object(Panel(canvas, "btnPlay", {200, 100})) {
        // Set before the Button is added, because the button takes the sprite it finds on waking
        // as its normal one.
        object.GetComponent<Image>()->sprite = "ui/green";
        button = &object.AddComponent<Button>();
        button->disabledSprite = "ui/grey";
        // This hook is static and shared between buttons, so it outlives the fixture while the
        // handler writes to this test's journal. The subscriptions member is declared after the
        // journal and so is destroyed before it.
        Button::onAnyClick.Subscribe(subscriptions, [this] { journal.push_back("any"); });
        button->onClick.Subscribe(subscriptions, [this] { journal.push_back("click"); });
    }

    void Tap() {
        Press({960, 540});
        Release({960, 540});
    }
    const std::string& SpriteShown() const { return object.GetComponent<Image>()->sprite; }

    GameObject& object;
    Button* button;
    std::vector<std::string> journal;
    Subscriptions subscriptions;
};

TEST_F(ButtonTest, AClickRaisesTheSharedHookFirstThenTheButtonsOwn) {
    Tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"any", "click"}));
    Tap();
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(ButtonTest, LiftingTheFingerElsewhereDoesNotClick) {
    Press({960, 540});
    // A click needs the release over the button as well; this point is well outside its 200 by 100
    // area.
    Release({100, 100});
    EXPECT_TRUE(journal.empty());
}

TEST_F(ButtonTest, ItShrinksWhileHeldAndComesBackWhenReleased) {
    // A starting scale other than 1 shows that the shrink is relative, 2.0 * 0.95 = 1.9, and that
    // the release restores the object's own scale rather than 1.
    object.SetLocalScale({2.0f, 2.0f});
    Press({960, 540});
    EXPECT_TRUE(button->Pressed());
    EXPECT_NEAR(object.transform.localScale.x, 1.9f, 1e-5f);
    EXPECT_NEAR(object.transform.localScale.y, 1.9f, 1e-5f);
    Release({100, 100});
    EXPECT_EQ(object.transform.localScale, (Vec2{2.0f, 2.0f}));
    EXPECT_FALSE(button->Pressed());

    // Turned off or hidden while held, it does not stay small.
    Press({960, 540});
    // No release is sent here, so turning the button off has to restore the scale by itself. It is
    // turned on again before the next press because a disabled button does not shrink.
    button->SetInteractable(false);
    EXPECT_EQ(object.transform.localScale, (Vec2{2.0f, 2.0f}));
    button->SetInteractable(true);
    Press({960, 540});
    object.SetActive(false);
    EXPECT_EQ(object.transform.localScale, (Vec2{2.0f, 2.0f}));
}

TEST_F(ButtonTest, ANonInteractableButtonShowsItsDisabledSpriteAndNeitherShrinksNorClicks) {
    EXPECT_EQ(SpriteShown(), "ui/green");
    button->SetInteractable(false);
    EXPECT_EQ(SpriteShown(), "ui/grey");
    EXPECT_FALSE(button->Interactable());
    Press({960, 540});
    EXPECT_EQ(object.transform.localScale, (Vec2{1.0f, 1.0f}));
    Release({960, 540});
    EXPECT_TRUE(journal.empty());

    button->SetInteractable(true);
    EXPECT_EQ(SpriteShown(), "ui/green");
    Tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"any", "click"}));
}

TEST_F(ButtonTest, WithNoDisabledSpriteTheSpriteStays) {
    // Without a disabled sprite, turning the button off leaves the Image as it is.
    button->disabledSprite.clear();
    button->SetInteractable(false);
    EXPECT_EQ(SpriteShown(), "ui/green");
}

TEST_F(ButtonTest, AGroupThatTurnsControlsOffStopsClicks) {
    // The group sits on the canvas, so its setting reaches the button from a parent object.
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(button->Clickable());
    Tap();
    EXPECT_TRUE(journal.empty());
    // A disabled group no longer counts, although its interactable flag is still false. The two
    // entries are one click.
    group.SetEnabled(false);
    Tap();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ButtonTest, ACopyKeepsTheSettingsButNotTheListeners) {
    // Turned off before copying, so the copy must carry over both the state and the grey sprite
    // already showing.
    button->SetInteractable(false);
    button->pressScale = 0.8f;
    GameObject& copy = object.Instantiate(&canvas);
    Button* copied = copy.GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->Interactable());
    EXPECT_EQ(copied->pressScale, 0.8f);
    EXPECT_EQ(copied->disabledSprite, "ui/grey");
    // The fixture's listener writes to this test's journal; had it been copied, a click on the
    // copy would be reported as one on the original.
    EXPECT_EQ(copied->onClick.SubscriberCount(), 0);
    EXPECT_EQ(copy.GetComponent<Image>()->sprite, "ui/grey");
}

TEST_F(ButtonTest, TheNormalSpriteIsTheImagesWhenTheButtonWakes) {
    GameObject& other = Panel(canvas, "Other", {10, 10});
    // Differs from the fixture's green, so the sprite that returns after off and on must be the
    // one this button remembered for itself.
    other.GetComponent<Image>()->sprite = "ui/blue";
    Button& second = other.AddComponent<Button>();
    second.disabledSprite = "ui/grey";
    second.SetInteractable(false);
    second.SetInteractable(true);
    EXPECT_EQ(other.GetComponent<Image>()->sprite, "ui/blue");
}

}  // namespace
}  // namespace korvane
