#pragma once

#include "data/enums.h"
#include "engine/component.h"
#include "engine/scene_fields.h"

namespace korvane {

class Image;
struct UnitGroupInfo;

// A troop card: the troop's figure on the card of its rarity with its type icon and
// level badge, a notice mark, and the card's own picture as its selection frame.
class ItemUnitInfo : public ComponentOf<ItemUnitInfo> {
public:
    UnitGroupInfo* data = nullptr;

    // A card copied from its template may be filled before it has woken.
    void Init(UnitGroupInfo* record);
    void Display();
    void OnSelect();
    void OnDeselect();
    void ShowNotice();

    bool IsSelected() const;
    bool IsNoticeShown() const;

private:
    void ShowFigure();
    void SetFrame(bool on);

    UnitClass _class = UnitClass::Null;
    UnitType _type = UnitType::Null;
    int _level = 1;
    Rarity _rarity = Rarity::Common;

    Part<Image> _bg{this, "bg", "bg"};
    // The keeper of the figure.
    PartObject _avatar{this, "avatar", "avatar"};
    Part<Image> _iconUnitType{this, "iconUnitType", "iconUnitType"};
    Part<Image> _iconUnitLevel{this, "iconUnitLevel", "iconUnitLevel"};
    PartObject _iconNotice{this, "iconNotice", "iconNotice"};
    // The record whose figure the keeper holds.
    const UnitGroupInfo* figureOf_ = nullptr;
};

}  // namespace korvane
