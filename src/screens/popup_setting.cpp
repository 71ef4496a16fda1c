/*
 * Keeps working copies of the three switches while the popup is shown. Showing takes them from the
 * model, each click flips one and redraws all the icons, and hiding writes all three back. Music
 * and sound clicks also reach the audio manager at once, so the change is heard before it is
 * stored.
 */
#include "screens/popup_setting.h"

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/main_model.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "screens/audio_manager.h"
#include "services/vibration.h"

namespace korvane {

void PopupSetting::Awake() {
    const std::pair<Part<Button>*, void (PopupSetting::*)()> handlers[] = {
        {&_btnMusic, &PopupSetting::MusicOnClick}, {&_btnSound, &PopupSetting::SoundOnClick},
        {&_btnVibra, &PopupSetting::VibrationOnClick}, {&_btnClose, &PopupSetting::CloseOnClick}};
    // Each lambda copies its member pointer, because the handlers array is gone by the time a
    // button is clicked.
    for (const auto& [button, handler] : handlers)
        if (Button* b = button->Get()) b->onClick.Subscribe(buttons_, [this, handler = handler] { (this->*handler)(); });
}

void PopupSetting::OnDestroy() { buttons_.Clear(); }

void PopupSetting::OnEnable() {
    // Read afresh at each showing, so that hiding without a click writes back the values found
    // here.
    _musicState = MainModel::musicState;
    _soundState = MainModel::soundState;
    _vibraState = MainModel::vibraState;
    ShowSwitches();
}

// Kept when the popup closes, however it closes.
void PopupSetting::OnDisable() { MainModel::UpdateSettingOption(_musicState, _soundState, _vibraState); }

void PopupSetting::ShowSwitches() {
    const struct {
        const Part<Image>* image;
        int state;
        const Field<std::string>* on;
        const Field<std::string>* off;
    } switches[] = {{&_imageMusic, _musicState, &_spriteMusicOn, &_spriteMusicOff},
                    {&_imageSound, _soundState, &_spriteSoundOn, &_spriteSoundOff},
                    {&_imageVibra, _vibraState, &_spriteVibraOn, &_spriteVibraOff}};
    // Only 1 counts as on; another value shows the off sprite, and the next click turns it to 1.
    for (const auto& s : switches)
        if (Image* image = s.image->Get()) image->sprite = s.state == 1 ? s.on->Get() : s.off->Get();
}

void PopupSetting::MusicOnClick() {
    AudioManager& audio = AudioManager::Instance();
    audio.Play(GameConstant::AUDIO_CLICK);
    _musicState = _musicState == 1 ? 0 : 1;
    ShowSwitches();
    if (_musicState == 1)
        audio.TurnOnMusic();
    else
        audio.MuteMusic();
}

void PopupSetting::SoundOnClick() {
    AudioManager& audio = AudioManager::Instance();
    // Requested before the switch flips, so the click that mutes the sound is itself played under
    // the old state.
    audio.Play(GameConstant::AUDIO_CLICK);
    _soundState = _soundState == 1 ? 0 : 1;
    ShowSwitches();
    if (_soundState == 1)
        audio.TurnOnSound();
    else
        audio.MuteSound();
}

void PopupSetting::VibrationOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    _vibraState = _vibraState == 1 ? 0 : 1;
    ShowSwitches();
    // Switching on vibrates once straight away; switching off does not.
    if (_vibraState == 1) Vibration::Vibrate();
}

void PopupSetting::CloseOnClick() {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    MainController::ClosePopup(PopupType::Setting);
}

}  // namespace korvane
