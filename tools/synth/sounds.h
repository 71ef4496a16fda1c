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

// Music loops.
Stereo HomeTheme();
Stereo PrepareTheme();
Stereo BattleTheme();

}  // namespace korvane::synth
