#pragma once

namespace korvane {

class World;

// Starts the game afresh as a new player's first run would (after the profile was wiped):
// the run-long state (the spin's countdown, the first-showing flags, the queued
// announcements) starts over, the profile is read again, and the start-up scene opens.
void StartNewPlayer(World& world);

}  // namespace korvane
