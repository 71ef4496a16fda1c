/*
 * Draws between two weights and plays on the second: a playSoundProb of 0.3 sounds seven hits in
 * ten on average.
 */
#include "battle/hit_sound.h"

#include "data/random_extensions.h"
#include "engine/audio/audio_source.h"

namespace korvane {

void PlayHitSound(AudioSource* source, float playSoundProb) {
    if (RandomExtensions::RandomDependOnProbability({playSoundProb, 1.0f - playSoundProb}) == 1 && source) source->Play();
}

}  // namespace korvane
