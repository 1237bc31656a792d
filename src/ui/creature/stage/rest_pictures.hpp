#pragma once
// The pictures a resting creature's live view drew lately, so a frame that
// comes back (the same breath, the same glance) is shown again instead of
// drawn: on a software renderer a drawing costs some 7 ms of a core, showing
// a kept picture nothing.
//
// A picture is kept under what decides it: the look it was drawn with, the
// frame's choices (lid shapes, modes) and its every number (its skin and
// model matrices, its face) rounded to `step`. A frame is shown a picture
// whose key has its choices and each of its numbers within a step: a number
// that lands by a hair on the other side of a step's middle (what the springs
// leave after a gesture, rounding) is the same picture. Frames shown one
// picture differ by under two steps in each number; at that fineness their
// drawings differ by at most 2 levels of any channel (the tests draw both).
// The shaders' clock is no part of the key: a frame kept is one whose
// shaders do not animate by themselves.
//
// Memory: at most `capacity` pictures (a resting cycle's 90 frames and a few
// more), each cut to the rectangle its creature covers (the window's pixel
// size would be width x height x 4 bytes: 194 kB for a 180 x 270 window,
// 18.7 MB for all 96; the creature covers about half of it). They are kept
// only while the animator steps on its resting cycle, still held through a
// short lively stretch (a gesture, a nap's stir, waking and falling asleep
// again: the rest after it brings its frames back) and given back once the
// creature has been lively for `lively_keep` seconds. Keeping one copies its covered pixels (the
// drawing thread's pictures stay its own); a picture shown again is put back into a picture of the
// window's size, clear around it.

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "motion/rest.hpp"
#include "ui/creature/stage/drawer.hpp"

namespace quenlo::ui::creature_view {

struct RestKey {
    render::DrawSettings settings;  // its clock left at 0
    std::optional<glm::vec2> window;
    glm::vec2 offset{0.0f};
    int width = 0;
    int height = 0;
    std::vector<std::int64_t> steps;    // the frame's numbers in steps
    std::vector<std::int64_t> choices;  // and its choices

    friend bool operator==(const RestKey& a, const RestKey& b) {
        return a.steps == b.steps && a.choices == b.choices && same_look(a, b);
    }
    // The same look and choices, and each number within a step.
    friend bool alike(const RestKey& a, const RestKey& b);

  private:
    static bool same_look(const RestKey& a, const RestKey& b);
};

// The rounding of a frame's numbers: its joints' matrices and its face's
// values (metres, or unitless), and its model matrix (points, from metres).
// A 2-sample drawing's edge pixel changes by half its coverage once an edge
// crosses a sample, so frames of one key must move their edges by far less
// than a pixel: a joints' step moves a vertex under 1e-4 device pixels.
inline constexpr double rest_step = 1.0 / 2097152.0;
inline constexpr double rest_model_step = 1.0 / 4096.0;

// Seconds of liveliness the kept pictures outlast.
inline constexpr float lively_keep = 60.0f;

// The key of `job`, none when its picture may not be kept: the frame spawns
// particles or shows ripples, toys, a pop, a flash or a recolouring, its
// shaders animate by themselves, or a number is not finite.
[[nodiscard]] std::optional<RestKey> rest_key(const DrawJob& job);

class RestPictures {
  public:
    // A resting cycle's frames and a few more.
    static constexpr std::size_t capacity = motion::rest::cycle_steps + 6;

    // The picture kept under a key alike to `key` (sharing its pixels),
    // marked as used now.
    [[nodiscard]] std::optional<QImage> find(const RestKey& key);
    // Keeps a copy of `picture` under `key`, in place of one kept under a key
    // alike to it or else of the one used least lately.
    void keep(const RestKey& key, const QImage& picture);
    void clear() { entries_.clear(); }

    [[nodiscard]] std::size_t kept() const { return entries_.size(); }
    // The bytes of pixels kept.
    [[nodiscard]] std::size_t bytes() const;

  private:
    struct Entry {
        RestKey key;
        QImage picture;  // the covered rectangle's pixels
        QPoint at;       // where they lie in the whole picture
        QSize whole;
        std::uint64_t used = 0;
    };
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;
};

}  // namespace quenlo::ui::creature_view
