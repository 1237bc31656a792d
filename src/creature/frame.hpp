#pragma once
// The one record the animator hands the renderer each displayed frame. It is
// reused from frame to frame: the animator clears and refills its lists.

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "creature/face.hpp"
#include "creature/pose.hpp"

namespace quenlo::creature::frame {

struct ParticleSpawn {
    std::int32_t glyph = -1;   // a Unicode scalar, or -1 for a plain particle
    glm::vec3 position{0.0f};  // model metres
    glm::vec3 velocity{0.0f};  // metres per second
    float size = 0.0f;         // metres
    float life = 0.0f;         // seconds
    std::uint32_t seed = 0;
    std::uint8_t kind = 0;  // the renderer's particle family

    friend bool operator==(const ParticleSpawn&, const ParticleSpawn&) = default;
};

// A particle the animator carries through its life and hands over each
// frame with its age, instead of a spawn the renderer moves on by itself:
// a frame that comes back (the resting cycle's) brings it back at the same
// place. Past its life, for `pop_life` more, the renderer draws its pop.
struct HeldParticle {
    ParticleSpawn born;  // its start, the place in model metres
    float age = 0.0f;    // seconds

    friend bool operator==(const HeldParticle&, const HeldParticle&) = default;
};

// Seconds a bubble's pop ring shows.
inline constexpr float pop_life = 0.2f;

struct Ripple {
    glm::vec3 position{0.0f};  // model metres
    float strength = 0.0f;
    float age = 0.0f;  // seconds

    friend bool operator==(const Ripple&, const Ripple&) = default;
};

// What a toy pose draws.
struct DishToy {
    std::array<bool, 3> slots{};  // which berry slots show
    friend bool operator==(const DishToy&, const DishToy&) = default;
};
struct BiteToy {
    std::uint8_t slot = 0;  // 0..2
    friend bool operator==(const BiteToy&, const BiteToy&) = default;
};
struct BallToy {
    std::uint8_t look = 0;  // scene::ToyLook
    friend bool operator==(const BallToy&, const BallToy&) = default;
};
struct FoamToy {
    std::uint8_t bubbles = 0;
    friend bool operator==(const FoamToy&, const FoamToy&) = default;
};
using Toy = std::variant<DishToy, BiteToy, BallToy, FoamToy>;

struct ToyPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    float shadow = 0.0f;  // 0..1, the contact shadow's strength
    Toy toy;

    friend bool operator==(const ToyPose&, const ToyPose&) = default;
};

struct FilmPop {
    glm::vec2 origin{0.0f};  // u, v across the film, 0..1
    float age = 0.0f;        // seconds
    friend bool operator==(const FilmPop&, const FilmPop&) = default;
};

struct Flash {
    std::uint32_t on = 0;    // 1 while a flash shows
    glm::vec3 colour{0.0f};  // linear RGB
    friend bool operator==(const Flash&, const Flash&) = default;
};

struct CreatureFrame {
    glm::mat4 model{1.0f};       // model metres -> panel points
    float body_height = 0.0f;    // metres above the floor
    glm::vec2 body_point{0.0f};  // x and z of the cog joint
    bool standing = true;
    face::Face face;
    std::vector<pose::Transform> pose;
    std::vector<glm::mat4> skin;  // world x inverse bind, per joint
    std::vector<ParticleSpawn> particles;
    std::vector<HeldParticle> held;
    std::vector<Ripple> ripples;
    std::vector<ToyPose> toys;
    std::optional<FilmPop> film_pop;
    Flash flash;
    bool wet = false;            // wet eyes: a glossier coat and tear dots on the lids
    float film_coverage = 0.0f;  // 0..1
    float film_bulge = 0.0f;     // -1..1
    std::uint8_t film_mode = 0;  // 0..6
    // Where the film's flow stands in its loop, radians 0..2 pi: it turns
    // with the resting cycle, so a resting jelly's frames come back with it.
    float film_phase = 0.0f;
    // Where the crystals' glints and the geode's flicker stand in their loop,
    // radians 0..2 pi, on the same clock: a resting stone's frames come back.
    float glint_phase = 0.0f;
};

// Whether two frames look alike, so an unchanged frame need not be redrawn.
// The pose and the spawned particles are not compared; the held ones are.
bool same_motion(const CreatureFrame& a, const CreatureFrame& b);

// Whether the shaders animate a frame on their own (the film's flow and the
// crystals' glints are the frame's own numbers, not the shaders').
enum class ShaderMotion : std::uint8_t { None, Some, Always };
ShaderMotion shader_motion(const CreatureFrame& frame);

}  // namespace quenlo::creature::frame
