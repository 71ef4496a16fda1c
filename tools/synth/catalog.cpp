/*
 * Builds the table that pairs an output name with a function that renders its sound. Two helpers
 * put the matching finish around a generator: mono effects go through MasterEffect, stereo music
 * through MasterLoop. Nothing is synthesized while the table is built; the work happens when a
 * caller invokes render, and again on each further call.
 */
#include "synth/catalog.h"

#include "synth/mastering.h"
#include "synth/sounds.h"

namespace korvane::synth {
namespace {

// The entry stores a view of the name, so the text must outlive the table; the string literals
// below do.
CatalogEntry Effect(std::string_view name, Signal (*make)()) {
    return {name, false, [make] { return WavFile::FromMono(MasterEffect(make())); }, {}};
}

CatalogEntry Music(std::string_view name, Stereo (*make)(), LoopMeter meter) {
    return {name, true, [make] { return WavFile::FromStereo(MasterLoop(make())); }, meter};
}

}  // namespace

const std::vector<CatalogEntry>& Catalog() {
    // Built once, on the first call, then shared by reference with later callers.
    static const std::vector<CatalogEntry> catalog = {
        Effect("click", Click),
        Effect("win", Win),
        Effect("lose", Lose),
        Effect("ui-bonus", UiBonus),
        Effect("ui-spin", UiSpin),
        Effect("ui-merge-troop", UiMergeTroop),
        Effect("conffetti", Confetti),
        Effect("skill-intro", SkillIntro),
        Effect("sfx-chest-open", ChestOpen),
        Effect("sfx-sword-hit", SwordHit),
        Effect("sfx-arrow-shot", ArrowShot),
        Effect("sfx-arrow-hit", ArrowHit),
        Effect("sfx-blast", Blast),
        Effect("sfx-thunder", Thunder),
        Effect("sfx-shotgun", Shotgun),
        Effect("sfx-death", Death),
        Effect("sfx-key-pickup", KeyPickup),
        Effect("sfx-spear", Spear),
        Effect("sfx-ground-break", GroundBreak),
        Effect("sfx-stun", Stun),
        Effect("sfx-club", Club),
        Effect("sfx-cast", Cast),
        Effect("sfx-bomb-fuse", BombFuse),
        Effect("sfx-ninja-jump", NinjaJump),
        Music("bg-home", HomeTheme, kHomeMeter),
        Music("bg-ingame-prepare", PrepareTheme, kPrepareMeter),
        Music("bg-ingame", BattleTheme, kBattleMeter),
    };
    return catalog;
}

}  // namespace korvane::synth
