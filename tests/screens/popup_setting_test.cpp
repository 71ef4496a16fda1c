/*
 * Taps the buttons of the settings popup and checks their icons, the music volume and the flags in
 * MainModel. The fixture opens the popup with music, sound and vibration on, so both tests start
 * from the same state. A tap changes icon and volume at once, but the flags follow when the popup
 * closes, so the tests close it and step time before they read them.
 */
#include "screens/popup_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "data/main_model.h"
#include "engine/ui/image.h"
#include "popup_scene.h"

namespace korvane::testing {
namespace {

const std::string kSetting = std::string("Canvas/Popups/Setting/content");

class PopupSettingTest : public PopupScene {
protected:
    void SetUp() override {
        PopupScene::SetUp();
        MainModel::musicState = MainModel::soundState = MainModel::vibraState = 1;
        Build();
        MainController::OpenPopup(PopupType::Setting);
        driver_.StepSeconds(0.5);
    }
    // A failed assertion here returns from this helper alone, so the calling test still runs on
    // after a tap that did not land.
    void Tap(const std::string& button) {
        const DriverResult tapped = driver_.Tap(kSetting + "/" + button);
        ASSERT_TRUE(tapped.ok) << tapped.why;
    }
    std::string Icon(const std::string& button) const { return Part<Image>(kSetting + "/" + button + "/icon")->sprite; }
    // Gives the volume of the first music, or -1 when there is none, so an empty list cannot pass
    // for muted music.
    float MusicVolume() const {
        for (const AudioManager::Sound& music : AudioManager::Instance().musics) return music.source.Volume();
        return -1.0f;
    }
};

TEST_F(PopupSettingTest, SwitchesActAtOnceAndAreKeptWhenThePopupCloses) {
    EXPECT_EQ(Icon("btnMusic"), "icons/music-on");
    Tap("btnMusic");
    EXPECT_EQ(Icon("btnMusic"), "icons/music-off");
    EXPECT_EQ(MusicVolume(), 0.0f) << "music is muted at once";
    EXPECT_EQ(MainModel::musicState, 1) << "the profile changes when the popup closes";
    Tap("btnVibra");
    EXPECT_EQ(Icon("btnVibra"), "icons/vibration-off");
    {
        // The scene's minimum level is Warning, so it is lowered to Info around this tap to let
        // the vibrate line through.
        LogCapture log;
        Log::SetMinimumLevel(LogLevel::Info);
        Tap("btnVibra");
        EXPECT_TRUE(log.Contains("vibrate")) << "turning vibration on buzzes once";
        Log::SetMinimumLevel(LogLevel::Warning);
    }
    Tap("btnClose");
    driver_.StepSeconds(0.5);
    // Music was tapped once, sound not at all and vibration twice, so music alone ends up off.
    EXPECT_EQ(MainModel::musicState, 0);
    EXPECT_EQ(MainModel::soundState, 1);
    EXPECT_EQ(MainModel::vibraState, 1);

    MainController::OpenPopup(PopupType::Setting);
    driver_.StepSeconds(0.5);
    EXPECT_EQ(Icon("btnMusic"), "icons/music-off") << "the popup shows what was kept";
    EXPECT_EQ(Icon("btnSound"), "icons/sound-on");
}

TEST_F(PopupSettingTest, MusicSwitchedOffStaysOffAtTheNextStart) {
    Tap("btnMusic");
    Tap("btnClose");
    driver_.StepSeconds(0.5);
    ASSERT_TRUE(MainModel::SaveGame());
    // The next run: the profile is read, then the audio follows it as the start-up does.
    MainModel::musicState = 1;
    // Music is turned back on in memory first, so the 0 and the silence checked below must come
    // from the loaded profile.
    AudioManager::Instance().TurnOnMusic();
    MainModel::LoadGame();
    AudioManager::Instance().HandleAudioData();
    EXPECT_EQ(MainModel::musicState, 0);
    EXPECT_EQ(MusicVolume(), 0.0f);
}

}  // namespace
}  // namespace korvane::testing
