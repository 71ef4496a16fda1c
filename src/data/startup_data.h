#pragma once

namespace korvane {

class Content;

// Reads what the game needs before its first scene, in this order: the level table, the
// unit table, the player profile (with its missions), the rarity lists, the chest and
// mission files.
void LoadStartupData(const Content& content);

}  // namespace korvane
