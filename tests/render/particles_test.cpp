// The live particles round the creature.

#include "render/particles.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace quenlo::render::particles {
namespace {

using creature::frame::ParticleSpawn;

const glm::mat4 placement = glm::scale(glm::mat4(1.0f), glm::vec3(150.0f));

ParticleSpawn spawn(std::uint8_t kind, float life = 1.0f) {
    ParticleSpawn s;
    s.kind = kind;
    s.life = life;
    s.size = 0.05f;
    return s;
}

TEST(Particles, TheCapReplacesTheMostAdvanced) {
    Particles p;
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
    const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), glm::vec3(-150.0f, 150.0f, 150.0f));
    const std::vector<ParticleSpawn> spawns{tiny, thrown};
    p.update(0.0f, spawns, mirrored, 0.0f);
    ASSERT_EQ(p.live.size(), 2u);
    EXPECT_EQ(p.live[0].size, 0.002f);
    EXPECT_EQ(p.live[0].life, 0.05f);
    EXPECT_EQ(p.live[1].velocity.x, -0.5f);
    EXPECT_EQ(p.live[1].scale, 150.0f);
}

TEST(Particles, ADropletLandsOnTheGroundAndEndsSoonAfter) {
    Particles p;
    ParticleSpawn drop = spawn(3, 10.0f);
    drop.position = {0, 0.2f, 0};
    const std::vector<ParticleSpawn> spawns{drop};
    p.update(0.0f, spawns, placement, 0.0f);
    for (int i = 0; i < 40 && !p.live.empty() && p.live[0].position.y > 0.6f; ++i)
        p.update(0.05f, {}, placement, 0.0f);
    ASSERT_EQ(p.live.size(), 1u);
    EXPECT_FLOAT_EQ(p.live[0].position.y, 0.004f * 150.0f);
    EXPECT_LE(p.live[0].life, p.live[0].age + 0.15f);
}

TEST(Particles, ALongGapMovesOnlyAQuarterSecond) {
    Particles p;
    ParticleSpawn s = spawn(4, 10.0f);
    s.velocity = {0, 1.0f, 0};
    const std::vector<ParticleSpawn> spawns{s};
    p.update(0.0f, spawns, placement, 0.0f);
    p.update(0.4f, {}, placement, 0.0f);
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
    for (const Case c : {Case{"bubble", 0, false, false, 1}, Case{"heart", 0, true, false, 0},
                         Case{"chat", 5, true, false, 1}, Case{"fruity z", 1, false, true, 0},
                         Case{"sparkle", 2, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        Particles p;
        p.hearts = c.hearts;
        p.fruity = c.fruity;
        const std::vector<ParticleSpawn> spawns{spawn(c.kind, 0.1f)};
        p.update(0.0f, spawns, placement, 0.0f);
        p.update(0.2f, {}, placement, 0.0f);
        ASSERT_EQ(p.live.size(), c.rings);
        if (c.rings) {
            EXPECT_EQ(p.live[0].kind, 4);
        }
    }
}

}  // namespace
}  // namespace quenlo::render::particles
