#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object_ref.h"

namespace korvane {

class Button;
class JsonReader;
class RecruitResult;
class UnitPack;

// The recruit popup: the common pack, always open, beside the rare pack, locked below its
// remote unlock level. A purchase or a free opening of either shows the result panel; the
// first time it opens it starts the buy-pack tutorial, which keeps it open until a pack
// is opened.
//
// Template fields (paths below this object): "recruitResult", "packCommon", "packRare",
// "btnClose".
class PopupRecruitCamp : public ComponentOf<PopupRecruitCamp> {
public:
    void ShowReward(UnitPack& pack);
    void DisableButtons();
    void EnableButtons();
    void CloseOnClick();

    // 0 the common pack, 1 the rare pack.
    UnitPack* Pack(int index) const;

    void Read(const nlohmann::json& fields, JsonReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Paths {
        std::string recruitResult = "content/RecruitResult";
        std::string packCommon = "content/packs/packCommon";
        std::string packRare = "content/packs/packRare";
        std::string btnClose = "content/btnClose";
    } paths_;

    ComponentRef<RecruitResult> _recruitResult;
    std::array<ComponentRef<UnitPack>, 2> _unitsPacks;
    ComponentRef<Button> _btnClose;
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
