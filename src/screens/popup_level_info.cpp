#include "screens/popup_level_info.h"

#include "army/main_controller.h"
#include "engine/find_ref.h"
#include "engine/json_reader.h"
#include "engine/ui/button.h"

namespace korvane {

void PopupLevelInfo::Read(const nlohmann::json& fields, JsonReader& reader) { reader.Read(fields, "btnClose", btnClosePath_); }

void PopupLevelInfo::Awake() {
    if (auto close = FindComponentRef<Button>(Object(), btnClosePath_))
        close->onClick.Subscribe(buttons_, [this] { CloseOnClick(); });
}

void PopupLevelInfo::OnDestroy() { buttons_.Clear(); }

void PopupLevelInfo::CloseOnClick() { MainController::ClosePopup(PopupType::LevelInfo); }

}  // namespace korvane
