/*
 * Exercises a particle emitter by reading its live particles, counts and draw calls. Apart from
 * the one-shot test, which lets the world's steps do the work, the emitter is driven by hand with
 * Burst and Advance. Where a test compares or bounds random values, it lends the emitter a seeded
 * source.
 */
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/assets.h"
#include "engine/world.h"
#include "render_recorder.h"

namespace korvane {
namespace {

using testing_support::DrawCall;
using testing_support::RecordingRenderer;

class ParticlesTest : public ::testing::Test {
protected:
    // Makes a new object on each call, so a test may ask for several emitters; the world owns
    // them. Fields not set here keep the component's defaults, which some tests rely on.
    ParticleEmitter& Emitter() {
        GameObject& object = world.CreateObject("Blast");
        object.SetLocalPosition({1.0f, 2.0f});
        ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
        emitter.speedMin = 1.0f;
        emitter.speedMax = 3.0f;
        emitter.lifetimeMin = 0.5f;
        emitter.lifetimeMax = 1.0f;
        emitter.gravity = {0.0f, -10.0f};
        return emitter;
    }

    // Where every particle is after a burst and some steps from a seeded source.
    std::vector<Vec2> Run(std::uint64_t seed) {
        Random random(seed);
        ParticleEmitter& emitter = Emitter();
        // The emitter works from this local source, so it must not be stepped once Run returns;
        // the positions are copied out and the object is destroyed before that.
        emitter.SetRandom(&random);
        emitter.Burst(20);
        for (int i = 0; i < 10; ++i) emitter.Advance(1.0f / 60.0f);
        std::vector<Vec2> positions;
        for (const auto& p : emitter.Particles()) positions.push_back(p.position);
        emitter.Object().Destroy();
        return positions;
    }

    World world;
};

TEST_F(ParticlesTest, TheSameSeedReplaysTheSameParticles) {
    const auto first = Run(7), again = Run(7), other = Run(8);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ParticlesTest, ParticlesStartAtTheEmitterWithinTheirRangesAndFall) {
    Random random(3);
    ParticleEmitter& emitter = Emitter();
    emitter.SetRandom(&random);
    // 90 degrees is straight up and the spread is the full angle, 30 to either side. Sideways
    // speed is then at most sin 30, or half, of the speed.
    emitter.direction = 90.0f;
    emitter.spread = 60.0f;
    emitter.Burst(50);
    for (const auto& p : emitter.Particles()) {
        EXPECT_EQ(p.position, (Vec2{1.0f, 2.0f}));
        const float speed = p.velocity.Length();
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        EXPECT_GT(p.velocity.y, 0.0f);                      // within 30 degrees of straight up
        EXPECT_LE(std::abs(p.velocity.x), speed * 0.5f + 1e-4f);
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    const float before = emitter.Particles()[0].velocity.y;
    emitter.Advance(0.1f);
    EXPECT_NEAR(emitter.Particles()[0].velocity.y, before - 1.0f, 1e-4f);
}

// A template cannot ask for more than an emitter holds or emits, and a rate set in code
// beyond any count owes no more than the cap.
TEST_F(ParticlesTest, RatesAndCapsBeyondTheLimitsAreRefused) {
    for (const char* fields : {R"({"maxParticles": 2000000000})", R"({"maxParticles": -1})", R"({"rate": 1e30})",
                               R"({"rate": -5})"}) {
        LogCapture log;
        JsonReader reader("spark.json");
        ParticleEmitter& emitter = Emitter();
        emitter.Read(nlohmann::json::parse(fields), reader);
        EXPECT_EQ(emitter.maxParticles, 256) << fields;
        EXPECT_EQ(emitter.rate, 0.0f) << fields;
        EXPECT_EQ(log.LineCount(), 1) << fields << ": " << log.Text();
        EXPECT_TRUE(log.Contains("spark.json")) << log.Text();
    }
    ParticleEmitter& flood = Emitter();
    // Close to the largest float, about 3.4e38, so a debt that piled up over the three steps would
    // overflow.
    flood.rate = 3e38f;
    flood.emitting = true;
    flood.maxParticles = 50;
    for (int i = 0; i < 3; ++i) flood.Advance(1.0f);
    EXPECT_EQ(flood.Count(), 50);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleEmitter& emitter = Emitter();
    emitter.Burst(30);
    emitter.Advance(0.49f);
    EXPECT_EQ(emitter.Count(), 30);
    emitter.Advance(0.52f);
    EXPECT_EQ(emitter.Count(), 0);
}

TEST_F(ParticlesTest, TheRateEmitsEvenlyAndTheCapHolds) {
    ParticleEmitter& emitter = Emitter();
    // Long lives keep deaths out of the count. 8 a second times 0.0625 is 0.5, a fraction a float
    // holds exactly, so four steps owe exactly 2.
    emitter.lifetimeMin = emitter.lifetimeMax = 100.0f;
    emitter.rate = 8.0f;
    for (int i = 0; i < 4; ++i) emitter.Advance(0.0625f);  // half a particle each
    EXPECT_EQ(emitter.Count(), 2);
    emitter.emitting = false;
    emitter.Advance(1.0f);
    EXPECT_EQ(emitter.Count(), 2);
    // Stopping the rate does not stop Burst. With two alive, the cap of 10 lets in 8 of the 50.
    emitter.maxParticles = 10;
    emitter.Burst(50);
    EXPECT_EQ(emitter.Count(), 10);
}

TEST_F(ParticlesTest, AOneShotEmitterBurstsOnStartAndGoesWhenEmpty) {
    ParticleEmitter& emitter = Emitter();
    emitter.burstOnStart = 12;
    emitter.destroyWhenDone = true;
    // The reference turns false once the object is gone, which is why the loop tests it and leaves
    // the emitter itself alone.
    const ObjectRef object = emitter.Object().Ref();
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(object);
    EXPECT_EQ(emitter.Count(), 12);
    // 70 steps are about 1.17 seconds, past the longest lifetime of 1, so the emitter runs empty
    // and its object goes.
    for (int i = 0; i < 70 && object; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(object);
}

TEST_F(ParticlesTest, DrawsEveryLiveParticleInOneBatchSizedAndColouredByAge) {
    RecordingRenderer renderer;
    Content content("/nonexistent");
    Assets assets(renderer, content);
    ParticleEmitter& emitter = Emitter();
    // Equal ends and no gravity take chance out of age and place: at 0.5 seconds each particle is
    // half way through its life and still at (1, 2).
    emitter.lifetimeMin = emitter.lifetimeMax = 1.0f;
    emitter.speedMin = emitter.speedMax = 0.0f;
    emitter.gravity = {};
    emitter.startSize = 0.2f;
    emitter.endSize = 0.0f;
    emitter.startColor = {255, 0, 0, 255};
    emitter.endColor = {255, 0, 0, 0};
    emitter.Burst(3);
    emitter.Advance(0.5f);
    // World (0, 0) lands on pixel (960, 540) at 100 pixels a unit with y turned over, so (1, 2) is
    // drawn at (1060, 340).
    emitter.Draw(DrawContext{renderer, assets, {960, 540}, 100.0f, 1.0f});
    const auto batches = renderer.Of(DrawCall::Geometry);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices, 12);
    EXPECT_EQ(renderer.geometryIndices.size(), 18u);
    EXPECT_NEAR(batches[0].color.a, 128, 1);
    // Half way: 0.1 units across, 10 pixels, centred on the emitter at (1, 2).
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    // The first 4 of the 12 vertices are one particle. A square's width grows with its turn, from
    // its side of 10 up to its diagonal of 10 * 1.4142.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = renderer.geometry[static_cast<std::size_t>(i)].position;
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    EXPECT_NEAR((left + right) / 2, 1060.0f, 1e-3f);
    EXPECT_NEAR((top + bottom) / 2, 340.0f, 1e-3f);
    EXPECT_LE(right - left, 10.0f * 1.4143f + 1e-3f);  // a turned square
    EXPECT_GE(right - left, 10.0f - 1e-3f);
}

}  // namespace
}  // namespace korvane
