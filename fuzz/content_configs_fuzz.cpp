// The content record files: a unit config, the chests, the missions and pass tracks, the
// sprite sets, the sound table and an atlas (over a small picture of its own). The first
// byte picks the file the rest becomes in a copy of the shipped configs; its loader reads
// it and the game's lookups use what was read.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/chest_config.h"
#include "data/main_model.h"
#include "data/mission_config.h"
#include "data/sprite_sets.h"
#include "data/startup_data.h"
#include "data/unit_rarity_data.h"
#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/null_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/surface_ptr.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "fuzz_support.h"

using namespace korvane;

namespace {

namespace fs = std::filesystem;

// The order is a contract with the entry point, which picks the loader by index: 0 units, 1
// chests, 2 to 5 missions and rewards, 6 to 11 sprite sets, 12 sounds, 13 the atlas. A file added
// in the middle shifts these ranges.
constexpr std::array<const char*, 14> kFiles = {
    "config-unit/archer",
    "config-chest",
    "config-mission-daily",
    "config-mission-weekly",
    "config-reward-mission-free",
    "config-reward-mission-premium",
    "sprite-sets/button-sprite-source",
    "sprite-sets/feature-icon-source",
    "sprite-sets/mission-bg-source",
    "sprite-sets/unit-level-icon-source",
    "sprite-sets/unit-image-data",
    "sprite-sets/reward-icon-source",
    "audio/sounds",
    "atlas/fuzz",
};

// A copy of the shipped record files, made once; each input changes one file and puts it back.
class ConfigCopy {
public:
    // The process id keeps fuzzers that run side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id left behind.
    ConfigCopy() : root_(fs::temp_directory_path() / ("korvane-fuzz-configs-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* folder : {"config-unit", "sprite-sets", "audio"})
            fs::copy(fuzz::ShippedContentDir() / folder, root_ / folder, fs::copy_options::recursive);
        fs::create_directories(root_ / "atlas");
        const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        std::string why;
        WritePng(*picture, root_ / "atlas" / "fuzz.png", PngCompression::Fast, why);
        // One sprite covers the whole 8 by 8 picture. This file has to exist before the loop
        // below, which would otherwise look for it in the shipped content.
        Write("atlas/fuzz", R"({"image": "fuzz.png", "sprites": {"a": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
        // The folders copied above and the atlas are already there, so this adds just the five
        // chest, mission and reward files from the top level.
        for (const char* file : kFiles)
            if (!fs::exists(Path(file))) fs::copy_file(fuzz::ShippedContentDir() / (std::string(file) + ".json"), Path(file));
        content_ = std::make_unique<Content>(root_);
    }
    ~ConfigCopy() { fs::remove_all(root_); }

    // The pointer is const here but not the Content behind it, so the const copy still hands out
    // the mutable reference that UseSounds needs.
    Content& Get() const { return *content_; }
    fs::path Path(std::string_view file) const { return root_ / (std::string(file) + ".json"); }
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before a loader opens the file.
    void Write(std::string_view file, std::string_view text) const {
        std::ofstream(Path(file), std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::string Read(std::string_view file) const {
        std::ifstream in(Path(file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path root_;
    std::unique_ptr<Content> content_;
};

// The startup data loads once, right after the copy is made and before an input has replaced a
// file, so it is read from the shipped texts.
const ConfigCopy& Copy() {
    static const ConfigCopy copy;
    static const bool loaded = [] {
        LoadStartupData(copy.Get());
        return true;
    }();
    (void)loaded;
    return copy;
}

// Generate gets true, false here and false, true in UseChests, so both mixes of its flags run.
void UseRewards(const std::vector<RewardMissionConfig>& rewards) {
    for (RewardMissionConfig reward : rewards) {
        reward.type();
        if (reward.randomTroop) reward.randomTroop->Generate(true, false);
        reward.unitLevel();
    }
}

void UseUnits() {
    // Asks one level below and one above the usual numbering: with 3 infos the names run from -0
    // to -4. Names that are not found are skipped.
    for (const auto& [name, config] : MainModel::unitSystem.Configs())
        for (int level = 0; level <= static_cast<int>(config.unitInfos.size()) + 1; ++level)
            if (const UnitGroupInfo* info = MainModel::unitSystem.TryFind(name + "-" + std::to_string(level)))
                info->ToString();
    UnitRarityData::Init();
}

void UseChests() {
    for (ChestConfig chest : MainModel::listChestConfig.chestConfigs) {
        chest.bestReward.type();
        if (chest.bestReward.randomTroop) chest.bestReward.randomTroop->Generate(false, true);
        chest.bestReward.unitLevel();
        // Common rewards are kept as plain text, so each is parsed here, which puts the input's
        // own strings through the reward parser.
        for (const std::string& text : chest.commonRewards) RewardConfig::ParseString(text).type();
    }
}

void UseSpriteSets(const Content& content) {
    const UnitImageData images = UnitImageData::Load(content);
    const UnitLevelIconSource levelIcons = UnitLevelIconSource::Load(content);
    // The range is fixed and does not follow the file, so the lookups also get a negative level
    // and levels the input may have no entry for.
    for (int level = -1; level <= 12; ++level) {
        images.LevelIcon(level);
        images.Avatar(UnitClass::Viking, level);
        levelIcons.Icon(level);
    }
    for (int i = 0; i <= 5; ++i) {
        images.TypeIcon(static_cast<UnitType>(i));
        images.Bg(static_cast<Rarity>(i));
        images.BigBg(static_cast<Rarity>(i));
    }
    // For these four sets the load is the whole test and the result is dropped.
    ButtonSpriteSource::Load(content);
    FeatureIconSource::Load(content);
    MissionBgSource::Load(content);
    RewardIconSource::Load(content);
}

// The sound table as the audio manager reads it at start, every sound played once.
void UseSounds(Content& content) {
    World world;
    world.SetContent(&content);
    AudioManager& audio = AudioManager::Instance();
    for (const auto* list : {&audio.sounds, &audio.musics})
        for (const auto& sound : *list) audio.Play(sound.name);
    for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60.0f);
}

// The atlas as the assets read it, then its pictures drawn as plain, sliced and world
// sprites.
void UseAtlas(const Content& content) {
    // The assets are built on the renderer, so it is declared first and outlives them.
    NullRenderer renderer;
    Assets assets(renderer, content);
    if (!assets.LoadAtlas("atlas/fuzz")) return;
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The file is read a second time as plain JSON to learn the sprite names, which the input
    // chooses.
    const auto json = content.ReadJson("atlas/fuzz");
    const auto sprites = json && json->is_object() ? json->find("sprites") : json->end();
    if (json && sprites != json->end() && sprites->is_object()) {
        int shown = 0;
        for (const auto& [name, fields] : sprites->items()) {
            // Shows eight sprites at most, so an atlas with thousands of entries does not slow the
            // run.
            if (++shown > 8) break;
            GameObject& picture = canvas.CreateChild(name);
            picture.AddComponent<RectTransform>().sizeDelta = {120.0f, 40.0f};
            picture.AddComponent<Image>("fuzz/" + name).SetNativeSize();
            // The same sprite is also placed in the world, outside the canvas, so one draw covers
            // both kinds.
            world.CreateObject(name).AddComponent<SpriteRenderer>().sprite = "fuzz/" + name;
        }
    }
    RenderSystem().Draw(world, renderer, assets, Color::Black());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const ConfigCopy& copy = Copy();
    // A first byte of 20 gives 20 % 14 = 6, the button sprites. An input of one byte leaves the
    // picked file empty.
    const std::size_t pick = data[0] % kFiles.size();
    const char* file = kFiles[pick];
    // Kept so that the write at the end can put the file back. A return added in between would
    // leave this input's text in place for the inputs that follow.
    const std::string original = copy.Read(file);
    copy.Write(file, fuzz::AsText(data + 1, size - 1));
    const Content& content = copy.Get();
    if (pick == 0) {
        MainModel::LoadUnitConfig(content);
        UseUnits();
    } else if (pick == 1) {
        MainModel::LoadChestConfig(content);
        UseChests();
    } else if (pick <= 5) {
        // One call serves all four files of this range, so the daily, weekly, free and premium
        // lists are all walked whichever of them changed.
        MainModel::LoadMissionConfig(content);
        for (const auto* list : {&MainModel::listMissionDailyConfig, &MainModel::listMissionWeeklyConfig})
            for (const MissionConfig& mission : list->listMission) (void)mission.quantity;
        UseRewards(MainModel::listMissionRewardFreeConfig.listRewardMission);
        UseRewards(MainModel::listMissionRewardPremiumConfig.listRewardMission);
    } else if (pick <= 11) {
        UseSpriteSets(content);
    } else if (pick == 12) {
        UseSounds(copy.Get());
    } else {
        UseAtlas(content);
    }
    copy.Write(file, original);
    return 0;
}
