#pragma once

namespace korvane {

class World;

// What lives for one run of the game and starts over at the next launch: the spin's
// countdown, the first-showing flags of the arrival popups, the queued announcements.
void ResetRunState();

// Starts the game afresh as a new player's first run would (after the profile was wiped):
// the run-long state starts over, the profile is read again, and the start-up scene opens.
void StartNewPlayer(World& world);

}  // namespace korvane
