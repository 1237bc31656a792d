#pragma once
// The scenery's ambient motion as plain numbers and animations: where a
// mote stands in its cycle, how high motes rise, and the looping animations
// of sways, glints, slides, rises, fades, flaps and drifts. Nothing here
// touches a layer.

#include <memory>
#include <vector>

#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/layer/animation.hpp"

namespace quenlo::ui::terrarium::scenery {

// Ambient motion is slow: it is drawn at most this often (each frame of a
// tuft fills every one of its facets on the raster painter), and slower
// still when it moves too little between frames to show.
inline constexpr double AMBIENT_RATE = 20;
// Motes are small faint dots in the strip beside the plate: half the ambient
// rate shows their rise as smoothly, and they share the tufts' frames
// instead of repainting the window between them.
inline constexpr double MOTE_RATE = AMBIENT_RATE / 2;
// How far a swaying tip may move between frames (points): a tuft's sway is
// a slow to and fro, smooth at two points a frame, and each frame repaints
// every view over the tufts.
inline constexpr double SWAY_STEP = 2;
// How much a glinting facet's opacity may change between frames: faint
// facets, whose dip reads as smoothly at a tenth a frame.
inline constexpr double GLINT_STEP = 0.1;
// Frames a second an animation needs so that nothing moves more than a step
// (points) between frames, at a peak speed in points a second, within 2 and
// the ambient rate, rounded up to the ambient rate halved a whole number of
// times.
[[nodiscard]] double rate_for(double peak_speed, double step = 0.5);

// One mote's cycle.
struct MoteCycle {
    double period = 0;
    double offset = 0;
    // Where the cycle stands at its start, in [0, 1).
    double phase = 0;
    // Sideways sway, alternating in sign between neighbours.
    double drift = 0;
};
[[nodiscard]] MoteCycle mote_cycle(const Motes& motes, int index);
// The mote's opacity through its cycle: up to 0.9, easing to 0.7, out to 0.
[[nodiscard]] double envelope(double phase);
// How far motes rise: the rise cap, at most the room between the top inset
// and the ground line less the largest mote; never below 0.
[[nodiscard]] double rise_of(const Motes& motes, double ground_line, double top_inset);
// Where mote i of the decor's count stands on the ground line.
[[nodiscard]] QPointF mote_position(int index, int count, double size, double height,
                                    double ground_line, double span_start, double span_end);
// The size of mote i; none for an empty size list.
[[nodiscard]] std::optional<double> mote_size(const Motes& motes, int index);
// The k of a gull's flap: when in its cycle mote i beats its wings.
[[nodiscard]] double flap_start(int index);

struct Twinkle {
    std::vector<double> values;
    std::vector<double> key_times;
};
[[nodiscard]] Twinkle twinkle(int index);

using AnimationPtr = std::shared_ptr<layer::Animation>;

// Back and forth along x from -amplitude to +amplitude once a period,
// drawn often enough that no frame moves it more than the step (points).
[[nodiscard]] AnimationPtr sliding(double amplitude, double period, double begin,
                                   double step = 0.5);
// A turn about z between two angles in degrees (positive turns clockwise),
// drawn often enough that its tip, `reach` points from the pivot, moves no
// more than the sway step a frame.
[[nodiscard]] AnimationPtr swaying(const Swing& swing, double begin, double reach);
// A facet's opacity dipping to its lowest once a period, drawn often enough
// that it changes by no more than the glint step a frame.
[[nodiscard]] AnimationPtr glinting(const Glint& glint, double begin);

struct Keyed {
    std::string key;
    AnimationPtr animation;
};
// A mote's animations in the order they are added: rise, fade, flap (gulls),
// drift (when it drifts).
[[nodiscard]] std::vector<Keyed> mote_animations(const Motes& motes, int index, double size,
                                                 double rise, double begin);

}  // namespace quenlo::ui::terrarium::scenery
