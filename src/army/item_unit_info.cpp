/*
 * Fills a troop card from a record and keeps its marks. Init caches the record's values and clears
 * the notice and the frame, then Display draws from the cached values and stands the figure.
 * Selection and notice have no flags of their own: they are read back from the frame image and the
 * mark object.
 */
#include "army/item_unit_info.h"

#include "battle/unit_group.h"
#include "data/sprite_sets.h"
#include "data/unit_group_info.h"
#include "engine/content.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace korvane {
namespace {

void ShowNative(const ComponentRef<Image>& image, const std::string& sprite) {
    if (Image* picture = image.Get()) {
        // The native size comes from the sprite, so the sprite must be set first.
        picture->sprite = sprite;
        picture->SetNativeSize();
    }
}

}  // namespace

void ItemUnitInfo::Init(UnitGroupInfo* record) {
    data = record;
    // A null record only clears data; the cached values and the pictures stay as they were.
    if (!record) return;
    _class = record->unitClass;
    _type = record->unitType();
    _level = record->level;
    _rarity = record->rarity();
    _iconNotice.SetActive(false);
    OnDeselect();
    Display();
}

void ItemUnitInfo::Display() {
    const Content* content = GetWorld().GetContent();
    const UnitImageData pictures = content ? UnitImageData::Load(*content) : UnitImageData{};
    if (Image* bg = _bg.Get()) bg->sprite = pictures.Bg(_rarity);
    ShowNative(_iconUnitType.Ref(), pictures.TypeIcon(_type));
    ShowNative(_iconUnitLevel.Ref(), pictures.LevelIcon(_level));
    ShowFigure();
}

// The troop's own figure stands in for a picture of it; a card shown again with the same
// troop keeps the figure it has.
void ItemUnitInfo::ShowFigure() {
    GameObject* keeper = _avatar.Get();
    if (!keeper || !data || figureOf_ == data) return;
    for (const auto& old : keeper->Children()) old->Destroy();
    figureOf_ = data;
    UnitGroup::StandFigure(*keeper, *data);
}

void ItemUnitInfo::OnSelect() { SetFrame(true); }
void ItemUnitInfo::OnDeselect() { SetFrame(false); }

void ItemUnitInfo::SetFrame(bool on) {
    // The frame is the Image on the card's own object; a card without one never reads as selected.
    if (auto* frame = Object().GetComponent<Image>()) frame->SetEnabled(on);
}

bool ItemUnitInfo::IsSelected() const {
    const auto* frame = Object().GetComponent<Image>();
    return frame && frame->Enabled();
}

void ItemUnitInfo::ShowNotice() {
    _iconNotice.SetActive(true);
}

bool ItemUnitInfo::IsNoticeShown() const {
    const GameObject* notice = _iconNotice.Get();
    return notice && notice->ActiveSelf();
}

}  // namespace korvane
