#include "data/startup_data.h"

#include "data/main_model.h"
#include "data/unit_rarity_data.h"

namespace korvane {

void LoadStartupData(const Content& content) {
    MainModel::levelConfig.Load(content);
    MainModel::LoadUnitConfig(content);
    MainModel::LoadGame();
    UnitRarityData::Init();
    MainModel::LoadChestConfig(content);
    MainModel::LoadMissionConfig(content);
}

}  // namespace korvane
