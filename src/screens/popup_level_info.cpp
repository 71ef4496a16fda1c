/*
 * Connects the close button to the hub's close request while the object lives; a layout without
 * the button is accepted.
 */
#include "screens/popup_level_info.h"

#include "army/main_controller.h"
#include "engine/ui/button.h"

namespace korvane {

void PopupLevelInfo::Awake() {
    if (Button* close = _btnClose.Get()) close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupLevelInfo::OnDestroy() { buttons_.Clear(); }

void PopupLevelInfo::CloseOnClick() { MainController::ClosePopup(PopupType::LevelInfo); }

}  // namespace korvane
