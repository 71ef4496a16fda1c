#pragma once

namespace korvane {

class AudioSource;

// Plays a projectile's hit sound with probability 1 - playSoundProb.
void PlayHitSound(AudioSource* source, float playSoundProb);

}  // namespace korvane
