/*
 * Rolls a troop from the chosen unit pack, reveals it with a clip and then offers another go. The
 * panel needs SetPack before it is shown; OnEnable then runs ShowResult, which rolls, fills the
 * pictures and starts the clip. Events in the clip play the sound and call ShowButtonBuy, which
 * lays out the bottom buttons by the pack's state. A purchase made in the open panel comes back as
 * a hub event and runs the same path again.
 */
#include "army/recruit_result.h"

#include <nlohmann/json.hpp>

#include "army/main_controller.h"
#include "army/unit_pack.h"
#include "battle/unit_group.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/pack_odds.h"
#include "data/scene_object_extensions.h"
#include "engine/clip_player.h"
#include "engine/content.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "screens/audio_manager.h"

namespace korvane {
namespace {

void ResetLook(const Part<Button>& button) {
    if (Button* b = button.Get()) SceneObjectExtensions::EliminateAnim(b->Object());
}

void ShowNativeSize(const ComponentRef<Image>& image, const std::string& sprite) {
    if (Image* picture = image.Get()) {
        // The sprite is set first, as the native size comes from it.
        picture->sprite = sprite;
        picture->SetNativeSize();
    }
}

}  // namespace

int RecruitResult::nTimeOpenPack = 0;

// The clip is optional here; without it animTroopResult_ stays null and Awake logs the lack.
void RecruitResult::Read(const nlohmann::json& fields, JsonReader& reader) {
    if (fields.is_object())
        if (const auto clip = fields.find("animTroopResult"); clip != fields.end())
            animTroopResult_ =
                std::make_shared<const AnimationClip>(AnimationClip::FromJson(kAnimTroopResult, *clip, reader));
}

void RecruitResult::Awake() {
    if (const Content* content = GetWorld().GetContent()) {
        _spriteData = UnitImageData::Load(*content);
        _btnSpriteSource = ButtonSpriteSource::Load(*content);
    }

    if (auto* player = Object().GetComponent<ClipPlayer>(); player && animTroopResult_) {
        _anim = ComponentRef<ClipPlayer>(Object().Ref(), player);
        player->AddClip(animTroopResult_);
        // The clip's events are told apart by name; other names are passed over.
        player->onEvent.Subscribe(buttons_, [this](const std::string& name) {
            if (name == "PlayAudio") PlayAudio();
            if (name == "ShowButtonBuy") ShowButtonBuy();
        });
    } else {
        Log::Error(std::string(LogMarker::Dev) + " " + Object().Path() + " has no ClipPlayer or no reveal clip");
    }
    if (Button* buy = _btnBuy.Get()) buy->onClick.Subscribe(buttons_, [this] { BuyPackOnClick(); });
    if (Button* watch = _btnWatchAds.Get()) watch->onClick.Subscribe(buttons_, [this] { WatchAdsOpenPackOnClick(); });
    if (Button* no = _btnNo.Get()) no->onClick.Subscribe(buttons_, [this] { NopeOnClick(); });
}

void RecruitResult::OnEnable() {
    // Subscribed only while shown: the first opening is taken by PopupRecruitCamp, which shows
    // this panel, and later ones come here.
    MainController::onBuyUnitPack.Subscribe(hub_, [this](UnitPack&) { OnOpenPack(); });
    MainController::onWatchAdsBuyUnitPack.Subscribe(hub_, [this](UnitPack&) { OnOpenPackAfterAds(); });
    ShowResult();
}

void RecruitResult::OnDisable() {
    // Without this a second showing would subscribe again and roll twice for one purchase.
    hub_.Clear();
    ResetLook(_btnNo);
    _uiBottom.SetActive(false);
}

void RecruitResult::OnDestroy() { buttons_.Clear(); }

void RecruitResult::SetPack(UnitPack& pack) { _pack = ComponentRef<UnitPack>(pack.Object().Ref(), &pack); }

void RecruitResult::ShowResult() {
    const UnitPack* pack = _pack.Get();
    if (!pack) return;  // the panel opens a pack
    // Goes up before the roll, so Roll already counts this opening: from 0, the first one passes
    // 1.
    ++nTimeOpenPack;
    if (!BuildRandomTroop(pack->type())) Log::Error("Unit pack type is invalid");
    UnitGroupInfo* troop = Roll();
    if (!troop) return;  // the unit table has logged the missing troop
    // Kept in fields because Display and ShowFigure read them, so they must be set before Display
    // runs.
    troop_ = troop;
    _unitClass = troop->unitClass;
    _unitType = troop->unitType();
    _rarity = troop->rarity();
    _unitLevel = troop->level;
    Display();
    MainController::RecruitNewUnit(_unitClass, _unitLevel);
    if (MainModel::IsNewUnitLevel(_unitClass, _unitLevel)) MainController::UnlockNewUnitLevel(troop, false);
}

bool RecruitResult::BuildRandomTroop(const std::string& type) {
    std::optional<RandomTroop> troop = PackTroop(type);
    // An unknown type leaves _randomTroop as it was.
    if (!troop) return false;
    _randomTroop = *troop;
    return true;
}

UnitGroupInfo* RecruitResult::Roll() { return OpenPackTroop(_randomTroop, nTimeOpenPack); }

void RecruitResult::Display() {
    if (Image* bg = _bg.Get()) bg->sprite = _spriteData.BigBg(_rarity);
    if (Image* unitBg = _unitBg.Get()) unitBg->sprite = _spriteData.Bg(_rarity);
    ShowNativeSize(_iconUnitType.Ref(), _spriteData.TypeIcon(_unitType));
    ShowNativeSize(_iconUnitLevel.Ref(), _spriteData.LevelIcon(_unitLevel));
    if (Text* name = _textName.Get()) name->SetValue(std::string(UnitClassExtensions::GetName(_unitClass)));
    ShowFigure();
    ResetLook(_btnBuy);
    ResetLook(_btnWatchAds);
    // Stays hidden until the clip raises ShowButtonBuy, also when a further pack is opened in the
    // same showing.
    _uiBottom.SetActive(false);
    _light.SetActive(false);
    if (ClipPlayer* anim = _anim.Get()) anim->Play(kAnimTroopResult);
}

// The troop's own figure stands in for a picture of it.
void RecruitResult::ShowFigure() {
    GameObject* keeper = _unitAvatar.Get();
    if (!keeper || !troop_) return;
    // The figure of the previous opening goes first, or both would stand in the keeper.
    for (const auto& old : keeper->Children()) old->Destroy();
    if (UnitGroup* group = UnitGroup::StandFigure(*keeper, *troop_)) group->AutoAnimate();
}

void RecruitResult::OnOpenPack() {
    // The state is set anew before the reveal, since ShowButtonBuy reads it later to choose the
    // buttons.
    if (UnitPack* pack = _pack.Get()) pack->SetState();
    ShowResult();
}

void RecruitResult::OnOpenPackAfterAds() {
    if (UnitPack* pack = _pack.Get()) {
        // The ad is marked first so that SetState runs with the mark in place.
        pack->MarkWatchedAds();
        pack->SetState();
    }
    ShowResult();
}

// Shows nothing itself: the next troop appears when onBuyUnitPack reaches OnOpenPack.
void RecruitResult::BuyPackOnClick() {
    if (UnitPack* pack = _pack.Get()) pack->Buy();
}

void RecruitResult::WatchAdsOpenPackOnClick() {
    if (UnitPack* pack = _pack.Get()) pack->WatchAds();
}

void RecruitResult::NopeOnClick() { Object().SetActive(false); }

void RecruitResult::PlayAudio() { AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI); }

void RecruitResult::ShowButtonBuy() {
    const UnitPack* pack = _pack.Get();
    if (!pack) return;
    _light.SetActive(true);
    _uiBottom.SetActive(true);
    if (Button* buy = _btnBuy.Get())
        if (auto label = FindComponentRef<Text>(buy->Object(), "label")) label->SetValue(std::to_string(pack->price()));
    // The first three states set both the buy and the ad button, because the pack's state can
    // change between openings: going from WatchAds to EnoughMoney, the ad button must go and the
    // buy button must return. Lock leaves them as they are.
    switch (pack->state()) {
        case UnitPackState::WatchAds:
            _btnBuy.SetActive(false);
            _btnWatchAds.SetActive(true);
            PlaceNoButton(kNoButtonBesideX, "Nope", _btnSpriteSource.enableRed);
            _textAsk.SetActive(true);
            break;
        case UnitPackState::LackMoney:
            _btnBuy.SetActive(false);
            _btnWatchAds.SetActive(false);
            // With no other button beside it, this one goes to x 0 instead of kNoButtonBesideX.
            PlaceNoButton(0.0f, "Continue", _btnSpriteSource.enableGreen);
            _textAsk.SetActive(false);
            break;
        case UnitPackState::EnoughMoney:
            _btnWatchAds.SetActive(false);
            _btnBuy.SetActive(true);
            if (Button* buy = _btnBuy.Get()) SceneObjectExtensions::EnableButton(*buy, _btnSpriteSource.enableGreen);
            PlaceNoButton(kNoButtonBesideX, "Nope", _btnSpriteSource.enableRed);
            _textAsk.SetActive(true);
            break;
        case UnitPackState::Lock: break;
    }
}

void RecruitResult::PlaceNoButton(float x, const char* caption, const std::string& sprite) {
    Button* no = _btnNo.Get();
    if (!no) return;
    // Only x moves; the height set in the scene is kept.
    if (auto* layout = no->Object().GetComponent<RectTransform>()) layout->anchoredPosition.x = x;
    if (auto label = FindComponentRef<Text>(no->Object(), "label")) label->SetValue(caption);
    SceneObjectExtensions::EnableButton(*no, sprite);
}

}  // namespace korvane
