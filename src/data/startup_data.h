#pragma once

namespace korvane {

class Content;

// Reads what the game needs before its first scene, in this order: the level table, the
// unit table, the player profile (with its missions), the rarity lists (narrowed by the
// remote values when they have come), the chest and mission files.
void LoadStartupData(const Content& content);

// What the level simulator needs when the run starts there, without the start-up scene:
// the level table (read once a run, so remote level replacements stay), the unit table
// (read again, so edited statistics show at a replay), the profile's unlock state and the
// rarity lists of it.
void LoadSimulatorData(const Content& content);

}  // namespace korvane
