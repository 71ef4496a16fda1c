// A crowd of demo figures as the battle shows them: every frame each one advances its
// animation, poses its skeleton, works out world transforms and builds its mesh; and the
// same crowd headless, advancing its animations alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_loader.h"
#include "engine/skeleton/skeleton_mesh.h"

namespace korvane {
namespace {

// Draws nothing; every texture is 1024 pixels square.
class QuietRenderer : public Renderer {
public:
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    TextureId CreateTexture(SDL_Surface*) override { return 1; }
    TextureId CreateBlankTexture(int, int) override { return 1; }
    bool UpdateTexture(TextureId, const RectI&, const std::uint8_t*, int) override { return true; }
    void DestroyTexture(TextureId) override {}
    Vec2 TextureSize(TextureId) const override { return {1024, 1024}; }
    void BeginFrame(Color) override {}
    void DrawTexture(TextureId, const RectF&, const RectF&, float, Vec2, bool, bool, Color) override {}
    void DrawGeometry(TextureId, std::span<const Vertex> vertices, std::span<const int>, Blend) override {
        benchmark::DoNotOptimize(vertices.data());
    }
    void FillRect(const RectF&, Color) override {}
    void DrawLines(std::span<const Vec2>, Color) override {}
    void SetClip(const RectF*) override {}
    void EndFrame() override {}
    bool SavePng(const std::string&, std::string&) override { return false; }
};

struct Figure {
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    SkeletonMesh mesh;
};

const char* const kAnimations[] = {"idle", "run", "attack", "fly"};

// count figures of the demo skeleton, each playing one of the animations, out of step.
std::vector<Figure> MakeCrowd(const std::shared_ptr<const SkeletonData>& data, int count) {
    std::vector<Figure> crowd(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Figure& figure = crowd[static_cast<std::size_t>(i)];
        figure.skeleton = std::make_unique<Skeleton>(data);
        figure.skeleton->SetSkin(i % 2 ? "red_1" : "blue_1");
        figure.skeleton->flipX = i % 3 == 0;
        figure.state = std::make_unique<AnimationState>(data);
        figure.state->SetAnimation(0, kAnimations[i % 4], true);
        figure.state->Update(0.01f * static_cast<float>(i));  // out of step with each other
    }
    return crowd;
}

// Now and then a figure switches animation, mixing.
void SwitchOne(std::vector<Figure>& crowd, int& frame) {
    Figure& switching = crowd[static_cast<std::size_t>(frame++) % crowd.size()];
    switching.state->SetAnimation(0, kAnimations[frame % 4], true);
}

std::shared_ptr<const SkeletonData> DemoData(benchmark::State& bench) {
    const Content content(std::string(KORVANE_SOURCE_DIR) + "/content");
    auto data = SkeletonLoader::FromContent(content, "demo");
    if (!data) bench.SkipWithError("content/skeletons/demo.json did not load");
    return data;
}

void BM_SkeletonCrowdFrame(benchmark::State& bench) {
    const std::shared_ptr<const SkeletonData> data = DemoData(bench);
    if (!data) return;
    Sprite sprite;
    sprite.texture = 1;
    sprite.rect = {0, 0, 64, 64};
    const SkeletonMesh::SpriteFinder find = [&sprite](std::string_view) { return &sprite; };
    QuietRenderer renderer;
    const int count = static_cast<int>(bench.range(0));
    std::vector<Figure> crowd = MakeCrowd(data, count);
    const Affine toTarget{100.0f, 0.0f, 0.0f, -100.0f, 960.0f, 540.0f};
    int frame = 0;
    for (auto _ : bench) {
        for (Figure& figure : crowd) {
            figure.state->Update(1.0f / 60.0f);
            figure.state->Apply(*figure.skeleton);
            figure.skeleton->UpdateWorldTransform();
            figure.mesh.Build(*figure.skeleton, find, renderer);
            figure.mesh.Draw(renderer, toTarget);
        }
        SwitchOne(crowd, frame);
    }
    // One iteration is one frame: its time is the frame's cost.
    bench.counters["figures"] = count;
    bench.counters["quads"] = static_cast<double>(crowd.front().mesh.QuadCount());
}
BENCHMARK(BM_SkeletonCrowdFrame)->Arg(120)->Unit(benchmark::kMicrosecond);

// The same crowd in a headless battle: only the animation times advance, for the events
// and completions; nothing is posed.
void BM_SkeletonCrowdHeadlessFrame(benchmark::State& bench) {
    const std::shared_ptr<const SkeletonData> data = DemoData(bench);
    if (!data) return;
    const int count = static_cast<int>(bench.range(0));
    std::vector<Figure> crowd = MakeCrowd(data, count);
    int frame = 0;
    for (auto _ : bench) {
        for (Figure& figure : crowd) figure.state->Update(1.0f / 60.0f);
        SwitchOne(crowd, frame);
    }
    bench.counters["figures"] = count;
}
BENCHMARK(BM_SkeletonCrowdHeadlessFrame)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvane
