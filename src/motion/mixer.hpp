#pragma once
// The clip library of one model and the mixing of clips into poses: clips by
// clip id with their durations, sampling with stepped components, playing
// tracks, the blend of one layer's tracks and the arm blend in chain space.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "creature/asset.hpp"
#include "creature/face.hpp"
#include "creature/pose.hpp"
#include "motion/arms.hpp"
#include "motion/meta.hpp"

namespace quenlo::motion::mixer {

using creature::pose::Transform;
using meta::ClipId;

// How a track plays its clip.
enum class PlayMode : std::uint8_t {
    Loop = 0,     // repeats
    Once = 1,     // plays to its end and holds
    Reverse = 2,  // plays once from its end back to its start
};

// A translation axis of a channel that carries a whole shape or mode number:
// sampled from key to key, never between.
struct SteppedComponent {
    std::uint32_t channel = 0;
    std::uint8_t axis = 0;  // 0 x, 1 y, 2 z
};

// One of the six face-rig controls whose translation axis is such a number:
// left lid z, right lid z, mouth x, film z, geode z, tail z.
struct PinnedChannel {
    bool enabled = false;
    creature::asset::JointIndex joint = 0;
};
using PinnedChannels = std::array<PinnedChannel, 6>;

// What the dominant track of a blend gave for each pinned channel.
struct PinnedValue {
    bool found = false;
    float value = 0;
};
using PinnedValues = std::array<PinnedValue, 6>;

// The pinned channels of a face rig, in the order above.
PinnedChannels pinned_of(const creature::face::FaceRig& rig);

class Library;

// A clip playing on a layer.
struct Track {
    float time = 0;   // seconds into the clip
    float speed = 1;  // play rate; only its magnitude is used
    float weight = 0;
    float fade_rate = 0;  // weight per second; 0 or less jumps to the target
    float target = 1;
    float age = 0;  // seconds since the track started
    std::uint32_t loops = 0;
    float delay = 0;  // seconds before the weight starts to move
    ClipId clip = 0;
    PlayMode mode = PlayMode::Loop;
    bool fresh = true;  // the first advance leaves the time in place
    bool hold = false;  // the next advance leaves the weight in place

    // Moves time and weight by dt; returns the time before and the raw time
    // after (unwrapped for a loop), from which the caller fires clip events.
    std::pair<float, float> advance(const Library& library, float dt);
};

class Library {
  public:
    Library() = default;

    // Binds the model's clips to clip ids by name, finds the stepped
    // components and builds the metadata's arm chains.
    static Library make(const creature::asset::CreatureAsset& asset, const meta::Meta& meta,
                        const creature::face::FaceRig& face_rig,
                        std::span<const glm::mat4> rest_world);

    bool has(ClipId id) const { return id < clips_.size() && clips_[id].has_value(); }
    const std::optional<creature::asset::Clip>& clip(ClipId id) const { return clips_[id]; }
    const std::array<meta::ClipInfo, meta::clip_count>& info() const { return info_; }
    const std::vector<SteppedComponent>& stepped(ClipId id) const { return stepped_[id]; }
    const std::vector<arms::ArmChain>& arm_chains() const { return arm_chains_; }
    float fps() const { return fps_; }

    // The model clip's duration, else frames / fps but at least one frame.
    float duration(ClipId id) const;

    // `out` becomes the rest pose with the clip applied at `time`.
    void sample(ClipId id, float time, std::span<const Transform> rest,
                std::vector<Transform>& out) const;

    // Re-blends the arm chains of `out` between the saved arm joints (upper,
    // fore, hand of each of the first two chains) and the new pose.
    void blend_arms(std::span<const std::optional<std::array<Transform, 3>>> saved,
                    std::span<const Transform> next, std::vector<Transform>& out, float u) const;

  private:
    std::array<std::optional<creature::asset::Clip>, meta::clip_count> clips_;
    std::array<meta::ClipInfo, meta::clip_count> info_;
    std::array<std::vector<SteppedComponent>, meta::clip_count> stepped_;
    std::vector<arms::ArmChain> arm_chains_;
    float fps_ = 30;
};

// One layer's tracks blended into a pose.
struct Layer {
    // Blends the tracks (oldest first) into `out` with eased weights; true
    // when some track weighs more than 0 (`out` untouched otherwise). The
    // dominant track reports the pinned channels' values.
    static bool blend(std::span<const Track> tracks, const Library& library,
                      std::span<const Transform> rest, std::vector<Transform>& scratch,
                      std::vector<Transform>& out, const PinnedChannels& pinned,
                      PinnedValues& values);
};

}  // namespace quenlo::motion::mixer
