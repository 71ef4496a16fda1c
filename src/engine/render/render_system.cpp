/*
 * Draws a frame from one walk of the scene tree, passing over its items twice. The first pass
 * finds the camera and gathers the world drawables, which are sorted and then drawn; the second
 * draws canvas drawables straight in walk order, moving the clip as it goes. The walk and the
 * drawable pointers in world_ are collected anew for each frame. The assets are told of the frame
 * only after the renderer has ended it.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/render/assets.h"
#include "engine/render/camera2d.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/world.h"

namespace korvane {

void RenderSystem::Draw(World& world, Renderer& renderer, Assets& assets, Color clear) {
    renderer.BeginFrame(clear);
    // Only now: pages released before the frame began would outlast it in some drivers.
    if (const std::string& scene = world.ActiveSceneName(); scene != drawnScene_) {
        // An empty drawnScene_ stands for nothing drawn yet, so the first frame has no pages to
        // release.
        if (!drawnScene_.empty()) assets.ReleasePages();
        drawnScene_ = scene;
    }
    stats_ = {};
    walk_.Collect(world);
    const int width = renderer.Width(), height = renderer.Height();

    // The first enabled camera, and the world drawables.
    WorldMapping view = Camera2D::Mapping({}, Camera2D::kDefaultSize, width, height);
    bool cameraFound = false;
    world_.clear();
    for (const SceneWalk::Item& item : walk_.Items()) {
        for (const auto& component : item.object->Components()) {
            if (!component->Enabled()) continue;
            // Walk order decides between several enabled cameras: the first gives the view and
            // later ones are ignored. With none, the default mapping above stays.
            if (!cameraFound)
                if (auto* camera = dynamic_cast<const Camera2D*>(component.get())) {
                    view = camera->Mapping(width, height);
                    cameraFound = true;
                }
            if (auto* drawable = dynamic_cast<Drawable*>(component.get());
                drawable && drawable->Space() == DrawSpace::World)
                world_.push_back({drawable->SortingLayer(), drawable->SortingOrder(), drawable, item.alpha});
        }
    }
    // Stability keeps tree order among equals. Layer and order pairs (0,5), (0,1), (-1,9) come out
    // as (-1,9), (0,1), (0,5).
    std::stable_sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const WorldEntry& entry : world_) {
        if (entry.alpha <= 0.0f) continue;
        entry.drawable->Draw(DrawContext{renderer, assets, view.origin, view.scale, entry.alpha});
        ++stats_.worldDrawables;
    }

    // The canvas, cut to the clip areas; covers and backgrounds reach past its sides.
    const CanvasMapping canvas = MapCanvas(width, height);
    const RectF canvasArea{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    // -1 already means an item without a clip area, so the start value must differ for the first
    // canvas drawable to set its limit.
    int clip = -2;  // none set yet
    for (const SceneWalk::Item& item : walk_.Items()) {
        if (item.alpha <= 0.0f) continue;
        for (const auto& component : item.object->Components()) {
            if (!component->Enabled()) continue;
            auto* drawable = dynamic_cast<Drawable*>(component.get());
            if (!drawable || drawable->Space() != DrawSpace::Canvas) continue;
            // Neighbours under the same clip area share one SetClip call. The clip is in canvas
            // units and must be mapped to target pixels before it is cut to the canvas area.
            if (item.clip != clip) {
                clip = item.clip;
                const RectF limit = clip < 0 ? canvasArea
                                             : SceneWalk::Intersect(
                                                   canvasArea, canvas.ToTarget(walk_.Clips()[static_cast<std::size_t>(clip)]));
                renderer.SetClip(&limit);
            }
            drawable->Draw(DrawContext{renderer, assets, canvas.origin, canvas.scale, item.alpha});
            ++stats_.canvasDrawables;
        }
    }
    renderer.SetClip(nullptr);
    renderer.EndFrame();
    assets.FrameDrawn();
}

}  // namespace korvane
