/*
 * Unlocks the features a level brings one at a time and shows each with its name, icon, confetti
 * and sound. Enabling the popup takes the first feature; pressing close tries for another and
 * closes the popup only when there is none. MainModel::featureUnlockId picks the feature, and
 * _feature remembers the one last taken, which decides at closing whether the tutorial points at a
 * button.
 */
#include "screens/popup_unlock_new_feature.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "data/sprite_sets.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "screens/audio_manager.h"
#include "screens/popup_effect.h"

namespace korvane {
namespace {

bool IsExtraSpaces(FeatureType feature) { return feature == FeatureType::Extra3Slots || feature == FeatureType::Extra6Slots; }

}  // namespace

void PopupUnlockNewFeature::Awake() {
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupUnlockNewFeature::OnEnable() { ShowNextFeature(); }

void PopupUnlockNewFeature::OnDestroy() { buttons_.Clear(); }

bool PopupUnlockNewFeature::ShowNextFeature() {
    // -1 is not an index but the mark for the barrack, so it is handled before the range check
    // would refuse it.
    if (MainModel::featureUnlockId == -1) {
        _feature = FeatureType::Barrack;
    } else {
        const auto features = MainModel::remoteConfigValue.listFeature();
        const int id = MainModel::featureUnlockId;
        // With three configured features, ids 0 to 2 pass; 3 is logged and refused before _feature
        // changes, so CloseOnClick still has the last announced feature.
        if (id < 0 || id >= static_cast<int>(features.size())) {
            Log::Error(std::string(LogMarker::Dev) + " no feature number " + std::to_string(id) + " to announce");
            return false;
        }
        _feature = features[static_cast<std::size_t>(id)];
    }
    MainController::UnlockNewFeature();
    if (IsExtraSpaces(_feature)) MainController::UnlockNewSpaces();
    Display();
    ShowEffect(_effectConffetti.Ref());
    AudioManager::Instance().Play(GameConstant::AUDIO_CONFFETTI);
    return true;
}

void PopupUnlockNewFeature::Display() {
    const Content* content = GetWorld().GetContent();
    const FeatureIconSource icons = content ? FeatureIconSource::Load(*content) : FeatureIconSource{};
    std::string picture;
    // The enum's own name is the default label; only the two extra-space features replace it.
    std::string name(ToString(_feature));
    switch (_feature) {
        case FeatureType::Camp: picture = icons.camp; break;
        case FeatureType::Spin: picture = icons.spin; break;
        case FeatureType::Barrack: picture = icons.barrack; break;
        case FeatureType::Shop: picture = icons.shop; break;
        case FeatureType::DailyReward: picture = icons.dailyReward; break;
        case FeatureType::Mission: picture = icons.mission; break;
        case FeatureType::Extra3Slots:
        case FeatureType::Extra6Slots:
            picture = icons.extraSpace;
            name = kExtraSpacesText;
            break;
        case FeatureType::LevelInfo: Log::Error("=============!!!Feature not found!!!"); return;
    }
    if (Text* label = _featureName.Get()) label->SetValue(name);
    if (Image* icon = _iconFeature.Get()) {
        icon->sprite = picture;
        icon->SetNativeSize();
    }
}

void PopupUnlockNewFeature::CloseOnClick() {
    if (MainModel::IsLevelUnLockFeature() && ShowNextFeature()) return;
    MainController::ClosePopup(PopupType::UnlockFeature);
    // The extra spaces and the mission get no pointing. _feature is still the last one shown here,
    // even after ShowNextFeature returned false.
    if (!IsExtraSpaces(_feature) && _feature != FeatureType::Mission)
        MainController::PlayTutorialPointButtonFeature(_feature);
}

}  // namespace korvane
