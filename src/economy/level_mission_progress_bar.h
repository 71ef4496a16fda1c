#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene_fields.h"

namespace korvane {

class Slider;
class Text;

// The pass level and the exp towards the next ("350/1000"). A claim moves the bar in
// half-second steps: to the new exp, or full, empty and on for a level gained (at most
// two fills however many levels).
class LevelMissionProgressBar : public ComponentOf<LevelMissionProgressBar> {
public:
    static constexpr float kMoveSeconds = 0.5f;

    void UpProgress(int exp);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowLevel(int level);
    void ShowExp();
    void MoveTo(float target, std::function<void()> then);
    void SetBar(float value);

    Part<Text> _textLevel{this, "textLevel", "textLevel"};
    Part<Text> _textExp{this, "textExp", "textExp"};
    Part<Slider> _progress{this, "progress", "progress"};
    int _curExp = 0;
    int _curLevel = 0;
    Subscriptions hub_;
};

}  // namespace korvane
