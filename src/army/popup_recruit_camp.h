#pragma once

#include <array>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Button;
class RecruitResult;
class UnitPack;

// The recruit popup: the common pack, always open, beside the rare pack, locked below its
// remote unlock level. A purchase or a free opening of either shows the result panel; the
// first time it opens it starts the buy-pack tutorial, which keeps it open until a pack
// is opened.
class PopupRecruitCamp : public ComponentOf<PopupRecruitCamp> {
public:
    void ShowReward(UnitPack& pack);
    void DisableButtons();
    void EnableButtons();
    void CloseOnClick();

    // 0 the common pack, 1 the rare pack.
    UnitPack* Pack(int index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Part<RecruitResult> _recruitResult{this, "recruitResult", "content/RecruitResult"};
    std::array<Part<UnitPack>, 2> _unitsPacks{
        {{this, "packCommon", "content/packs/packCommon"}, {this, "packRare", "content/packs/packRare"}}};
    Part<Button> _btnClose{this, "btnClose", "content/btnClose"};
    Subscriptions hub_;
    Subscriptions buttons_;
};

}  // namespace korvane
