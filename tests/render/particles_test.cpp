// The live particles round the creature.

#include "render/particles.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace quenlo::render::particles {
namespace {

using creature::frame::ParticleSpawn;

// Scales evenly by 150, so a start height of 0.2 is placed at 30 and the ground height of 0.004 at
// 0.6. The expected positions in the tests below are written as model units times this number.
const glm::mat4 placement = glm::scale(glm::mat4(1.0f), glm::vec3(150.0f));

// Sets kind, life and size only; a test that cares about position, velocity or seed writes it
// afterwards. The size of 0.05 lies well above the floor of 0.002 that a spawn of size 0 is raised
// to.
ParticleSpawn spawn(std::uint8_t kind, float life = 1.0f) {
    ParticleSpawn s;
    s.kind = kind;
    s.life = life;
    s.size = 0.05f;
    return s;
}

TEST(Particles, TheCapReplacesTheMostAdvanced) {
    Particles p;
    // Fills the list to its cap of 24 with seeds 0 to 23, where seed 5 alone is nine tenths
    // through its life. The lives are all one second, so the greatest age and the greatest share
    // of life pick out the same particle.
    for (int i = 0; i < 24; ++i) {
        Particle q;
        q.life = 1.0f;
        q.age = i == 5 ? 0.9f : 0.1f;
        q.seed = std::uint32_t(i);
        p.push(q);
    }
    Particle fresh;
    fresh.life = 1.0f;
    fresh.seed = 99;
    p.push(fresh);
    // Asserted rather than expected, because back() on an empty list would be undefined.
    ASSERT_EQ(p.live.size(), 24u);
    EXPECT_EQ(p.live.back().seed, 99u);
    for (const auto& q : p.live)
        EXPECT_NE(q.seed, 5u);
}

TEST(Particles, SparklesAreLimitedToFiveAlive) {
    for (const int alive : {4, 5}) {
        SCOPED_TRACE(alive);
        Particles p;
        std::vector<ParticleSpawn> sparkles(std::size_t(alive), spawn(2));
        // A step of zero seconds takes the spawns in without ageing them, so none can end before
        // the second update adds one more. Starting from 4 the extra sparkle fits and makes 5;
        // starting from 5 it is dropped and the count stays at 5.
        p.update(0.0f, sparkles, placement, 0.0f);
        const std::vector<ParticleSpawn> one{spawn(2)};
        p.update(0.0f, one, placement, 0.0f);
        EXPECT_EQ(p.live.size(), std::size_t(alive + (alive == 4 ? 1 : 0)));
    }
}

TEST(Particles, SpawnsTakeTheirFloorsAndMirroredVelocity) {
    Particles p;
    ParticleSpawn tiny = spawn(4, 0.0f);
    tiny.size = 0.0f;
    ParticleSpawn thrown = spawn(2);
    thrown.velocity = {0.5f, 0, 0};
    // Only x is negated. A velocity of 0.5 along x becomes -0.5, not -75: direction follows the
    // mirroring, while the factor of 150 is kept apart in `scale`, and positive.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(-150.0f, 150.0f, 150.0f));
    const std::vector<ParticleSpawn> spawns{tiny, thrown};
    p.update(0.0f, spawns, mirrored, 0.0f);
    ASSERT_EQ(p.live.size(), 2u);
    // The floors are in model units, before the scale of 150 is applied.
    EXPECT_EQ(p.live[0].size, 0.002f);
    EXPECT_EQ(p.live[0].life, 0.05f);
    EXPECT_EQ(p.live[1].velocity.x, -0.5f);
    EXPECT_EQ(p.live[1].scale, 150.0f);
}

TEST(Particles, ADropletLandsOnTheGroundAndEndsSoonAfter) {
    Particles p;
    // Ten seconds of life rule out old age as the reason the drop ends.
    ParticleSpawn drop = spawn(3, 10.0f);
    drop.position = {0, 0.2f, 0};
    const std::vector<ParticleSpawn> spawns{drop};
    p.update(0.0f, spawns, placement, 0.0f);
    // At most 40 steps of 0.05, two seconds of falling from a height of 30. The loop stops as soon
    // as the drop is down, while it is still in the list, and tests for an empty list before it
    // reads the first entry.
    for (int i = 0; i < 40 && !p.live.empty() && p.live[0].position.y > 0.6f; ++i)
        p.update(0.05f, {}, placement, 0.0f);
    ASSERT_EQ(p.live.size(), 1u);
    EXPECT_FLOAT_EQ(p.live[0].position.y, 0.004f * 150.0f);
    // Landing cuts the life short: at most 0.15 seconds are left, where most of the ten would have
    // been.
    EXPECT_LE(p.live[0].life, p.live[0].age + 0.15f);
}

TEST(Particles, ALongGapMovesOnlyAQuarterSecond) {
    Particles p;
    ParticleSpawn s = spawn(4, 10.0f);
    s.velocity = {0, 1.0f, 0};
    const std::vector<ParticleSpawn> spawns{s};
    p.update(0.0f, spawns, placement, 0.0f);
    p.update(0.4f, {}, placement, 0.0f);
    // The gap of 0.4 seconds counts as 0.25, for the age and the movement alike: at one unit a
    // second the particle climbs to 37.5, not 60.
    EXPECT_FLOAT_EQ(p.live[0].age, 0.25f);
    EXPECT_NEAR(p.live[0].position.y, 0.25f * 150.0f, 1e-3f);
}

TEST(Particles, EndedBubblesLeavePopRingsUnlessTheyAreHearts) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool hearts, fruity;
        std::size_t rings;
    };
    // The heart look takes the ring from kind 0 but not from kind 5, and the fruity look takes it
    // from kind 1. A sparkle leaves none under either flag unset.
    for (const Case c : {Case{"bubble", 0, false, false, 1}, Case{"heart", 0, true, false, 0},
                         Case{"chat", 5, true, false, 1}, Case{"fruity z", 1, false, true, 0},
                         Case{"sparkle", 2, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        Particles p;
        p.hearts = c.hearts;
        p.fruity = c.fruity;
        const std::vector<ParticleSpawn> spawns{spawn(c.kind, 0.1f)};
        p.update(0.0f, spawns, placement, 0.0f);
        // A step of 0.2 outlasts the life of 0.1, so the particle ends and its ring, itself a live
        // particle of kind 4, is in the list after the same update.
        p.update(0.2f, {}, placement, 0.0f);
        ASSERT_EQ(p.live.size(), c.rings);
        if (c.rings) {
            EXPECT_EQ(p.live[0].kind, 4);
        }
    }
}

// A held particle is drawn where a spawn of the same start would be after
// as many seconds (stepped finely), mirrored as spawns are; once its life is
// over, its pop ring where it ended, for the ring's life, unless the look's
// bubbles end without one.
TEST(Particles, AHeldBubbleIsWhereASpawnedOneIs) {
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool mirrored, fruity;
        float age;
        std::size_t drawn;  // 0: gone, 1: the bubble or its ring
        std::uint8_t drawn_kind;
    };
    const Case cases[] = {
        {"born", 1, false, false, 0.0f, 1, 1},      {"rising", 1, false, false, 1.3f, 1, 1},
        {"mirrored", 1, true, false, 1.3f, 1, 1},   {"a plain bubble", 0, false, false, 0.7f, 1, 0},
        {"popping", 1, false, false, 2.1f, 1, 4},   {"popped", 1, false, false, 2.25f, 0, 0},
        {"a fruity z", 1, false, true, 2.1f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 at =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(90.0f, 40.0f, 0.0f)),
                       glm::vec3(c.mirrored ? -150.0f : 150.0f, 150.0f, 150.0f));
        // A life of 2 seconds puts the ages 0, 0.7 and 1.3 before its end, 2.1 within the ring's
        // life and 2.25 after it.
        ParticleSpawn born = spawn(c.kind, 2.0f);
        born.position = {0.12f, 0.7f, 0.05f};
        born.velocity = {0.02f, 0.07f, 0.0f};
        born.seed = 2654435761u;
        Particles spawned;
        spawned.fruity = c.fruity;
        const std::vector<ParticleSpawn> spawns{born};
        spawned.update(0.0f, spawns, at, 0.0f);
        constexpr int steps_per_second = 2000;
        // Rounds instead of cutting off, so that a product just under a whole number does not lose
        // a step: 1.3 seconds are 2600 steps.
        const int steps = static_cast<int>(std::lround(c.age * steps_per_second));
        for (int i = 0; i < steps; ++i)
            spawned.update(1.0f / steps_per_second, {}, at, 0.0f);
        std::vector<Particle> drawn;
        const std::vector<creature::frame::HeldParticle> held{{born, c.age}};
        // Called on the same object so that the held particle sees the same `fruity` flag. The
        // result goes to `drawn`, and `live` must still hold just what the steps left there.
        spawned.add_held(held, at, drawn);
        ASSERT_EQ(drawn.size(), c.drawn);
        ASSERT_EQ(spawned.live.size(), c.drawn);
        // Both lists are empty here, so there is no first entry to compare.
        if (c.drawn == 0)
            continue;
        const Particle& want = spawned.live[0];
        const Particle& got = drawn[0];
        EXPECT_EQ(got.kind, c.drawn_kind);
        EXPECT_EQ(got.kind, want.kind);
        // The stepped age is a sum of thousands of small floats and drifts a little from the age
        // given directly.
        EXPECT_NEAR(got.age, want.age, 1e-3f);
        EXPECT_FLOAT_EQ(got.size, want.size);
        EXPECT_FLOAT_EQ(got.life, want.life);
        EXPECT_EQ(got.seed, want.seed);
        EXPECT_FLOAT_EQ(got.scale, want.scale);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got.position[k], want.position[k], 0.05f) << "axis " << k;  // points
    }
}

}  // namespace
}  // namespace quenlo::render::particles
