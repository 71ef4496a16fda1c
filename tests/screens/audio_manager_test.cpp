/*
 * Drives AudioManager over a device that makes no sound but keeps voices, positions, volumes and
 * start counts, so playback can be checked as numbers. The fixture writes short silent clips and a
 * small table into a temporary directory, points a World's content at it and installs the device.
 * A manager builds its entries while it is being added to an object, so content and device have to
 * be in place before that. Tests then call the manager by name and read the outcome from the
 * device through an entry's voice id. The last test loads the game's real table in the same way.
 */
#include "screens/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/audio/null_audio.h"
#include "engine/content.h"
#include "engine/fixed_stepper.h"
#include "engine/log.h"
#include "engine/test_driver.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "temp_dir.h"

namespace korvane {
namespace {

// A silent 16-bit mono WAV of the given length.
void WriteSilence(const std::filesystem::path& file, double seconds) {
    // The directory is made first because an ofstream does not create missing parents.
    std::filesystem::create_directories(file.parent_path());
    // Frames are rounded, not truncated: 0.1 s gives 4410 frames, which is 8820 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 44100.0));
    // Writes the low byte first, as WAV requires, whatever the byte order of the host: 44100 is
    // 0xAC44 and goes out as 44 AC 00 00.
    auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data header make 36, plus two bytes per frame. For 4410 frames that is 8856.
    put(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    // The fmt chunk in order: its size, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The derived fields must agree with the others: 44100 frames of 2
    // bytes make 88200.
    for (const auto& [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}})
        put(out, value, bytes);
    out << "data";
    put(out, frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(out, 0, 2);
}

// The odd rows serve particular tests: "win" has a pitch other than 1, "shared" is in both lists
// and reuses the files of other rows, and "broken" names a file that SetUp does not write. The
// tests repeat these values as expected numbers, so a change here has to be made there too.
constexpr const char* kTable = R"({
  "sounds": [
    {"name": "click", "file": "audio/click", "volume": 0.8, "pitch": 1.0, "loop": false},
    {"name": "win", "file": "audio/win", "volume": 1.0, "pitch": 2.0, "loop": false},
    {"name": "shared", "file": "audio/click", "volume": 0.5, "pitch": 1.0, "loop": false},
    {"name": "broken", "file": "audio/not-there", "volume": 0.9, "pitch": 1.0, "loop": false}
  ],
  "musics": [
    {"name": "bg-home", "file": "audio/bg-home", "volume": 0.6, "pitch": 1.0, "loop": true},
    {"name": "bg-ingame", "file": "audio/bg-ingame", "volume": 0.4, "pitch": 1.0, "loop": true},
    {"name": "shared", "file": "audio/bg-home", "volume": 0.3, "pitch": 1.0, "loop": true}
  ]
})";

// gtest builds a new fixture for each test, but the installed device and MainModel's states are
// static and outlive it, so SetUp sets them afresh and TearDown takes the device out again.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteSilence(dir_ / "audio/click.wav", 0.1);
        WriteSilence(dir_ / "audio/win.wav", 2.0);
        WriteSilence(dir_ / "audio/bg-home.wav", 3.0);
        WriteSilence(dir_ / "audio/bg-ingame.wav", 3.0);
        // The temporary stream closes at the end of the statement, so the table is complete on
        // disk before a manager reads it. The audio directory exists by now because WriteSilence
        // made it.
        std::ofstream(dir_ / "audio/sounds.json") << kTable;
        world_.SetContent(&content_);
        AudioManager::UseDevice(&audio_);
        MainModel::musicState = 1;
        MainModel::soundState = 1;
    }
    // Runs before the fixture's members are destroyed, so AudioManager lets go of audio_ while it
    // still exists.
    void TearDown() override { AudioManager::UseDevice(nullptr); }

    // Loading happens inside AddComponent, so the capture has to cover that call. It ends on
    // return, and a test can then count log lines from zero with a capture of its own.
    AudioManager& Create(const std::string& name = "AudioManager") {
        LogCapture quiet;  // the broken entry logs its missing file
        return world_.CreateObject(name).AddComponent<AudioManager>();
    }
    // Returns a reference into the list, to the first entry of that name. A missing name throws,
    // which gtest reports as a failure of the test.
    static const AudioManager::Sound& Entry(const std::vector<AudioManager::Sound>& list, std::string_view name) {
        for (const auto& sound : list)
            if (sound.name == name) return sound;
        throw std::runtime_error("no entry " + std::string(name));
    }
    VoiceId SoundVoice(const AudioManager& manager, std::string_view name) const {
        return Entry(manager.sounds, name).source.Id();
    }
    VoiceId MusicVoice(const AudioManager& manager, std::string_view name) const {
        return Entry(manager.musics, name).source.Id();
    }
    // Asks the device about the entries of both lists, so a count of 1 also proves that no other
    // entry was started.
    int Playing(const AudioManager& manager) const {
        int playing = 0;
        for (const auto* list : {&manager.sounds, &manager.musics})
            for (const auto& sound : *list) playing += audio_.IsPlaying(sound.source.Id());
        return playing;
    }

    // Declaration order is dependency order: content_ is built from the path of dir_, and
    // destruction runs backwards, so the directory goes last.
    TempDir dir_{"audio-manager"};
    Content content_{dir_.Path()};
    NullAudio audio_;  // outlives the world, whose teardown releases the players
    World world_;
};

TEST_F(AudioManagerTest, LoadsTheTableAndMakesOnePlayerPerEntry) {
    // Create() would swallow the log line checked below, so the manager is added by hand under
    // this test's own capture.
    LogCapture log;
    AudioManager& manager = world_.CreateObject("AudioManager").AddComponent<AudioManager>();
    ASSERT_EQ(manager.sounds.size(), 4u);
    ASSERT_EQ(manager.musics.size(), 3u);
    // Four sounds and three musics: the broken entry and the two shared ones get a voice each as
    // well.
    EXPECT_EQ(audio_.VoiceCount(), 7);
    EXPECT_TRUE(log.Contains("not-there.wav")) << "a missing file is reported";

    // playSeconds is the clip length divided by the pitch: win is 2.0 s at pitch 2, hence 1.0. The
    // broken entry has nothing to play and gives 0.0, yet keeps the values of its table row.
    const struct {
        bool music;
        const char* name;
        const char* file;
        float volume;
        float pitch;
        bool loop;
        double playSeconds;
    } cases[] = {
        {false, "click", "audio/click", 0.8f, 1.0f, false, 0.1},
        {false, "win", "audio/win", 1.0f, 2.0f, false, 1.0},
        {false, "broken", "audio/not-there", 0.9f, 1.0f, false, 0.0},
        {true, "bg-home", "audio/bg-home", 0.6f, 1.0f, true, 3.0},
        {true, "bg-ingame", "audio/bg-ingame", 0.4f, 1.0f, true, 3.0},
    };
    for (const auto& c : cases) {
        const auto& entry = Entry(c.music ? manager.musics : manager.sounds, c.name);
        EXPECT_EQ(entry.file, c.file) << c.name;
        EXPECT_EQ(entry.volume, c.volume) << c.name;
        EXPECT_EQ(entry.pitch, c.pitch) << c.name;
        EXPECT_EQ(entry.loop, c.loop) << c.name;
        // The volume is checked in two places because they part when muted: the entry keeps the
        // table's value, while the voice holds what is heard.
        EXPECT_EQ(audio_.Volume(entry.source.Id()), c.volume) << c.name;
        EXPECT_NEAR(audio_.PlaySeconds(entry.source.Id()), c.playSeconds, 1e-6) << c.name << ": clip at its pitch";
    }
    EXPECT_EQ(Entry(manager.sounds, "shared").clip, Entry(manager.sounds, "click").clip) << "a file is loaded once";
}

TEST_F(AudioManagerTest, MusicOffAtStartPlaysSilentlyAndTurningItOnNeedsNoRestart) {
    MainModel::musicState = 0;
    AudioManager& manager = Create();
    // HandleAudioData carries the MainModel states over to the voices, so it has to follow each
    // change of them.
    manager.HandleAudioData();
    manager.Play(GameConstant::AUDIO_BG_HOME);
    const VoiceId home = MusicVoice(manager, "bg-home");
    EXPECT_TRUE(manager.IsPlaying("bg-home")) << "muted music still plays";
    EXPECT_EQ(audio_.Volume(home), 0.0f);
    EXPECT_EQ(audio_.Volume(SoundVoice(manager, "click")), 0.8f) << "sounds keep their volume";

    world_.Step(0.5f);
    MainModel::musicState = 1;
    manager.HandleAudioData();
    EXPECT_TRUE(manager.IsPlaying("bg-home"));
    EXPECT_EQ(audio_.Volume(home), 0.6f) << "back to the table's volume";
    // A start count of 1 together with a position of 0.5 s rules out both a restart and a pause
    // during the muted half second.
    EXPECT_EQ(audio_.StartCount(home), 1) << "not restarted";
    EXPECT_NEAR(audio_.Position(home), 0.5, 1e-4) << "it went on from where it was";
}

TEST_F(AudioManagerTest, SettingsMuteAndRestoreEachListOnItsOwn) {
    AudioManager& manager = Create();
    // The cases run on one manager, so each starts from what the previous one left: the fifth has
    // to undo the {0, 0} before it.
    const struct {
        int sound;
        int music;
    } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}, {1, 1}, {2, 2}};  // anything but 1 is off
    for (const auto& c : cases) {
        MainModel::soundState = c.sound;
        MainModel::musicState = c.music;
        manager.HandleAudioData();
        for (const auto& sound : manager.sounds)
            EXPECT_EQ(audio_.Volume(sound.source.Id()), c.sound == 1 ? sound.volume : 0.0f) << sound.name;
        for (const auto& music : manager.musics)
            EXPECT_EQ(audio_.Volume(music.source.Id()), c.music == 1 ? music.volume : 0.0f) << music.name;
    }
}

TEST_F(AudioManagerTest, MutingKeepsEverythingPlaying) {
    AudioManager& manager = Create();
    manager.Play("click");
    manager.Play("bg-ingame");
    manager.MuteSound();
    manager.MuteMusic();
    // No step has run, so the 0.1 s click cannot have ended by itself; only muting could have
    // stopped it.
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(manager, "click")));
    EXPECT_TRUE(manager.IsPlaying("bg-ingame"));
    manager.TurnOnSound();
    manager.TurnOnMusic();
    EXPECT_EQ(audio_.Volume(SoundVoice(manager, "click")), 0.8f);
    EXPECT_EQ(audio_.Volume(MusicVoice(manager, "bg-ingame")), 0.4f);
}

TEST_F(AudioManagerTest, PlayingASoundAgainRestartsItsOnePlayer) {
    AudioManager& manager = Create();
    const VoiceId click = SoundVoice(manager, "click");
    manager.Play("click");
    // Half of the 0.1 s clip, so the click is still playing when it is asked for again.
    world_.Step(0.05f);
    EXPECT_NEAR(audio_.Position(click), 0.05, 1e-4);
    manager.Play("click");
    EXPECT_EQ(audio_.StartCount(click), 2);
    EXPECT_EQ(audio_.Position(click), 0.0) << "from the start";
    EXPECT_EQ(audio_.VoiceCount(), 7) << "no player is added per play";
    EXPECT_EQ(Playing(manager), 1);
}

TEST_F(AudioManagerTest, EveryButtonClickPlaysClickBeforeItsOwnAction) {
    AudioManager& manager = Create();
    const VoiceId click = SoundVoice(manager, "click");
    GameObject& object = world_.CreateObject("btnPlay");
    Button& button = object.AddComponent<Button>();
    Subscriptions subscriptions;
    // -1 cannot be a start count, so an action that did not run is told apart from one that ran
    // before the sound, which would leave 0.
    int startsWhenActing = -1;
    // The count is recorded while the action runs, since after the tap it would be 1 in either
    // order.
    button.onClick.Subscribe(subscriptions, [&] { startsWhenActing = audio_.StartCount(click); });
    TestDriver driver(world_);
    ASSERT_TRUE(driver.Tap("btnPlay").ok);
    EXPECT_EQ(startsWhenActing, 1);
    button.SetInteractable(false);
    driver.Tap("btnPlay");
    EXPECT_EQ(audio_.StartCount(click), 1) << "a disabled button is silent";
}

TEST_F(AudioManagerTest, SoundsEndOnTheirOwnAndMusicLoopsAsTheWorldSteps) {
    AudioManager& manager = Create();
    manager.Play("click");
    manager.Play("win");  // 2 s at pitch 2
    manager.Play("bg-home");
    world_.SetTimeScale(0.0f);  // paused game: sound still runs in real time
    // 30 steps are 0.5 s: past the end of click, but only halfway through win, whose 2 s take 1 s
    // at pitch 2.
    for (int i = 0; i < 30; ++i) world_.Step(FixedStepper::kStepSeconds);
    EXPECT_FALSE(audio_.IsPlaying(SoundVoice(manager, "click"))) << "0.1 s clip over after 0.5 s";
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(manager, "win")));
    // 240 more steps bring the total to 270, or 4.5 s. That is one and a half rounds of the 3 s
    // music, so without looping it would have ended.
    for (int i = 0; i < 240; ++i) world_.Step(FixedStepper::kStepSeconds);
    EXPECT_FALSE(audio_.IsPlaying(SoundVoice(manager, "win"))) << "1 s at pitch 2 is over after 4.5 s";
    EXPECT_TRUE(manager.IsPlaying("bg-home")) << "a 3 s loop goes on";
}

TEST_F(AudioManagerTest, IsPlayingAsksOnlyTheMusicsAndWarnsOtherwise) {
    AudioManager& manager = Create();
    manager.Play("click");
    ASSERT_TRUE(audio_.IsPlaying(SoundVoice(manager, "click")));
    // Started here so that LineCount covers the two IsPlaying calls and nothing before them.
    LogCapture log;
    EXPECT_FALSE(manager.IsPlaying("click"));
    EXPECT_TRUE(log.Contains("Music click not found"));
    EXPECT_FALSE(manager.IsPlaying("bg-home"));
    EXPECT_EQ(log.LineCount(), 1) << "a known music that is silent is no warning";
}

TEST_F(AudioManagerTest, AnUnknownNameIsLoggedAndNothingPlays) {
    AudioManager& manager = Create();
    LogCapture log;
    manager.Play("no-such-sound");
    EXPECT_TRUE(log.Contains("==========AudioManager: Audio name not found"));
    EXPECT_EQ(Playing(manager), 0);
    // Something has to be playing, or the check that Stop left it alone would prove nothing.
    manager.Play("bg-home");
    manager.Stop("no-such-sound");
    EXPECT_EQ(Playing(manager), 1) << "stopping an unknown name stops nothing";
}

TEST_F(AudioManagerTest, ANameInBothListsIsTheSound) {
    AudioManager& manager = Create();
    manager.Play("shared");
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(manager, "shared")));
    EXPECT_FALSE(audio_.IsPlaying(MusicVoice(manager, "shared")));
    EXPECT_FALSE(manager.IsPlaying("shared")) << "IsPlaying asks the music of that name";
    // Play by name reaches the sound, so the music of the same name has to be started through the
    // device. With both running, Stop shows which of them it picks.
    audio_.Play(MusicVoice(manager, "shared"));
    manager.Stop("shared");
    EXPECT_FALSE(audio_.IsPlaying(SoundVoice(manager, "shared")));
    EXPECT_TRUE(audio_.IsPlaying(MusicVoice(manager, "shared"))) << "stop finds the sound first too";
}

TEST_F(AudioManagerTest, StopMusicLeavesSoundsPlayingAndStopAllStopsEverything) {
    AudioManager& manager = Create();
    for (const char* name : {"click", "win", "bg-home", "bg-ingame"}) manager.Play(name);
    manager.StopMusic();
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(manager, "click")));
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(manager, "win")));
    EXPECT_FALSE(manager.IsPlaying("bg-home"));
    EXPECT_FALSE(manager.IsPlaying("bg-ingame"));
    // Started again so that StopAll has entries of both lists to stop.
    manager.Play("bg-home");
    manager.StopAll();
    EXPECT_EQ(Playing(manager), 0);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfWithoutPlayers) {
    AudioManager& first = Create("First");
    AudioManager& second = Create("Second");
    EXPECT_TRUE(second.Object().IsDestroyed());
    EXPECT_TRUE(second.sounds.empty()) << "the duplicate stops before loading";
    EXPECT_EQ(audio_.VoiceCount(), 7);
    // The step removes objects marked as destroyed, so the reference second must not be used from
    // here on.
    world_.Step(FixedStepper::kStepSeconds);
    EXPECT_EQ(&AudioManager::Instance(), &first);
    EXPECT_EQ(world_.Find("Second"), nullptr);
    first.Play("click");
    EXPECT_TRUE(audio_.IsPlaying(SoundVoice(first, "click")));
}

TEST_F(AudioManagerTest, DestroyingTheManagerGivesItsPlayersBack) {
    AudioManager& manager = Create();
    manager.Play("bg-home");
    manager.Object().Destroy();
    // Destroy only marks the object; a step lets the removal finish before voices and instance are
    // checked.
    world_.Step(FixedStepper::kStepSeconds);
    EXPECT_EQ(audio_.VoiceCount(), 0);
    EXPECT_EQ(AudioManager::InstanceIfExists(), nullptr);
}

TEST_F(AudioManagerTest, WithoutADeviceItPlaysThroughASilentOne) {
    // Undoes what SetUp installed, and does so before the manager is created, so that no voices
    // are made on audio_.
    AudioManager::UseDevice(nullptr);
    AudioManager& manager = Create();
    EXPECT_EQ(audio_.VoiceCount(), 0);
    manager.Play("bg-home");
    EXPECT_TRUE(manager.IsPlaying("bg-home")) << "the shared silent device keeps state as well";
    // That device is shared, so nothing is left playing on it.
    manager.StopAll();
}

TEST_F(AudioManagerTest, AMissingTableIsLoggedAndLeavesNoSounds) {
    // SetUp wrote the table, so it has to go before the manager is created and looks for it.
    std::filesystem::remove(dir_ / "audio/sounds.json");
    LogCapture log;
    AudioManager& manager = world_.CreateObject("AudioManager").AddComponent<AudioManager>();
    EXPECT_TRUE(manager.sounds.empty());
    EXPECT_TRUE(manager.musics.empty());
    EXPECT_TRUE(log.Contains("sounds.json"));
    // With empty lists the lookup ends in the same log line as an unknown name.
    manager.Play("click");
    EXPECT_TRUE(log.Contains("Audio name not found"));
}

// The game's own table, over the sounds the build synthesized.
TEST(AudioTableTest, EveryGameSoundIsInTheTableWithAGeneratedFile) {
    // Without the fixture the test orders the lifetimes itself: the inner scope destroys the world
    // and its manager first, then the device is taken out, and content and audio go last.
    NullAudio audio;
    AudioManager::UseDevice(&audio);
    Content content(KORVANE_BUILD_CONTENT_DIR);
    {
        World world;
        world.SetContent(&content);
        LogCapture log;
        AudioManager& manager = world.CreateObject("AudioManager").AddComponent<AudioManager>();
        // Missing files are logged, so an empty log already says that the table and its clips were
        // found.
        EXPECT_EQ(log.LineCount(), 0) << log.Text();
        // 3 musics and 24 sounds. A row added to the game's table has to be added here as well, or
        // the totals compared at the end differ.
        const struct {
            std::string_view name;
            bool music;
        } cases[] = {
            {GameConstant::AUDIO_BG_HOME, true},       {GameConstant::AUDIO_BG_INGAME_PREPARE, true},
            {GameConstant::AUDIO_BG_INGAME, true},     {GameConstant::AUDIO_CLICK, false},
            {GameConstant::AUDIO_WIN, false},          {GameConstant::AUDIO_LOSE, false},
            {GameConstant::AUDIO_UI_BONUS, false},     {GameConstant::AUDIO_SPIN, false},
            {GameConstant::AUDIO_MERGE_TROOP, false},  {GameConstant::AUDIO_CONFFETTI, false},
            {GameConstant::AUDIO_SKILL_INTRO, false},  {"sfx-sword-hit", false},
            {"sfx-arrow-shot", false},                 {"sfx-arrow-hit", false},
            {"sfx-blast", false},                      {"sfx-thunder", false},
            {"sfx-shotgun", false},                    {"sfx-death", false},
            {"sfx-key-pickup", false},                 {"sfx-spear", false},
            {"sfx-ground-break", false},               {"sfx-stun", false},
            {"sfx-club", false},                       {"sfx-cast", false},
            {"sfx-bomb-fuse", false},                  {"sfx-ninja-jump", false},
            {"sfx-chest-open", false},
        };
        for (const auto& c : cases) {
            const auto& list = c.music ? manager.musics : manager.sounds;
            const auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.name == c.name; });
            ASSERT_NE(it, list.end()) << c.name;
            // The file follows from the name: the row sfx-blast has to point to audio/sfx-blast.
            EXPECT_EQ(it->file, "audio/" + std::string(c.name));
            EXPECT_EQ(it->loop, c.music) << c.name << ": musics loop, sounds do not";
            EXPECT_GT(audio.ClipSeconds(it->clip), 0.0) << c.name;
            EXPECT_GT(it->volume, 0.0f);
            EXPECT_LE(it->volume, 1.0f);
        }
        // With each listed name found above, equal totals mean that the table has no further rows.
        EXPECT_EQ(manager.sounds.size() + manager.musics.size(), std::size(cases)) << "nothing unexpected";
    }
    AudioManager::UseDevice(nullptr);
}

}  // namespace
}  // namespace korvane
