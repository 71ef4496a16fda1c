/*
 * Times software drawing of a fixed interface scene, once unchanged and once with a label whose
 * text differs every frame. Scene makes its sprites in memory, fills a World with a canvas of
 * images and labels plus some sprites outside it, and draws it all through RenderSystem on each
 * Frame call. Both benchmarks draw one frame before timing, so first-time work stays out of the
 * result.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace korvane {
namespace {

// A home screen's worth of drawing: 60 images (20 of them sliced panels), 20 labels and
// a few world sprites, drawn in software into a 1280x720 frame.
class Scene {
public:
    // The content path is a placeholder: the sprites the scene names are registered by
    // MakeSprites.
    Scene() : renderer_(SdlRenderer::Offscreen(1280, 720)), content_("/nonexistent"), assets_(*renderer_, content_) {
        MakeSprites();
        GameObject& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 60; ++i) {
            GameObject& box = canvas.CreateChild("Image" + std::to_string(i));
            RectTransform& layout = box.AddComponent<RectTransform>();
            // Every third image is a panel, which gives 20 panels and 40 icons.
            const bool panel = i % 3 == 0;
            layout.sizeDelta = panel ? Vec2{360.0f, 200.0f} : Vec2{96.0f, 96.0f};
            // Multiplying and wrapping scatters the boxes the same way on every run: i = 11 gives
            // 1727 % 1700 - 850 = -823 across and 979 % 900 - 450 = -371 in height.
            layout.anchoredPosition = {static_cast<float>((i * 157) % 1700) - 850.0f,
                                       static_cast<float>((i * 89) % 900) - 450.0f};
            box.AddComponent<Image>(panel ? "bench/panel" : "bench/icon");
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& box = canvas.CreateChild("Label" + std::to_string(i));
            RectTransform& layout = box.AddComponent<RectTransform>();
            layout.sizeDelta = {420.0f, 70.0f};
            layout.anchoredPosition = {static_cast<float>((i * 211) % 1400) - 700.0f,
                                       static_cast<float>((i * 127) % 900) - 450.0f};
            Text& text = box.AddComponent<Text>("Level " + std::to_string(i + 1) + " - 12,500 gold");
            text.fontSize = 40.0f;
            // Even labels are outlined and odd ones are not, so both kinds of text are drawn.
            text.outlineWidth = i % 2 == 0 ? 3.0f : 0.0f;
            labels_[i] = &text;
        }
        for (int i = 0; i < 6; ++i) {
            GameObject& unit = world_.CreateObject("Unit" + std::to_string(i));
            unit.SetLocalPosition({static_cast<float>(i) * 2.0f - 5.0f, -1.0f});
            unit.AddComponent<SpriteRenderer>("bench/unit").sortingOrder = i;
        }
    }

    void Frame() { system_.Draw(world_, *renderer_, assets_, Color{30, 40, 60, 255}); }
    // The index must be 0 to 19; it is not checked.
    Text& Label(int index) { return *labels_[index]; }

private:
    void MakeSprites() {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 90, 160, 220, 255));
        // This square is exactly the panel's middle: 64 pixels less a border of 16 on each side
        // leaves 32, starting at 16. Its alpha of 230 makes the middle slightly translucent.
        SDL_Rect inner{16, 16, 32, 32};
        SDL_FillRect(sheet, &inner, SDL_MapRGBA(sheet->format, 240, 240, 250, 230));
        // All three sprites are cut from this one texture, at separate places on the sheet.
        const TextureId texture = renderer_->CreateTexture(sheet);
        SDL_FreeSurface(sheet);
        Sprite panel;
        panel.name = "bench/panel";
        panel.texture = texture;
        panel.rect = {0, 0, 64, 64};
        panel.borderLeft = panel.borderTop = panel.borderRight = panel.borderBottom = 16;
        assets_.AddSprite(panel);
        Sprite icon;
        icon.name = "bench/icon";
        icon.texture = texture;
        icon.rect = {64, 0, 64, 64};
        assets_.AddSprite(icon);
        Sprite unit;
        unit.name = "bench/unit";
        unit.texture = texture;
        unit.rect = {128, 0, 128, 128};
        assets_.AddSprite(unit);
    }

    World world_;
    // The order of these members matters: assets_ is built from the renderer and the content, so
    // both must be declared before it. They are also destroyed after it.
    std::unique_ptr<SdlRenderer> renderer_;
    Content content_;
    Assets assets_;
    RenderSystem system_;
    Text* labels_[20] = {};
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene;
    scene.Frame();  // labels are rendered once, then kept
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_RenderFrame)->Name("BM_RenderFrame/1280x720_60images_20labels")->Unit(benchmark::kMillisecond);

// The same with one label counting up every frame (a gold counter).
void BM_RenderFrameCounting(benchmark::State& state) {
    Scene scene;
    scene.Frame();
    int gold = 0;
    for (auto _ : state) {
        // The text is new each time (7, 14, 21 gold and so on), so the label can't keep its
        // rendered text. Label 3 is an odd one, so the cost measured is that of text without an
        // outline.
        scene.Label(3).SetValue(std::to_string(gold += 7) + " gold");
        scene.Frame();
    }
}
// The name given here shares the prefix BM_RenderFrame, so a filter on that prefix runs both
// benchmarks.
BENCHMARK(BM_RenderFrameCounting)
    ->Name("BM_RenderFrame/1280x720_one_label_changing")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
