#pragma once

namespace korvane {

class Formation;
class GameObject;

// Builds the bot army of a level from the level table under parent and hands its
// soldiers to the battle field: the level's entry (the table wraps: level mod count), else
// level 0's; a broken entry is logged for the designer. Null when there is no army at all.
Formation* BuildLevelArmy(GameObject& parent, int level);

}  // namespace korvane
