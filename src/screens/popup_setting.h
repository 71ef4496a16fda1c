/*
 * Declares a popup with three switches and a close button. Each switch is made of a button, an
 * icon below that button, two sprite names and an int state, and these have to be changed
 * together. Other code can read back only the music state.
 */
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class Image;

// Music, sound and vibration switches: music and sound act at once, all three are kept
// in the profile when the popup closes.
class PopupSetting : public ComponentOf<PopupSetting> {
public:
    void MusicOnClick();
    void SoundOnClick();
    void VibrationOnClick();
    void CloseOnClick();
    int MusicState() const { return _musicState; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowSwitches();

    // The icon paths run through the button paths, so a new path for content/btnMusic is needed
    // here and in _btnMusic.
    Part<Image> _imageMusic{this, "imageMusic", "content/btnMusic/icon"};
    Part<Image> _imageSound{this, "imageSound", "content/btnSound/icon"};
    Part<Image> _imageVibra{this, "imageVibra", "content/btnVibra/icon"};
    Part<Button> _btnMusic{this, "btnMusic", "content/btnMusic"};
    Part<Button> _btnSound{this, "btnSound", "content/btnSound"};
    Part<Button> _btnVibra{this, "btnVibra", "content/btnVibra"};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    Field<std::string> _spriteMusicOn{this, "spriteMusicOn", "icons/music-on"};
    Field<std::string> _spriteMusicOff{this, "spriteMusicOff", "icons/music-off"};
    Field<std::string> _spriteSoundOn{this, "spriteSoundOn", "icons/sound-on"};
    Field<std::string> _spriteSoundOff{this, "spriteSoundOff", "icons/sound-off"};
    // The sprite for on has no suffix here, unlike music-on and sound-on, so the names don't
    // follow one pattern.
    Field<std::string> _spriteVibraOn{this, "spriteVibraOn", "icons/vibration"};
    Field<std::string> _spriteVibraOff{this, "spriteVibraOff", "icons/vibration-off"};
    int _musicState = 1;
    int _soundState = 1;
    int _vibraState = 1;
    Subscriptions buttons_;
};

}  // namespace korvane
