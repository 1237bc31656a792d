#pragma once
// A kind's playbook: how the creature plays with each of its toys on its own,
// read from "<stem>.play.json" beside the model, with clip lengths, events and
// socket places from "<stem>.meta.json". Built once per model file and then
// shared, unchanged, for the life of the process.

#include <array>
#include <cstdint>
#include <expected>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "creature/scene.hpp"

namespace quenlo::creature::play {

struct Hold {
    std::vector<std::string> sockets;  // never empty
    glm::vec3 offset{0.0f};            // metres, each within +-1
    float spin = 0.0f;                 // rad/s, within +-60
    friend bool operator==(const Hold&, const Hold&) = default;
};

struct Release {
    glm::vec2 velocity{0.0f};  // across, up; model metres per second, each within +-10
    friend bool operator==(const Release&, const Release&) = default;
};

struct Eat {
    friend bool operator==(const Eat&, const Eat&) = default;
};

using Action = std::variant<Hold, Release, Eat>;

struct Cue {
    Action action;
    double time_s = 0.0;  // from the start of the beat
    glm::vec3 at{0.0f};   // the toy's place then, metres, glTF axes
    friend bool operator==(const Cue&, const Cue&) = default;
};

struct Beat {
    std::string name;
    std::string clip;
    std::vector<Cue> cues;  // earliest first
    double length_s = 0.0;  // frames / 30
    friend bool operator==(const Beat&, const Beat&) = default;
};

enum class Needs : std::uint8_t { Any = 0, Free = 1, Held = 2 };
enum class Face : std::uint8_t { Toward = 0, Away = 1 };

struct Range8 {
    std::uint8_t low = 1;
    std::uint8_t high = 1;
    friend bool operator==(const Range8&, const Range8&) = default;
};

struct Act {
    Beat beat;
    double weight = 1.0;
    Range8 repeat;
    Needs needs = Needs::Any;
    friend bool operator==(const Act&, const Act&) = default;
};

struct PlayBook {
    std::vector<Act> acts;  // never empty
    std::optional<Beat> notice;
    std::optional<Beat> settle;
    std::optional<Beat> finish;
    std::optional<Beat> give_up;
    double stand_m = 0.42;
    Face face = Face::Toward;
    Range8 rounds{3, 3};
    scene::ToyLook toy = scene::ToyLook::Marble;

    // The next act: a weighted choice among the acts allowed with the toy
    // held or free; x is uniform in [0, 1).
    std::optional<std::size_t> pick(bool held, double x) const;

    friend bool operator==(const PlayBook&, const PlayBook&) = default;
};

struct Plays {
    std::vector<PlayBook> books;  // by toy name in byte order; empty: no own play

    // Validates and converts a playbook text and, when there is one, the
    // model's meta text.
    [[nodiscard]] static std::expected<Plays, std::string> parse(
        std::string_view play_text, std::optional<std::string_view> meta_text);

    // The book of a toy, if any.
    const PlayBook* book(scene::ToyLook toy) const;

    friend bool operator==(const Plays&, const Plays&) = default;
};

// The empty playbook.
extern const Plays NONE;

}  // namespace quenlo::creature::play
