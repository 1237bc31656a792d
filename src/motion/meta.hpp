#pragma once
// The animator's clip metadata for one model: the built-in clip table with
// what the model's `<stem>.meta.json` changes, and the model-wide settings of
// simulated bones, tails, light lean, glasses, arms, squash and rolling.

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motion/meta/clips.hpp"

namespace quenlo::motion::meta {

// A set of body layers, one bit per letter L S Q F B M P R.
struct Layers {
    static constexpr std::uint8_t L = 0x01, S = 0x02, Q = 0x04, F = 0x08, B = 0x10, M = 0x20,
                                  P = 0x40, R = 0x80;

    std::uint8_t bits = 0;

    // Upper-case layer letters outside parentheses; everything else is passed over.
    static Layers parse(std::string_view text);

    bool has(std::uint8_t layer) const { return (bits & layer) != 0; }
    friend bool operator==(Layers, Layers) = default;
};

// A named moment in a clip; the codes are fixed (0 to 59).
enum class Event : std::uint8_t {
    impact,
    push_off,
    land,
    snap,
    launch,
    through_hoop,
    film_formed,
    branch,
    berry_grab,
    berry_toss,
    berry_in_mouth,
    swallow,
    film_flash,
    burp_bubble,
    hiccup,
    foam_drop,
    bubble_grow,
    proud_bubble_spawn,
    drip,
    knock,
    film_pop,
    jump,
    beat,
    wipe_start,
    shake,
    bat,
    through_hole,
    on_loop,
    drop,
    chase,
    sneeze,
    tada,
    dust_puff,
    sparkle,
    crystal_flash,
    tap,
    pat,
    clunk,
    sneeze_dust,
    squeak,
    roar,
    pounce,
    pebble_drop,
    lick,
    snore,
    chomp,
    finger_snap,
    ting,
    glasses_push,
    sip,
    strum,
    pew,
    high_five,
    bloom_pop,
    pollen,
    crumbs,
    drops,
    pour,
    blow,
    stretch,
};

inline constexpr std::size_t event_count = 60;

// The event named by `name` once its trailing digits and underscores are
// dropped ("knock_2" is knock); none for any other text.
std::optional<Event> event_from_name(std::string_view name);
std::string_view event_name(Event event);

struct ClipInfo {
    std::vector<std::pair<Event, float>> events;  // (event, clip frame), by frame
    std::optional<float> speed;                   // ground speed, metres per second
    std::uint32_t frames = 0;                     // length in frames at the model's fps
    bool loops = false;
    bool hold_last_frame = false;
    Layers layers;

    friend bool operator==(const ClipInfo&, const ClipInfo&) = default;
};

// A chain of bones swung by a spring (the tail, or a plant's stem).
struct Tail {
    std::vector<std::string> bones;  // chain order; the "leaf" bone last when given
    float frequency_hz = 0;
    float damping = 0;     // ratio, at most 1
    float phase_step = 0;  // radians from one bone to the next

    friend bool operator==(const Tail&, const Tail&) = default;
};

struct LeanBone {
    std::string bone;
    float degrees = 0;  // finite, of magnitude below 90
    friend bool operator==(const LeanBone&, const LeanBone&) = default;
};

struct UpBone {
    std::string bone;
    float degrees = 0;
    glm::vec3 lift_axis{0};  // unit, glTF axes
    friend bool operator==(const UpBone&, const UpBone&) = default;
};

struct Leaf {
    std::string first;                                    // the petiole's bone
    std::string second;                                   // the blade's bone
    glm::vec3 lift_axis{0}, swing_axis{0}, roll_axis{0};  // unit, glTF axes
    // The pose named "droop", in degrees.
    float droop_lift = 0, droop_roll = 0, droop_swing = 0;
    friend bool operator==(const Leaf&, const Leaf&) = default;
};

struct LightLean {
    std::vector<LeanBone> across;  // by bone name
    std::vector<UpBone> up;        // in leaf order
    glm::vec3 petiole{0.5f};       // share of a leaf's motion its petiole takes, each 0..1
    std::vector<Leaf> leaves;      // by leaf name
    friend bool operator==(const LightLean&, const LightLean&) = default;
};

struct Shades {
    std::string glasses_bone;
    std::vector<std::string> brow_bones;
    float lowered_angle = 0;      // radians about the world x axis
    glm::vec3 lowered_offset{0};  // glTF axes, metres
    float brow_raise = 0;         // metres, at least 0
    float brow_lowered = 0;       // brow_raise × -0.85
    friend bool operator==(const Shades&, const Shades&) = default;
};

struct Arms {
    std::vector<std::array<std::string, 3>> chains;  // upper, fore, hand
    bool has_body = false;
    glm::vec3 body_centre{0};  // glTF axes, metres
    glm::vec3 body_radii{0};
    friend bool operator==(const Arms&, const Arms&) = default;
};

struct Meta {
    std::array<ClipInfo, clip_count> clips;
    std::vector<std::string> simulation_owned;
    std::vector<std::string> own_clips;  // entry k names clip 167 + k; at most 16
    std::optional<Tail> tail;
    std::optional<Tail> stem;
    std::optional<LightLean> light_lean;
    std::optional<Shades> shades;
    std::optional<Arms> arms;
    std::map<std::string, glm::vec3> bone_tails;  // glTF axes
    std::array<float, 2> squash_limits{0.72f, 1.35f};
    float fps = 30;
    float walk_speed = 0.25f;  // metres per second of walk_waddle
    float hole_counter_fraction = 0.35f;
    float eye_counter_fraction = 0.5f;
    float roll_radius = 0.33f;  // metres
    bool rigid = false;

    // The built-in clip table and the fixed defaults.
    static Meta defaults();

    // Reads a meta file's text onto the defaults; "bad meta JSON: {}" on a
    // file that cannot be used, and then nothing of it is.
    [[nodiscard]] static std::expected<Meta, std::string> parse(std::string_view text);

    // Reads the file and parses it; errors are "{path}: {reason}".
    [[nodiscard]] static std::expected<Meta, std::string> load(const std::filesystem::path& path);

    // The name under which a model carries the clip: the built-in row's name,
    // or the own clip's name (empty for an own slot the file did not name).
    std::string_view clip_name(ClipId id) const;

    // The clip a playbook names: the built-in row of that name, else the own
    // clip of that name (167 + its index), else idle_breathe (0).
    ClipId clip_named(std::string_view name) const;

    friend bool operator==(const Meta&, const Meta&) = default;
};

}  // namespace quenlo::motion::meta
