#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/routine.h"
#include "engine/scene_fields.h"

namespace korvane {

class Text;

// The wait for the next free spin, counted down in the home scene once a second and
// shown as "HH:MM:SS" ("SPIN" once it is free). It starts whenever it is shown, taking
// off the time that passed since it last stopped (in this run, or since the profile's
// last save); it records the seconds left whenever it stops, and every save writes the
// seconds left as of that moment. It belongs on an object shown for the whole stay.
class CountTimeSpin : public ComponentOf<CountTimeSpin> {
public:
    // Seconds left at now of a countdown that had remain left at base (clock ticks);
    // time run backwards counts as none, and never more than full is left.
    static int RemainingAt(std::int64_t baseTicks, int remain, std::int64_t nowTicks, int fullSeconds);
    // The full wait, from the remote values.
    static int FullSeconds();
    // The seconds left as of now: the running countdown's, else worked out from the
    // last record. The home screen and the spin popup read it.
    static int SecondsLeft();

    // The free spin is used: the running countdown starts again from the full wait (with
    // none running, the record says so).
    static void UseFreeSpin();
    // The running countdown belongs to a player whose profile was wiped: it records
    // nothing more.
    static void ForgetRunning();

    int TimeRemain() const { return _timeRemain; }
    void ShowTimeRemain();
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Display();
    void StartCounting();
    Routine CountDown();
    // PopupSpin.SaveTime and the profile's timeRemainSpin: the record a later start reads.
    void Record() const;

    Part<Text> _textCount{this, "textCount", "Canvas/MainUI/btnSpin/caption"};
    int _timeRemain = 0;
    bool _forgotten = false;
    RoutineHandle counting_;
};

}  // namespace korvane
