/*
 * Builds the reward popup anew each time it is shown and takes it apart when it is hidden. Showing
 * copies the rewards out of the popup manager's shared data, clones the hidden template once per
 * reward and picks the light and background by their number. Hiding destroys the clones and
 * restores the background, so nothing carries over to the next showing.
 */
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

// "spacing" is an [x, y] pair; anything else leaves the default.
void PopupCongratulation::Read(const nlohmann::json& fields, JsonReader& reader) {
    std::vector<float> spacing;
    if (reader.Read(fields, "spacing", spacing) && spacing.size() == 2) spacing_ = {spacing[0], spacing[1]};
}

void PopupCongratulation::Awake() {
    // Remembered before a single troop's card can replace it.
    if (Image* bg = _bg.Get()) _originBg = bg->sprite;
    _objectReward.SetActive(false);
    if (Button* resume = _btnContinue.Get()) resume->onClick.Subscribe(buttons_, [this] { ContinueOnClick(); });
}

void PopupCongratulation::OnEnable() {
    // The pointer form of any_cast gives null for empty data or another type instead of throwing;
    // the popup then opens with no tiles.
    const auto* rewards = std::any_cast<std::vector<RewardConfig>>(&PopupManager::popupData);
    _rewards = rewards ? *rewards : std::vector<RewardConfig>{};
    if (!rewards) Log::Error(std::string(LogMarker::Dev) + " the congratulation popup opened without its rewards");
    const GameObject* tileTemplate = _objectReward.Get();
    GameObject* grid = _rewardGrid.Get();
    const int count = static_cast<int>(_rewards.size());
    for (int i = 0; tileTemplate && grid && i < count; ++i) {
        GameObject& tile = tileTemplate->Instantiate(grid);
        // The template was hidden in Awake, so the copy is switched on explicitly.
        tile.SetActive(true);
        PlaceTile(tile, i, count);
        if (auto* item = tile.GetComponent<ItemReward>()) item->Init(_rewards[static_cast<std::size_t>(i)]);
        tiles_.push_back(tile.Ref());
    }
    // An empty list is not single either: it gets the large light and the usual background, and
    // front() is not reached.
    const bool single = count == 1;
    if (GameObject* light = _light.Get()) light->SetLocalScale(single ? Vec2{1.0f, 1.0f} : Vec2{2.0f, 2.0f});
    if (Image* bg = _bg.Get()) bg->sprite = single ? BackgroundFor(_rewards.front()) : _originBg;
    ShowEffect(_effect1.Ref());
    ShowEffect(_effect2.Ref());
    AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
}

std::string PopupCongratulation::BackgroundFor(const RewardConfig& reward) const {
    const RewardType type = reward.type();
    if (type != RewardType::Troop && type != RewardType::RandomTroop) return _originBg;
    const UnitGroupInfo* troop = reward.unitInfo();
    const Content* content = GetWorld().GetContent();
    // A troop reward without a resolved unit, or a world without content, falls back to the usual
    // background.
    if (!troop || troop->unitClass == UnitClass::Null || !content) return _originBg;
    return UnitImageData::Load(*content).BigBg(troop->rarity());
}

// Rows of up to `columns` tiles, centred, the rows centred on the grid.
void PopupCongratulation::PlaceTile(GameObject& tile, int index, int count) const {
    RectTransform* layout = tile.GetComponent<RectTransform>();
    if (!layout) return;
    const int columns = columns_;
    // Rounds up. With 5 columns, 7 tiles make (7 + 4) / 5 = 2 rows, the second holding 2. At the
    // default spacing, tile 5 starts that row at x = (0 - 0.5) * 260 = -130 and y = (0.5 - 1) *
    // 300 = -150. The field's lower bound of 1 keeps the division valid.
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns;
    const int inRow = std::min(columns, count - row * columns);
    const float x = (static_cast<float>(index % columns) - static_cast<float>(inRow - 1) * 0.5f) * spacing_.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * spacing_.y;
    layout->anchoredPosition = {x, y};
}

void PopupCongratulation::OnDisable() {
    for (const ObjectRef& tile : tiles_)
        if (GameObject* object = tile.Get()) object->Destroy();
    // Emptied so that the next showing lists only its own tiles.
    tiles_.clear();
    if (Button* resume = _btnContinue.Get()) SceneObjectExtensions::EliminateAnim(resume->Object());
    if (Image* bg = _bg.Get()) bg->sprite = _originBg;
}

void PopupCongratulation::OnDestroy() { buttons_.Clear(); }

void PopupCongratulation::ContinueOnClick() { MainController::ClosePopup(PopupType::Congratulation); }

}  // namespace korvane
