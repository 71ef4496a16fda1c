#pragma once

namespace korvane {

class World;

// Registers every scene of the game and the component types content may name.
void WireScenes(World& world);

}  // namespace korvane
