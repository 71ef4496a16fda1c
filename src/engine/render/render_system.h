#pragma once

#include <string>
#include <vector>

#include "engine/render/canvas_mapping.h"
#include "engine/render/color.h"
#include "engine/render/scene_walk.h"

namespace korvane {

class Assets;
class Drawable;
class Renderer;
class World;

// Draws one frame of the open scenes: world drawables through the active camera, sorted by
// layer, then order, then tree order; then canvas drawables in tree order, letterboxed.
class RenderSystem {
public:
    struct Stats {
        int worldDrawables = 0;
        int canvasDrawables = 0;
    };

    // Begins the frame, draws, ends it. With no active Camera2D the view is 10.8 units high
    // at the origin. The first frame of another scene first releases the atlas pages the
    // last one drew (those it draws too are read again); every frame tells the assets it
    // was drawn, so pages no longer drawn are released.
    void Draw(World& world, Renderer& renderer, Assets& assets, Color clear);
    const Stats& LastStats() const { return stats_; }

private:
    struct WorldEntry {
        int layer;
        int order;
        Drawable* drawable;
        float alpha;
    };

    SceneWalk walk_;
    std::string drawnScene_;
    std::vector<WorldEntry> world_;
    Stats stats_;
};

}  // namespace korvane
