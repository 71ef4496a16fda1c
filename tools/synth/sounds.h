#pragma once

#include "synth/signal.h"

namespace korvane::synth {

// Every sound of the game, unmastered. Effects are mono, music loops stereo.

// Interface.
Signal Click();
Signal Win();
Signal Lose();
Signal UiBonus();
Signal UiSpin();
Signal UiMergeTroop();
Signal Confetti();
Signal SkillIntro();
Signal ChestOpen();

// Battle.
Signal SwordHit();
Signal ArrowShot();
Signal ArrowHit();
Signal Blast();
Signal Thunder();
Signal Shotgun();
Signal Death();
Signal KeyPickup();
Signal Spear();
Signal GroundBreak();
Signal Stun();
Signal Club();
Signal Cast();
Signal BombFuse();
Signal NinjaJump();

// Music loops: a whole number of bars of four beats at one tempo.
struct LoopMeter {
    double bpm = 0.0;
    int bars = 0;
    double Seconds() const { return bars * 4.0 * 60.0 / bpm; }
};
inline constexpr LoopMeter kHomeMeter{100.0, 44};
inline constexpr LoopMeter kPrepareMeter{96.0, 40};
inline constexpr LoopMeter kBattleMeter{144.0, 56};

Stereo HomeTheme();
Stereo PrepareTheme();
Stereo BattleTheme();

}  // namespace korvane::synth
