/*
 * Checks which directions count as in reach for melee soldiers and for shooters. The reach depends
 * on a random draw, so expectations are built in two ways: tables whose cases hold for forty
 * seeds, or a reseed of the shared generator that lets the test draw the same number the tested
 * code draws next. Soldiers are reached through a probe subclass that sets their range and exposes
 * their range test, while the far-range function is also called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/archer.h"
#include "battle/far_range.h"
#include "battle/gandalf.h"
#include "battle/shotgun.h"
#include "battle/sword_man.h"
#include "battle_fixture.h"
#include "data/random_extensions.h"
#include "engine/random.h"

namespace korvane::testing {
namespace {

// Opens a soldier's range test.
template <class T>
class RangeProbe : public T {
public:
    using T::IsTargetInRange;
    // The base depends on T, so the inherited field is found only through this->.
    void SetRange(float range) { this->_attackRangeMax = range; }
};

class UnitRangeTest : public BattleTest {
protected:
    template <class T>
    RangeProbe<T>& Probe(float range) {
        auto& probe = world->CreateObject("probe").AddComponent<RangeProbe<T>>();
        probe.SetRange(range);
        return probe;
    }
};

struct RangeCase {
    Vec2 direction;
    bool inRange;
};

constexpr float kMelee = 1.2f;

// A case must hold for every seed, so its direction has to lie outside the random zone: shorter
// than the smallest possible reach, or beyond the largest.
void ExpectOverSeeds(const std::function<bool(Vec2)>& inRange, const std::vector<RangeCase>& cases) {
    for (const RangeCase& c : cases)
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Random::Shared().Seed(seed);
            EXPECT_EQ(inRange(c.direction), c.inRange) << "direction (" << c.direction.x << ", " << c.direction.y << ") seed " << seed;
        }
}

TEST_F(UnitRangeTest, MeleeReachIsTheRangeAcrossAndAThirdOfItUpOrDown) {
    // With a range of 1.2 the height band is drawn between 0.3 and 0.4. So 0.29 is in for any draw
    // and 0.41 is out, and a height of exactly a third is expected out as well.
    auto& swordMan = Probe<SwordMan>(kMelee);
    ExpectOverSeeds([&](Vec2 d) { return swordMan.IsTargetInRange(d); },
                    {
                        {{kMelee, 0.0f}, true},
                        {{-kMelee, 0.0f}, true},
                        {{kMelee + 0.01f, 0.0f}, false},
                        {{-kMelee - 0.01f, 0.0f}, false},
                        {{0.0f, 0.29f}, true},
                        {{0.5f, -0.29f}, true},
                        {{0.0f, kMelee / 3.0f}, false},
                        {{0.0f, -0.41f}, false},
                        {{kMelee + 0.1f, 0.1f}, false},
                    });
}

// The height of the band is drawn anew for each test, between a quarter and a third of
// the range: an enemy in between is in reach on some tests only.
TEST_F(UnitRangeTest, MeleeHeightBandIsDrawnAnewBetweenAQuarterAndAThirdOfTheRange) {
    auto& swordMan = Probe<SwordMan>(kMelee);
    int inReach = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The order matters: seed, draw the band, seed again, then test. The second seeding
        // rewinds the generator, so the soldier draws the very band computed here, provided that
        // is its first draw.
        Random::Shared().Seed(seed);
        const float band = RandomExtensions::RandomRange(0.25f * kMelee, kMelee / 3.0f);
        Random::Shared().Seed(seed);
        const bool inRange = swordMan.IsTargetInRange({0.5f, 0.35f});
        EXPECT_EQ(inRange, 0.35f <= band) << "seed " << seed;
        inReach += inRange ? 1 : 0;
    }
    // The height 0.35 lies inside the 0.3 to 0.4 zone, so forty seeds must give both answers. A
    // band that stayed fixed would fail one of these two checks.
    EXPECT_GT(inReach, 0);
    EXPECT_LT(inReach, 40);
}

TEST_F(UnitRangeTest, FarReachIsTheRangeLessOneToTheRangeDrawnAnewEachTimeInEveryDirection) {
    constexpr float kRange = 6.5f;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Shared().Seed(seed);
        // The limit is the range less one plus u. With u = 0.4 it is 5.9, so a length of 5.75 is
        // in and 6.0 is out.
        const float u = RandomExtensions::RandomRange(0.0f, 1.0f);
        for (float angle : {0.0f, 90.0f, 225.0f})
            for (float length : {kRange - 1.01f, kRange - 0.75f, kRange - 0.5f, kRange - 0.25f, kRange, kRange + 0.01f}) {
                const Vec2 direction = Vec2{length, 0.0f}.Rotated(angle);
                Random::Shared().Seed(seed);
                const bool inRange = IsInFarRange(direction, kRange);
                EXPECT_EQ(inRange, length <= kRange + u - 1.0f) << "length " << length << " seed " << seed;
                // The lengths 5.49 and 6.51 have a known answer whatever was drawn, so these
                // checks do not lean on the formula above.
                if (length < kRange - 1.0f) {
                    EXPECT_TRUE(inRange);
                }
                if (length > kRange) {
                    EXPECT_FALSE(inRange);
                }
            }
    }
}

TEST_F(UnitRangeTest, ShootersReachAsFarUpAsAcrossWhereMeleeDoesNot) {
    constexpr float kRange = 5.0f;
    // At 3.9 this is just under 4.0, the shortest reach a shooter can draw at range 5.
    const Vec2 up{0.0f, kRange - 1.1f};
    const Vec2 beyond{0.0f, -(kRange + 0.01f)};
    const std::vector<std::pair<const char*, std::function<bool(Vec2)>>> shooters = {
        {"Archer", [p = &Probe<Archer>(kRange)](Vec2 d) { return p->IsTargetInRange(d); }},
        {"Shotgun", [p = &Probe<Shotgun>(kRange)](Vec2 d) { return p->IsTargetInRange(d); }},
        {"Gandalf", [p = &Probe<Gandalf>(kRange)](Vec2 d) { return p->IsTargetInRange(d); }},
    };
    for (const auto& [name, inRange] : shooters) {
        SCOPED_TRACE(name);
        ExpectOverSeeds(inRange, {{up, true}, {up.Rotated(135.0f), true}, {beyond, false}});
    }
    // At the same range a melee band ends at 5 / 3, about 1.67, so 3.9 straight up stays out.
    auto& swordMan = Probe<SwordMan>(kRange);
    ExpectOverSeeds([&](Vec2 d) { return swordMan.IsTargetInRange(d); }, {{up, false}});
}

}  // namespace
}  // namespace korvane::testing
