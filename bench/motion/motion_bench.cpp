// Per-frame costs of the motion routines: the outline's support query (run
// dozens of times a frame in dance turns), a layer blend of four tracks,
// springs over a long frame, and reading a meta file.

#include <benchmark/benchmark.h>

#include <string>

#include "creature/face.hpp"
#include "creature/pose.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"
#include "motion/outline.hpp"
#include "motion/spring.hpp"

namespace {

using namespace quenlo;

void support_query(benchmark::State& state) {
    motion::outline::Outline outline = motion::outline::Outline::defaults();
    float angle = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(outline.support(angle, 0.33f));
        // Another direction for each query, so the result cannot be worked out once and reused.
        angle += 0.13f;
    }
}
BENCHMARK(support_query);

// A chain of 40 joints, each clip turning and moving every joint.
struct Model {
    creature::asset::CreatureAsset asset;
    motion::mixer::Library library;
    std::vector<creature::pose::Transform> rest;

    Model() {
        // Joint 0 keeps its default parent and each other joint hangs from the one before it, so
        // parents come before their children. This is the deepest tree 40 joints can make: a world
        // transform of the last one passes through all the others.
        std::vector<creature::asset::Joint> joints(40);
        for (std::size_t j = 0; j < joints.size(); ++j) {
            joints[j].name = "bone_" + std::to_string(j);
            if (j > 0)
                joints[j].parent = static_cast<creature::asset::JointIndex>(j - 1);
            // Relative to the parent, so the last joint rests 40 x 0.05 = 2 units up.
            joints[j].rest.translation = {0, 0.05f, 0};
        }
        asset.skeleton = *creature::asset::Skeleton::make(glm::mat4(1), 40, joints);
        for (std::string name : {"idle_breathe", "walk_waddle", "think_loop", "dance_loop"}) {
            // The length of 1 matches the last key time of both channels below.
            creature::asset::Clip clip{name, {}, 1};
            for (creature::asset::JointIndex j = 0; j < 40; ++j) {
                creature::asset::Channel turn;
                turn.joint = j;
                // One time for each key: no turn at 0, 0.3 radians about z at 0.5, and none again
                // at 1, so the loop closes without a jump.
                turn.times = {0, 0.5f, 1};
                turn.keys = creature::asset::Rotations{{glm::quat(1, 0, 0, 0),
                                                        glm::angleAxis(0.3f, glm::vec3(0, 0, 1)),
                                                        glm::quat(1, 0, 0, 0)}};
                clip.channels.push_back(turn);
                creature::asset::Channel move;
                move.joint = j;
                move.times = {0, 1};
                // Starts at the joint's rest translation and slides 0.01 along x.
                move.keys = creature::asset::Translations{{{0, 0.05f, 0}, {0.01f, 0.05f, 0}}};
                clip.channels.push_back(move);
            }
            asset.clips.push_back(clip);
        }
        // Only after the skeleton is made, and before the library, which needs the world
        // transforms worked out from this pose as well as the finished clips.
        rest = creature::pose::Pose::rest(asset.skeleton).joints;
        auto world = creature::pose::Pose{rest}.world(asset.skeleton);
        library =
            motion::mixer::Library::make(asset, motion::meta::Meta::defaults(),
                                         creature::face::FaceRig::make(asset.skeleton), world);
    }
};

void layer_blend(benchmark::State& state) {
    Model model;
    motion::mixer::Track tracks[4];
    // Ids in the library, not indexes into the asset's four clips, which would stop at 3.
    const motion::meta::ClipId clips[4] = {0, 2, 21, 26};
    for (int i = 0; i < 4; ++i) {
        tracks[i].clip = clips[i];
        // The weights come to 0.3, 0.5, 0.7 and 0.9: 2.4 together, so the blend is given weights
        // that do not add up to one.
        tracks[i].weight = 0.3f + 0.2f * static_cast<float>(i);
    }
    // Kept outside the loop so that the storage they grow in the first blend can serve the later
    // ones.
    std::vector<creature::pose::Transform> scratch, out;
    motion::mixer::PinnedValues values;
    float time = 0;
    for (auto _ : state) {
        for (auto& track : tracks)
            track.time = time;
        benchmark::DoNotOptimize(motion::mixer::Layer::blend(tracks, model.library, model.rest,
                                                             scratch, out, {}, values));
        // Goes from 0 to about 0.91 in steps of 0.016 and starts again, so the time stays inside
        // the clips, which end at 1.
        time = time > 0.9f ? 0 : time + 0.016f;
    }
}
BENCHMARK(layer_blend);

void spring_long_frame(benchmark::State& state) {
    // Not reset between iterations: only the first call starts from zero, and each later one goes
    // on from the value and speed the last one left.
    motion::spring::Spring<glm::vec3> spring{{0, 0, 0}, {0, 0, 0}, 3, 0.4f};
    for (auto _ : state) {
        spring.follow({0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 1, 0.5f, motion::spring::max_step);
        benchmark::DoNotOptimize(spring.value);
    }
}
BENCHMARK(spring_long_frame);

void meta_parse(benchmark::State& state) {
    std::string text = R"({"fps": 30, "rigid": false, "walk": {"speed_m_s": 0.3},
        "squash": {"limits": [0.7, 1.4]}, "tail": {"bones": ["t1", "t2", "t3"]},
        "palette": {"fixed": {"dust": "#aabbcc"}}, "clips": [)";
    // Sixty clips with names of their own, "own_0" to "own_59", so none repeats another.
    for (int i = 0; i < 60; ++i) {
        // The `std::string` in the middle is what makes the joining work: two plain literals
        // cannot be added with `+`.
        text +=
            (i ? "," : "") + std::string(R"({"name": "own_)") + std::to_string(i) +
            R"(", "frames": 48, "loop": true, "layers": "L S B", "events": {"tap": 12, "land": 30}})";
    }
    text += "]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(motion::meta::Meta::parse(text));
}
BENCHMARK(meta_parse);

}  // namespace
