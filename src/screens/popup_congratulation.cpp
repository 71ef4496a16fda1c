#include "screens/popup_congratulation.h"

#include <algorithm>
#include <any>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/scene_object_extensions.h"
#include "data/sprite_sets.h"
#include "economy/item_reward.h"
#include "engine/content.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/popup_effect.h"
#include "screens/popup_manager.h"

namespace korvane {

void PopupCongratulation::Read(const nlohmann::json& fields, JsonReader& reader) {
    reader.Read(fields, "objectReward", paths_.objectReward);
    reader.Read(fields, "rewardGrid", paths_.rewardGrid);
    reader.Read(fields, "light", paths_.light);
    reader.Read(fields, "effect1", paths_.effect1);
    reader.Read(fields, "effect2", paths_.effect2);
    reader.Read(fields, "btnContinue", paths_.btnContinue);
    reader.Read(fields, "bg", paths_.bg);
    reader.ReadWithin(fields, "columns", 1, kMostColumns, columns_);
    std::vector<float> spacing;
    if (reader.Read(fields, "spacing", spacing) && spacing.size() == 2) spacing_ = {spacing[0], spacing[1]};
}

void PopupCongratulation::Awake() {
    const GameObject& root = Object();
    _objectReward = FindRef(root, paths_.objectReward);
    _rewardGrid = FindRef(root, paths_.rewardGrid);
    _light = FindRef(root, paths_.light);
    _effect1 = FindRef(root, paths_.effect1);
    _effect2 = FindRef(root, paths_.effect2);
    _btnContinue = FindRef(root, paths_.btnContinue);
    _bg = FindComponentRef<Image>(root, paths_.bg);
    if (Image* bg = _bg.Get()) _originBg = bg->sprite;
    if (GameObject* tile = _objectReward.Get()) tile->SetActive(false);
    if (GameObject* resume = _btnContinue.Get())
        if (auto* button = resume->GetComponent<Button>()) button->onClick.Subscribe(buttons_, [this] { ContinueOnClick(); });
}

void PopupCongratulation::OnEnable() {
    const auto* rewards = std::any_cast<std::vector<RewardConfig>>(&PopupManager::popupData);
    _rewards = rewards ? *rewards : std::vector<RewardConfig>{};
    if (!rewards) Log::Error(std::string(LogMarker::Dev) + " the congratulation popup opened without its rewards");
    const GameObject* tileTemplate = _objectReward.Get();
    GameObject* grid = _rewardGrid.Get();
    const int count = static_cast<int>(_rewards.size());
    for (int i = 0; tileTemplate && grid && i < count; ++i) {
        GameObject& tile = tileTemplate->Instantiate(grid);
        tile.SetActive(true);
        PlaceTile(tile, i, count);
        if (auto* item = tile.GetComponent<ItemReward>()) item->Init(_rewards[static_cast<std::size_t>(i)]);
        tiles_.push_back(tile.Ref());
    }
    const bool single = count == 1;
    if (GameObject* light = _light.Get()) light->transform.localScale = single ? Vec2{1.0f, 1.0f} : Vec2{2.0f, 2.0f};
    if (Image* bg = _bg.Get()) bg->sprite = single ? BackgroundFor(_rewards.front()) : _originBg;
    ShowEffect(_effect1);
    ShowEffect(_effect2);
    AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
}

std::string PopupCongratulation::BackgroundFor(const RewardConfig& reward) const {
    const RewardType type = reward.type();
    if (type != RewardType::Troop && type != RewardType::RandomTroop) return _originBg;
    const UnitGroupInfo* troop = reward.unitInfo();
    const Content* content = GetWorld().GetContent();
    if (!troop || troop->unitClass == UnitClass::Null || !content) return _originBg;
    return UnitImageData::Load(*content).BigBg(troop->rarity());
}

// Rows of up to `columns` tiles, centred, the rows centred on the grid.
void PopupCongratulation::PlaceTile(GameObject& tile, int index, int count) const {
    RectTransform* layout = tile.GetComponent<RectTransform>();
    if (!layout) return;
    const int rows = (count + columns_ - 1) / columns_;
    const int row = index / columns_;
    const int inRow = std::min(columns_, count - row * columns_);
    const float x = (static_cast<float>(index % columns_) - static_cast<float>(inRow - 1) * 0.5f) * spacing_.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * spacing_.y;
    layout->anchoredPosition = {x, y};
}

void PopupCongratulation::OnDisable() {
    for (const ObjectRef& tile : tiles_)
        if (GameObject* object = tile.Get()) object->Destroy();
    tiles_.clear();
    if (GameObject* resume = _btnContinue.Get()) SceneObjectExtensions::EliminateAnim(*resume);
    if (Image* bg = _bg.Get()) bg->sprite = _originBg;
}

void PopupCongratulation::OnDestroy() { buttons_.Clear(); }

void PopupCongratulation::ContinueOnClick() { MainController::ClosePopup(PopupType::Congratulation); }

}  // namespace korvane
