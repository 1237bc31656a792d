#pragma once
// The behaviour state machine: what the creature does from moment to moment.
// The app core owns one, ticks it a few times per frame with the elapsed
// time, and reads from it the scene for the animator, the opacity of the
// creature's window and what to draw above the creature. The creature always
// runs exactly one activity; each activity steps itself and either continues
// or names the next one. Main thread only; a tick allocates nothing beyond
// the reaction lists.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "behavior/antics.hpp"
#include "behavior/backstage.hpp"
#include "behavior/carry.hpp"
#include "behavior/choices.hpp"
#include "behavior/doing.hpp"
#include "behavior/entrance.hpp"
#include "behavior/flight.hpp"
#include "behavior/foam.hpp"
#include "behavior/ground.hpp"
#include "behavior/hang.hpp"
#include "behavior/hide.hpp"
#include "behavior/hoop.hpp"
#include "behavior/own_play.hpp"
#include "behavior/pick_switch.hpp"
#include "behavior/pointer_play.hpp"
#include "behavior/rng.hpp"
#include "behavior/roll.hpp"
#include "behavior/toys.hpp"
#include "creature/footprint.hpp"
#include "creature/kind.hpp"
#include "creature/play.hpp"
#include "creature/reaction.hpp"
#include "creature/scene.hpp"
#include "creature/temperament.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior {

// Activities with nothing but a countdown (seconds).
struct Idle {
    double countdown = 0.0;
};
struct Nap {
    double countdown = 0.0;
};
struct Hiccup {
    double countdown = 0.0;
};
struct Antic {
    double countdown = 0.0;
    creature::scene::Antic antic = creature::scene::Antic::Stretch;
};
// The toy activities' records (their steps are in toy_play).
struct Meal {};
struct Chase {
    double since = 0.0;  // s since offered
};
struct Play {
    double since = 0.0;  // s since offered
};

// The activity with its record, in declaration order.
using Doing =
    std::variant<Idle, doing::Stroll, Nap, carry::Carried, flight::Airborne, hang::Hang, Meal,
                 Chase, Play, own_play::OwnPlay, Hiccup, roll::Roll, hoop::Leap, pointer_play::Hunt,
                 Antic, hide::Hidden, backstage::Backstage, entrance::Entrance>;

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct TrailSample {
    double time = 0.0;  // behaviour clock
    double x = 0.0;
    double y = 0.0;
};

// What to draw above the creature, and the step of its animation.
struct Overhead {
    creature::scene::Sign kind = creature::scene::Sign::None;
    std::uint32_t step = 0;
    friend bool operator==(const Overhead&, const Overhead&) = default;
};

class Creature {
  public:
    static constexpr std::size_t trail_size = 48;

    // At start-up: jelly's footprint at size 1, centred on the first display.
    Creature(double display_left, double display_width, std::uint64_t seed = clock_seed());

    // One behaviour step of `dt` seconds (clamped to 0..0.25).
    void tick(const Ground& ground, unsigned flags, double dt);
    // The weighted choice of the next activity for an idle creature.
    Doing choose_next(const Ground& ground);
    creature::scene::Scene scene(unsigned flags) const;
    Overhead overhead(unsigned flags) const;
    // The creature window's opacity, 0..1.
    double opacity() const;

    // A soap hiccup, when the creature is free for one; true when it starts.
    bool hiccup();
    // The entrance that brings the creature in at x.
    Doing entrance(entrance::Mode mode, const Ground& ground, bool in_place, double x);
    // The user lets go of a carried creature.
    void let_go();
    // The pounce at a pointer (x, height above the floor).
    Doing pounce(double px, double py);

    // What the app core tells between ticks.
    void set_pointer(std::optional<Point> pointer);
    // Appends the pointer to the trail at the behaviour clock and takes the
    // velocity from the newest sample; while the clock has not moved past the
    // newest sample, that sample's place is replaced instead.
    void push_trail(double px, double py);
    // Forgets the trail and the pointer velocity.
    void clear_trail();
    void stroke(double length);
    void set_footprint(const creature::footprint::Footprint& footprint);
    void set_kind(const creature::kind::Kind& kind);
    void set_pointer_play(PointerPlay mode);
    void start_carry();

    // The toys (see toy_play): the user's dish and ball, a change of kind's
    // playthings, the props to draw and the scene's toy entry, a cue of own play.
    bool serve_dish(double span_low, double span_high);
    bool roll_ball(double span_low, double span_high, std::uint8_t look);
    void set_toys(std::span<const creature::kind::Plaything> next);
    std::vector<toys::ToyView> props() const;
    std::optional<creature::scene::SceneToy> scene_toy(double cx, double cy) const;
    void cue(const creature::play::Cue& cue);

    // Starts `next` in place of the current activity at the end of its step.
    void become(Doing next) { pending_ = std::move(next); }

    // Helpers the activities share.
    double unit() const { return footprint.unit; }
    double size() const { return footprint.size; }
    double centre_line() const { return x + footprint.anchor.x; }
    double body_centre() const { return x + footprint.body_offset(); }
    bool music() const;
    bool quiet_switch() const { return reactions.quiet || reactions.busy; }
    bool on_floor() const { return height <= creature::floor_slack; }
    bool pointer_over() const;
    double rest_time_draw();  // a draw of the rest range
    void face_toward(double target_x);
    void clamp_into_span();
    double nose_x() const;
    bool has_way(creature::kind::Way way) const;
    bool toy_in_play() const { return !std::holds_alternative<std::monostate>(toy); }
    creature::scene::State animation_state() const;
    void lay_foam();

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(doing);
    }

    // Pointer.
    std::optional<Point> pointer;
    std::array<TrailSample, trail_size> trail{};
    std::size_t trail_head = 0;  // index of the newest sample
    std::size_t trail_count = 0;
    Point pointer_velocity;  // points/s, kept with the trail by the app core
    bool wiggle = false;

    // Footprint and kind.
    creature::footprint::Footprint footprint;
    const creature::temperament::Temperament* temperament = &creature::temperament::jelly;
    std::span<const creature::kind::Plaything> playthings;
    const creature::play::Plays* plays = &creature::play::NONE;

    // Activity.
    Doing doing;
    // Set in the tick in which an entrance ends; cleared by the next tick
    // and by a new entrance.
    bool arrival_ready = false;

    // Motion: x is the panel's left side; height above the floor line.
    double x = 0.0;
    double height = 0.0;
    Point velocity_set;  // the flight velocity, points/s
    bool facing = true;  // true: right
    double lean = 1.0;   // -1..+1
    Point previous;
    Point velocity;

    creature::reaction::ReactionQueue reactions;
    antics::Timers antic_timers;

    // Excitement.
    double stroke_sum = 0.0;
    double excited_hold = 0.0;
    double excitement = 0.0;

    // Pointer games.
    std::optional<Point> rest_spot;
    double rest_time = 0.0;
    std::optional<double> holding;  // s left holding a caught pointer
    double catch_cooldown_left = 0.0;
    PointerPlay pointer_play = PointerPlay::Chase;
    Liveliness liveliness = Liveliness::Lively;
    OnlyPick only = OnlyPick::Any;  // QUENLO_PICK, read at construction
    bool clock_check = false;
    bool edge_hiding = true;
    bool reduce_motion = false;

    // Drowsiness, from the modules' resting stance.
    std::optional<double> drowse;
    bool dozed = false;

    toys::ToyInPlay toy;  // the one dish or ball in play
    foam::Foam foam;

    double clock = 0.0;
    std::uint64_t ticks = 0;
    SplitMix64 rng;
    creature::scene::State state_record = creature::scene::State::Stand;
    double state_time = 0.0;
    Ground ground;
    unsigned flags = 0;  // of the last tick

  private:
    void step_activity(double dt);
    void apply_pending();
    std::optional<Doing> pending_;
};

}  // namespace quenlo::behavior
