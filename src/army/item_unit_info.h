#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace korvane {

class Image;
class JsonReader;
struct UnitGroupInfo;

// A troop card: the troop's figure on the card of its rarity with its type icon and
// level badge, a notice mark, and the card's own picture as its selection frame.
//
// Template fields (paths below this object): "bg", "avatar" (the keeper of the figure),
// "iconUnitType", "iconUnitLevel", "iconNotice".
class ItemUnitInfo : public ComponentOf<ItemUnitInfo> {
public:
    UnitGroupInfo* data = nullptr;

    ItemUnitInfo() = default;
    // A copy (a card from its template) finds the parts of its own copy.
    ItemUnitInfo(const ItemUnitInfo& other);

    // A card copied from its template may be filled before it has woken.
    void Init(UnitGroupInfo* record);
    void Display();
    void OnSelect();
    void OnDeselect();
    void ShowNotice();

    bool IsSelected() const;
    bool IsNoticeShown() const;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;

private:
    void FindParts();
    void ShowFigure();
    void SetFrame(bool on);

    struct Paths {
        std::string bg = "bg";
        std::string avatar = "avatar";
        std::string iconUnitType = "iconUnitType";
        std::string iconUnitLevel = "iconUnitLevel";
        std::string iconNotice = "iconNotice";
    } paths_;

    UnitClass _class = UnitClass::Null;
    UnitType _type = UnitType::Null;
    int _level = 1;
    Rarity _rarity = Rarity::Common;

    bool partsFound_ = false;
    ComponentRef<Image> _bg;
    ObjectRef _avatar;
    ComponentRef<Image> _iconUnitType;
    ComponentRef<Image> _iconUnitLevel;
    ObjectRef _iconNotice;
    // The record whose figure the keeper holds.
    const UnitGroupInfo* figureOf_ = nullptr;
};

}  // namespace korvane
