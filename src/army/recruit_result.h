#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/enums.h"
#include "data/reward_config.h"
#include "data/sprite_sets.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class ClipPlayer;
class Image;
class JsonReader;
class Text;
class UnitPack;
struct AnimationClip;

// The panel that opens a troop pack: rolls one troop by the pack's odds (the player's
// first pack is always a level-1 Archer), reveals it with its animation, places it in the
// camp or the barrack through the hub, and then offers the same pack again, for its
// price or for a video, or a way out.
class RecruitResult : public ComponentOf<RecruitResult> {
public:
    static constexpr const char* kAnimTroopResult = "troop-result";
    static constexpr float kNoButtonBesideX = -145.0f;

    // Packs opened since the game started.
    static int nTimeOpenPack;

    void SetPack(UnitPack& pack);
    void ShowResult();
    void OnOpenPack();
    void OnOpenPackAfterAds();
    void BuyPackOnClick();
    void WatchAdsOpenPackOnClick();
    void NopeOnClick();
    void PlayAudio();
    void ShowButtonBuy();

    // The troop rolled last; null before the first roll.
    UnitGroupInfo* Troop() const { return troop_; }

    // "animTroopResult" is the reveal clip itself (the form of a clip file), raising
    // "PlayAudio" and "ShowButtonBuy".
    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The pack type's odds; false for a type that has none.
    bool BuildRandomTroop(const std::string& type);
    UnitGroupInfo* Roll();
    void Display();
    void ShowFigure();
    void PlaceNoButton(float x, const char* caption, const std::string& sprite);

    std::shared_ptr<const AnimationClip> animTroopResult_;

    ComponentRef<UnitPack> _pack;
    RandomTroop _randomTroop;
    UnitClass _unitClass = UnitClass::Null;
    UnitType _unitType = UnitType::Null;
    Rarity _rarity = Rarity::Common;
    int _unitLevel = 1;
    UnitGroupInfo* troop_ = nullptr;

    UnitImageData _spriteData;
    ButtonSpriteSource _btnSpriteSource;
    Part<Image> _bg{this, "bg", "card/bg"};
    Part<Image> _unitBg{this, "unitBg", "card/unitBg"};
    Part<Image> _iconUnitType{this, "iconUnitType", "card/iconUnitType"};
    Part<Image> _iconUnitLevel{this, "iconUnitLevel", "card/iconUnitLevel"};
    // The keeper of the troop's figure.
    PartObject _unitAvatar{this, "unitAvatar", "card/unitAvatar"};
    Part<Text> _textName{this, "textName", "card/textName"};
    Part<Button> _btnBuy{this, "btnBuy", "uiBottom/btnBuy"};
    Part<Button> _btnWatchAds{this, "btnWatchAds", "uiBottom/btnWatchAds"};
    Part<Button> _btnNo{this, "btnNo", "uiBottom/btnNo"};
    PartObject _uiBottom{this, "uiBottom", "uiBottom"};
    PartObject _textAsk{this, "textAsk", "uiBottom/textAsk"};
    PartObject _light{this, "light", "light"};
    ComponentRef<ClipPlayer> _anim;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
