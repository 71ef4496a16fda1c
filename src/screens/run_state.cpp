/*
 * Clears static state that outlives a scene, and starts a new player on top of that. The scene
 * load comes last, after the profile is read and the state cleared.
 */
#include "screens/run_state.h"

#include <string>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "economy/count_time_spin.h"
#include "economy/popup_flash_troop.h"
#include "economy/popup_mystery_chest.h"
#include "economy/popup_spin.h"
#include "engine/world.h"
#include "screens/popup_manager.h"

namespace korvane {

void ResetRunState() {
    CountTimeSpin::ForgetRunning();
    PopupSpin::ResetRunState();
    PopupFlashTroop::ResetRunState();
    PopupMysteryChest::isShowFirstTime = true;
    MainController::unitUnlockQueue.clear();
    // The data may hold a bare pointer to a troop record, so it must not outlast the run.
    PopupManager::popupData.reset();
}

void StartNewPlayer(World& world) {
    MainModel::LoadGame();
    ResetRunState();
    world.LoadScene(std::string(GameConstant::SCENE_LOADING));
}

}  // namespace korvane
