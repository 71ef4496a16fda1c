/*
 * Ties the names used in content to code: clip property names to setters, component names to C++
 * types, and scene names to builders that instantiate templates. WireScenes does all of it in one
 * pass, with the engine and battle types first, then the screen components, then the scenes. A
 * scene builder only holds template paths and looks them up in the world it is given when it is
 * called, so the names a template uses have to be registered before its scene is built.
 */
#include "app/scene_wiring.h"

#include <string>
#include <vector>

#include "army/item_unit_info.h"
#include "army/camp.h"
#include "army/main_scene.h"
#include "army/main_ui.h"
#include "army/slot_unit.h"
#include "army/popup_barrack.h"
#include "army/popup_recruit_camp.h"
#include "army/recruit_result.h"
#include "army/unit_pack.h"
#include "battle/battle_types.h"
#include "battle/simulator.h"
#include "data/game_constant.h"
#include "economy/black_market.h"
#include "economy/count_time_spin.h"
#include "economy/item_chest.h"
#include "economy/item_daily_reward.h"
#include "economy/item_mission.h"
#include "economy/item_mission_reward.h"
#include "economy/item_mission_special.h"
#include "economy/item_offer.h"
#include "economy/item_reward.h"
#include "economy/item_shop_money.h"
#include "economy/item_spin.h"
#include "economy/level_mission_progress_bar.h"
#include "economy/money_manager.h"
#include "economy/page_mission.h"
#include "economy/page_mission_reward.h"
#include "economy/page_shop.h"
#include "economy/popup_daily_reward.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mission.h"
#include "economy/popup_mystery_chest.h"
#include "economy/popup_shop.h"
#include "economy/popup_spin.h"
#include "economy/popup_treasure.h"
#include "economy/popup_vip_reward.h"
#include "economy/special_chest.h"
#include "engine/audio/audio_types.h"
#include "engine/clip_player.h"
#include "engine/physics/physics_types.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/canvas_group.h"
#include "engine/skeleton/skeleton_types.h"
#include "engine/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "engine/world.h"
#include "screens/cheat_test_game.h"
#include "screens/loading_scene.h"
#include "screens/loading_screen.h"
#include "screens/message_manager.h"
#include "screens/popup_cheat.h"
#include "screens/popup_congratulation.h"
#include "screens/popup_level_info.h"
#include "screens/popup_manager.h"
#include "screens/popup_setting.h"
#include "screens/popup_unlock_new_feature.h"
#include "screens/popup_unlock_new_unit.h"
#include "screens/tutorial.h"

namespace korvane {
namespace {

// Clip properties of screen objects: opacity through a canvas group and the anchored
// position of the layout rectangle.
void RegisterClipProperties() {
    // The canvas group is added the first time a clip drives the opacity, so content need not
    // declare one on each object that fades. Later calls find that group and only set its alpha.
    ClipPlayer::RegisterProperty("alpha", [](GameObject& o, float v) {
        CanvasGroup* group = o.GetComponent<CanvasGroup>();
        if (!group) group = &o.AddComponent<CanvasGroup>();
        group->alpha = v;
    });
    // An object without a layout rectangle is left alone, because there is no anchored position to
    // write. Nothing is added here, unlike for the opacity.
    ClipPlayer::RegisterProperty("anchorX", [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.x = v;
    });
    // Each axis is a property of its own, so a clip that moves an object vertically leaves its x
    // as the layout or another clip set it.
    ClipPlayer::RegisterProperty("anchorY", [](GameObject& o, float v) {
        if (auto* rect = o.GetComponent<RectTransform>()) rect->anchoredPosition.y = v;
    });
}

// A scene is object trees in content, each a root: "scenes/<name>", then the run-long
// pieces the scene brings along in case the run starts there (they keep the first copy).
SceneBuilder FromTemplates(std::vector<std::string> paths) {
    // The list is moved into the closure because the builder runs after this function has
    // returned; a reference to the parameter would dangle. The paths are instantiated in list
    // order, which puts the scene's own tree ahead of the pieces it brings along. A missing
    // template is logged and skipped, so the rest of the scene is still built.
    return [paths = std::move(paths)](World& world) {
        for (const std::string& path : paths)
            if (!world.GetTemplates().Instantiate(path, nullptr))
                Log::Error(std::string(LogMarker::Dev) + " the scene template " + path + " is missing");
    };
}

}  // namespace

// Needs to run before the first scene is built, since both the scene names and the component names
// come from here. A new component that content should name needs a line here as well as its header
// above, and a new scene needs a RegisterScene call at the end.
void WireScenes(World& world) {
    RegisterUiTypes();
    RegisterSkeletonTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterBattleTypes();
    RegisterClipProperties();
    // The string is the name content uses and the template argument is the type behind it. The two
    // are written separately, so renaming a class does not rename it in content; changing the
    // string does break templates that still use the old one.
    Templates::RegisterType<ClipPlayer>("ClipPlayer");
    Templates::RegisterType<LoadingScene>("LoadingScene");
    Templates::RegisterType<LoadingScreen>("LoadingScreen");
    Templates::RegisterType<PopupManager>("PopupManager");
    Templates::RegisterType<PopupSetting>("PopupSetting");
    Templates::RegisterType<PopupCheat>("PopupCheat");
    Templates::RegisterType<CheatTestGame>("CheatTestGame");
    Templates::RegisterType<PopupLevelInfo>("PopupLevelInfo");
    Templates::RegisterType<PopupUnlockNewFeature>("PopupUnlockNewFeature");
    Templates::RegisterType<PopupUnlockNewUnit>("PopupUnlockNewUnit");
    Templates::RegisterType<PopupCongratulation>("PopupCongratulation");
    Templates::RegisterType<ItemReward>("ItemReward");
    Templates::RegisterType<PopupDailyReward>("PopupDailyReward");
    Templates::RegisterType<ItemDailyReward>("ItemDailyReward");
    Templates::RegisterType<PopupSpin>("PopupSpin");
    Templates::RegisterType<ItemSpin>("ItemSpin");
    Templates::RegisterType<CountTimeSpin>("CountTimeSpin");
    Templates::RegisterType<PopupMission>("PopupMission");
    Templates::RegisterType<PageMission>("PageMission");
    Templates::RegisterType<ItemMission>("ItemMission");
    Templates::RegisterType<ItemMissionSpecial>("ItemMissionSpecial");
    Templates::RegisterType<PageMissionReward>("PageMissionReward");
    Templates::RegisterType<ItemMissionReward>("ItemMissionReward");
    Templates::RegisterType<LevelMissionProgressBar>("LevelMissionProgressBar");
    Templates::RegisterType<PopupTreasure>("PopupTreasure");
    Templates::RegisterType<ItemChest>("ItemChest");
    Templates::RegisterType<PopupMysteryChest>("PopupMysteryChest");
    Templates::RegisterType<PopupFlashTroop>("PopupFlashTroop");
    Templates::RegisterType<PopupVIPReward>("PopupVIPReward");
    Templates::RegisterType<PopupShop>("PopupShop");
    Templates::RegisterType<BlackMarket>("BlackMarket");
    Templates::RegisterType<ItemOffer>("ItemOffer");
    Templates::RegisterType<PageShop>("PageShop");
    // The coin and gem items are two separate types with names of their own, so content chooses
    // between them by name and not by a field.
    Templates::RegisterType<ItemShopCoin>("ItemShopCoin");
    Templates::RegisterType<ItemShopGem>("ItemShopGem");
    Templates::RegisterType<SpecialChest>("SpecialChest");
    Templates::RegisterType<PopupRecruitCamp>("PopupRecruitCamp");
    Templates::RegisterType<UnitPack>("UnitPack");
    Templates::RegisterType<RecruitResult>("RecruitResult");
    Templates::RegisterType<PopupBarrack>("PopupBarrack");
    Templates::RegisterType<ItemUnitInfo>("ItemUnitInfo");
    Templates::RegisterType<MessageManager>("MessageManager");
    Templates::RegisterType<MoneyManager>("MoneyManager");
    Templates::RegisterType<MainScene>("MainScene");
    Templates::RegisterType<Camp>("Camp");
    Templates::RegisterType<SlotUnit>("SlotUnit");
    Templates::RegisterType<MainUI>("MainUI");
    Templates::RegisterType<Tutorial>("Tutorial");

    // The pieces shared by the home and game scenes are listed once so that both name the same
    // templates. The strings are copied into each builder, so this local list may go away when the
    // function returns.
    const std::vector<std::string> hud = {"hud/money-boxes", "hud/message-box"};
    world.RegisterScene(std::string(GameConstant::SCENE_LOADING), FromTemplates({"scenes/loading"}));
    // Home expands to three root trees in this order: the scene itself, the money boxes and the
    // message box. The game scene follows the same pattern, which lets a run start in either one
    // and still have both boxes.
    world.RegisterScene(std::string(GameConstant::SCENE_HOME), FromTemplates({"scenes/home", hud[0], hud[1]}));
    world.RegisterScene(std::string(GameConstant::SCENE_GAME), FromTemplates({"scenes/ingame", hud[0], hud[1]}));
    // The gallery and the simulator, like the loading scene, consist of a single tree and bring no
    // money or message box. Code reached from them cannot count on those pieces having been
    // created by the scene.
    world.RegisterScene("Gallery", FromTemplates({"scenes/gallery"}));
    world.RegisterScene(Simulator::kSceneName, FromTemplates({"scenes/simulator"}));
}

}  // namespace korvane
