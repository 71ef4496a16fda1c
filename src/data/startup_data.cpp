#include "data/startup_data.h"

#include "data/main_model.h"
#include "data/unit_rarity_data.h"

namespace korvane {
namespace {

// Load only narrows once the remote values have come; before that the lists stay whole.
void ResetRarityLists() {
    UnitRarityData::Init();
    UnitRarityData::Load();
}

}  // namespace

void LoadStartupData(const Content& content) {
    MainModel::levelConfig.Load(content);
    MainModel::LoadUnitConfig(content);
    MainModel::LoadGame();
    ResetRarityLists();
    MainModel::LoadChestConfig(content);
    MainModel::LoadMissionConfig(content);
}

void LoadSimulatorData(const Content& content) {
    if (MainModel::levelConfig.Count() == 0) MainModel::levelConfig.Load(content);
    MainModel::LoadUnitConfig(content);
    MainModel::LoadGame();
    ResetRarityLists();
}

}  // namespace korvane
