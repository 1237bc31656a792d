/*
 * Checks two questions asked of a CreatureFrame: whether two frames show the same motion, and how
 * much a frame needs its shaders to keep moving. Each table case applies one small change to a
 * prepared frame and states the expected answer. The pairs just below and just above a limit fix
 * the tolerances, so changing a tolerance in the code means changing the cases here.
 */
#include "creature/frame.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace quenlo::creature::frame {
namespace {

// Fills each list that the cases change in place: two skin matrices, one ripple and one toy.
// Without these entries the changes that index into them would read past the end.
CreatureFrame sample() {
    CreatureFrame f;
    f.skin = {glm::mat4(1.0f), glm::mat4(2.0f)};
    f.pose = {pose::Transform{}};
    f.ripples = {Ripple{{0, 1, 0}, 0.5f, 0.1f}};
    f.toys = {ToyPose{.toy = BallToy{1}}};
    return f;
}

TEST(Frame, SameMotion) {
    struct Case {
        const char* name;
        std::function<void(CreatureFrame&)> change;
        bool same;
    };
    // The skin's limit lies between 0.000009 and 0.00002, the model's between 0.0009 and 0.002, so
    // the model matrix may drift much further before the frames count as different.
    const std::vector<Case> cases = {
        {"nothing", [](CreatureFrame&) {}, true},
        {"pose only", [](CreatureFrame& f) { f.pose.clear(); }, true},
        {"particles only", [](CreatureFrame& f) { f.particles.push_back({}); }, true},
        {"skin by 0.000009", [](CreatureFrame& f) { f.skin[1][3][0] += 0.000009f; }, true},
        {"skin by 0.00002", [](CreatureFrame& f) { f.skin[1][3][0] += 0.00002f; }, false},
        {"skin count", [](CreatureFrame& f) { f.skin.pop_back(); }, false},
        {"model by 0.0009", [](CreatureFrame& f) { f.model[3][1] += 0.0009f; }, true},
        {"model by 0.002", [](CreatureFrame& f) { f.model[3][1] += 0.002f; }, false},
        {"chase present at 0", [](CreatureFrame& f) { f.face.chase = 0.0f; }, false},
        {"flash colour while off",
         [](CreatureFrame& f) {
             // The flash stays off, so its colour cannot be seen and must not count as motion.
             f.flash.colour = {1, 0, 0};
         },
         true},
        {"flash on", [](CreatureFrame& f) { f.flash.on = 1; }, false},
        {"ripple age", [](CreatureFrame& f) { f.ripples[0].age = 0.2f; }, false},
        {"toy look", [](CreatureFrame& f) { f.toys[0].toy = BallToy{2}; }, false},
        {"toy list longer", [](CreatureFrame& f) { f.toys.push_back({}); }, false},
        {"standing", [](CreatureFrame& f) { f.standing = false; }, false},
        {"film pop", [](CreatureFrame& f) { f.film_pop = FilmPop{}; }, false},
        {"film's flow", [](CreatureFrame& f) { f.film_phase = 0.07f; }, false},
        {"crystals' glints", [](CreatureFrame& f) { f.glint_phase = 0.07f; }, false},
        {"wet eyes", [](CreatureFrame& f) { f.wet = true; }, false},
    };
    const CreatureFrame base = sample();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one change does not carry over into the next.
        CreatureFrame changed = sample();
        c.change(changed);
        EXPECT_EQ(same_motion(base, changed), c.same);
        // Asked both ways round, since a comparison that walks only the first frame's lists could
        // miss an extra entry in the second.
        EXPECT_EQ(same_motion(changed, base), c.same);
    }
}

TEST(Frame, ShaderMotion) {
    struct Case {
        const char* name;
        std::function<void(CreatureFrame&)> change;
        ShaderMotion motion;
    };
    // Chewing calls for constant motion with or without a film, while a chase counts only when
    // there are freckles for it to run over.
    const std::vector<Case> cases = {
        {"still", [](CreatureFrame&) {}, ShaderMotion::None},
        {"chewing", [](CreatureFrame& f) { f.face.mouth_shape = 5; }, ShaderMotion::Always},
        {"chewing with a film",
         [](CreatureFrame& f) {
             f.face.mouth_shape = 5;
             f.film_coverage = 0.5f;
         },
         ShaderMotion::Always},
        {"film pop", [](CreatureFrame& f) { f.film_pop = FilmPop{}; }, ShaderMotion::Always},
        {"coverage 0.001", [](CreatureFrame& f) { f.film_coverage = 0.001f; }, ShaderMotion::None},
        // The film flows by the frame's own phase, not by the shaders' clock.
        {"a film",
         [](CreatureFrame& f) {
             f.film_coverage = 1.0f;
             f.film_phase = 2.0f;
         },
         ShaderMotion::None},
        // So do the crystals' glints.
        {"glints", [](CreatureFrame& f) { f.glint_phase = 2.0f; }, ShaderMotion::None},
        {"chase with freckles",
         [](CreatureFrame& f) {
             f.face.chase = 0.2f;
             f.face.fx.freckles = 0.1f;
         },
         ShaderMotion::Some},
        {"chase without freckles", [](CreatureFrame& f) { f.face.chase = 0.2f; },
         ShaderMotion::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A default frame is at rest, as the first case confirms, so the answer comes from the
        // change alone.
        CreatureFrame f;
        c.change(f);
        EXPECT_EQ(shader_motion(f), c.motion);
    }
}

}  // namespace
}  // namespace quenlo::creature::frame
