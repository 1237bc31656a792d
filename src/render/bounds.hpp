#pragma once
// Where a frame can draw: a bound of the window points its creature, its
// ground shadow and its particles cover, so that the passes over the whole
// target (its clears and the encode) take that rectangle alone. The rest of
// the picture stays transparent.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "render/uniforms.hpp"

namespace quenlo::render {

// Window points, x right and y up; empty until a point is added.
struct Area {
    glm::vec2 low{std::numeric_limits<float>::infinity()};
    glm::vec2 high{-std::numeric_limits<float>::infinity()};

    void add(glm::vec2 p);
    void add(const Area& other);
    bool empty() const { return !(low.x <= high.x && low.y <= high.y); }
};

// The model's vertices in boxes of the joint that moves them, at rest.
class ModelBounds {
  public:
    // Adds a packed mesh's vertices, each to the box of every joint it
    // follows (the unskinned box when it follows none).
    void add(std::span<const uniforms::GpuVertex> vertices);

    // The points the meshes may cover with the joints at `skin` and placed by
    // `placed` (view x model), each box `displacement` metres wider: a
    // skinned vertex is a weighted mean of its joints' moves, so it lies
    // within the moved boxes of its joints.
    Area cover(std::span<const glm::mat4> skin, const glm::mat4& placed,
               float displacement = 0.0f) const;

    bool empty() const;

  private:
    struct Box {
        glm::vec3 low{std::numeric_limits<float>::infinity()};
        glm::vec3 high{-std::numeric_limits<float>::infinity()};
        bool empty() const { return !(low.x <= high.x); }
    };
    static void add_to(Box& box, glm::vec3 p);
    static void cover_box(const Box& box, const glm::mat4& m, float displacement, Area& area);
    std::vector<Box> joints_;
    Box unskinned_;
};

// How far a frame's vertex stages may move a vertex from its rest place
// before skinning, metres: the ripples, the soap film's bulge, the fur's tufts.
float displacement(const uniforms::Globals& globals);

// The points the frame's ground shadow covers (as its vertex stage places it).
Area shadow_area(const uniforms::Globals& globals);

// The points the sprites may cover, whatever their kind's swelling.
Area sprite_area(std::span<const uniforms::GpuParticle> sprites, const uniforms::Globals& globals);

// A rectangle of a target's pixels, rows bottom first as OpenGL counts them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels of `area` on a target of width x height pixels showing a window
// of `points` points, `margin` pixels wider on every side, whole pixels out,
// within the target. Empty (0 x 0) for an empty area or one off the target.
PixelRect pixels_of(const Area& area, glm::vec2 points, int width, int height, int margin);

}  // namespace quenlo::render
