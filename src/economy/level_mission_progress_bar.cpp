/*
 * Shows the pass level and exp, and animates the bar when a mission is claimed. OnEnable puts
 * everything in place at once, while UpProgress moves the bar from where it stands to the totals
 * in MissionManager. _curLevel holds the level on show, and comparing it with the new one tells
 * whether the bar must fill up and start over.
 */
#include "economy/level_mission_progress_bar.h"

#include <string>
#include <utility>

#include "army/main_controller.h"
#include "data/game_constant.h"
#include "data/mission_manager.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/ui/slider.h"
#include "engine/world.h"

namespace korvane {
namespace {

// The casts keep the fraction: with a maximum of 100, 25 exp gives 0.25, where integer division
// would give 0.
float Fill(int exp) { return static_cast<float>(exp) / static_cast<float>(GameConstant::MAX_EXP); }

}  // namespace

void LevelMissionProgressBar::Awake() {
    MainController::onClaimMissionReward.Subscribe(hub_, [this](int exp) { UpProgress(exp); });
}

void LevelMissionProgressBar::OnDestroy() { hub_.Clear(); }

void LevelMissionProgressBar::OnEnable() {
    // A move still under way would go on writing to the bar and undo the value set below, so it is
    // stopped first.
    if (Slider* bar = _progress.Get()) GetWorld().Tweens().KillTarget(&bar->Object());
    _curExp = MissionManager::missionExp;
    ShowLevel(MissionManager::missionLevel);
    ShowExp();
    SetBar(Fill(_curExp));
}

void LevelMissionProgressBar::ShowLevel(int level) {
    _curLevel = level;
    if (Text* label = _textLevel.Get()) label->SetValue(std::to_string(level));
}

void LevelMissionProgressBar::ShowExp() {
    _curExp = MissionManager::missionExp;
    if (Text* label = _textExp.Get())
        label->SetValue(std::to_string(_curExp) + "/" + std::to_string(GameConstant::MAX_EXP));
}

void LevelMissionProgressBar::SetBar(float value) {
    if (Slider* bar = _progress.Get()) bar->SetValue(value, true);
}

void LevelMissionProgressBar::MoveTo(float target, std::function<void()> then) {
    Slider* bar = _progress.Get();
    if (!bar) {
        // Without a bar the next step runs at once, so the level and exp texts still reach their
        // final values.
        if (then) then();
        return;
    }
    const float from = bar->Value();
    TweenDef move;
    move.duration = kMoveSeconds;
    // The bar's object is the tween's target, which is how KillTarget finds this move in OnEnable
    // and UpProgress.
    move.target = &bar->Object();
    // The start is fixed when the move begins: from 0.2 to 0.6, t = 0.5 gives 0.4.
    move.update = [this, from, target](float t) { SetBar(from + (target - from) * t); };
    move.onComplete = std::move(then);
    GetWorld().Tweens().Start(std::move(move));
}

// The event's amount is not used. MissionManager must already hold the new level and exp when the
// event fires.
void LevelMissionProgressBar::UpProgress(int /*exp*/) {
    const int oldLevel = _curLevel;
    const int level = MissionManager::missionLevel;
    const float target = Fill(MissionManager::missionExp);
    if (Slider* bar = _progress.Get()) GetWorld().Tweens().KillTarget(&bar->Object());
    if (level == oldLevel) {
        MoveTo(target, [this] { ShowExp(); });
        return;
    }
    if (level < oldLevel) return;
    // Going from level 3 at 0.8 to level 4 at 0.3, the bar fills to 1, the label turns to 4, the
    // bar drops to 0 and then climbs to 0.3.
    MoveTo(1.0f, [this, level, oldLevel, target] {
        ShowLevel(level);
        SetBar(0.0f);
        // Captured by value, because these steps run after UpProgress has returned.
        const auto settle = [this, target] { MoveTo(target, [this] { ShowExp(); }); };
        // A gain of more than one level adds a single extra full run, however many were gained: 3
        // to 5 and 3 to 7 look alike, and the label already shows the final level.
        if (oldLevel + 1 < level)
            MoveTo(1.0f, [this, settle] {
                SetBar(0.0f);
                settle();
            });
        else
            settle();
    });
}

}  // namespace korvane
