#pragma once
// The director decides once per animator update what the creature's body is
// doing as a whole: its base (walking, rolling, sleeping, dangling, landing,
// idling in a mood, or one of the kind's flourishes). Everything it decides
// for a kind follows from which clips the kind's model carries.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <utility>

#include "creature/scene.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"
#include "motion/random.hpp"

namespace quenlo::motion::director {

using creature::scene::State;
using meta::ClipId;
using mixer::Library;
using mixer::PlayMode;

// What a base plays.
enum class Tag : std::uint8_t {
    Idle = 0,
    LookAround = 1,
    Walk = 2,
    Roll = 3,
    FallAsleep = 4,
    Sleep = 5,
    Wake = 6,
    Kick = 7,
    Dangle = 8,
    Tumble = 9,
    WallHop = 10,
    SnapDrop = 11,
    HoopJump = 12,
    Land = 13,
    Dizzy = 14,
    Cling = 15,
    Hang = 16,
    Eat = 17,
    Breathe = 18,
    Hiccup = 19,
    PlayMarble = 20,
    Named = 21,
    Antic = 22,
    OwnAntic = 23,
    Hide = 24,
    RollStart = 25,
    RollStop = 26,
    Stumble = 27,
    LandHeavy = 28,
    DustOff = 29,
    Panic = 30,
    Stir = 31,
    Blush = 32,
    Glow = 33,
    Shy = 34,
    Brace = 35,
    Strut = 36,
    Prowl = 37,
    Gallop = 38,
    Stalk = 39,
    GallopDrop = 40,
    GallopRise = 41,
    GallopSkid = 42,
    Wiggle = 43,
    Pounce = 44,
    PounceCatch = 45,
    Swat = 46,
    LandCat = 47,
    LandOverdo = 48,
    Clip = 49,
    WalkStart = 50,
    Jog = 51,
    WalkTurn = 52,
    WalkStop = 53,
    WalkStopRight = 54,
    LandCool = 55,
    Parachute = 56,
    PlopLand = 57,
    None = 255,  // no base: a rule that does not apply
};
inline constexpr std::size_t tag_count = 58;

constexpr std::size_t index(Tag tag) {
    return static_cast<std::size_t>(tag);
}

// The tags under their short names, as the rules read them.
namespace tag {
using enum Tag;
}

// Idle moods (the argument of Idle); Petted and above are petted.
enum class Mood : std::uint8_t { Calm = 0, Think = 1, Dance = 2, Busy = 3, Quiet = 4, Petted = 5 };

// What a Hide base plays (its argument): burrowing in or out (at the floor or
// the ceiling), diving in or out (at a side), or peeking (upright or sideways).
enum class HidePhase : std::uint8_t {
    BurrowIn = 0,
    BurrowOut = 1,
    DiveIn = 2,
    DiveOut = 3,
    Peek = 4,
    PeekSide = 5,
};

// What a Shy base plays (its argument): the shy peek, hiding, the dare.
enum class ShyPhase : std::uint8_t { Peek = 0, Hide = 1, Dare = 2 };

// How the next base track starts: at the director's start time, the same
// with the old track frozen, or as usual.
enum class StartMode : std::uint8_t { AtStartTime = 0, FreezeOld = 1, Usual = 2 };

// The part of the body a reaction track plays over: all of it, or the joints
// of the rig's first or second partial mask.
enum class ReactionMask : std::uint8_t { Whole = 0, First = 1, Second = 2 };

// The idle flourishes the layers play over the body.
enum class Flourish : std::uint8_t { Film = 0, Wave = 1, Lean = 2 };

// The base state of the body animation.
struct Base {
    Tag tag = Tag::Idle;
    std::uint8_t arg = 0;     // mood, clip id, antic, hide or shy phase
    std::uint8_t second = 0;  // not used by any tag so far; kept for equality
    std::uint32_t beat = 0;   // Named: the play beat's number

    static constexpr Base of(Tag t, std::uint8_t a = 0, std::uint32_t b = 0) {
        return {t, a, 0, b};
    }
    // An Antic or OwnAntic base playing this antic.
    static constexpr Base of(Tag t, creature::scene::Antic antic) {
        return of(t, static_cast<std::uint8_t>(antic));
    }
    // Idle in a mood.
    static constexpr Base idle(Mood mood) { return of(Tag::Idle, static_cast<std::uint8_t>(mood)); }
    static constexpr Base hide(HidePhase phase) {
        return of(Tag::Hide, static_cast<std::uint8_t>(phase));
    }
    static constexpr Base shy(ShyPhase phase) {
        return of(Tag::Shy, static_cast<std::uint8_t>(phase));
    }
    bool applies() const { return tag != Tag::None; }
    // The argument read as an idle mood, a hide or shy phase, an antic.
    Mood mood() const { return static_cast<Mood>(arg); }
    HidePhase hide_phase() const { return static_cast<HidePhase>(arg); }
    ShyPhase shy_phase() const { return static_cast<ShyPhase>(arg); }
    creature::scene::Antic antic() const { return static_cast<creature::scene::Antic>(arg); }
    // A Hide base coming back out.
    bool coming_out() const {
        return tag == Tag::Hide &&
               (hide_phase() == HidePhase::BurrowOut || hide_phase() == HidePhase::DiveOut);
    }

    // The clip this base plays and how.
    std::pair<ClipId, PlayMode> clip(const Library& library) const;

    // Seconds over which `next` fades in over `previous`.
    static float fade_in(const Base& next, const Base& previous);

    // Which reaction mask a base allows, none when it allows no reactions;
    // the second partial mask for an unknown tag.
    static std::optional<ReactionMask> reaction_mask(Tag tag);

    friend bool operator==(const Base&, const Base&) = default;
};

inline constexpr Base not_applicable = {Tag::None, 0, 0, 0};

// The kind's own choices among clips: the first the model carries, if any.
std::optional<ClipId> own_wake(const Library& library);
ClipId arrive_clip(const Library& library);  // come_back_tada when none
std::optional<ClipId> own_antic_clip(creature::scene::Antic antic, const Library& library);
std::optional<ClipId> panic_clip(const Library& library);
std::optional<ClipId> stir_clip(const Library& library);

struct IdleScene {
    ClipId clip;
    float weight;
};

// A kind family's weighted idle clips and its two chances.
struct IdleTable {
    std::span<const IdleScene> scenes;
    float look_around;  // chance of a look-around
    float film_share;   // share of the film flourish
};

// The table of the first family (jelly, stone, cool, leaf, cat) of whose
// scenes the model carries one; jelly when none.
const IdleTable& idle_of(const Library& library);

// Where a walk with phase p (0..1, footfalls at 0 and 0.5) stops.
struct StopFoot {
    float offset = 0;        // phase offset, a fraction of the cycle
    bool mid_cycle = false;  // the stopping footfall is the one at 0.5 (the right foot)
    bool coming = false;     // the coming footfall rather than the one just planted
    friend bool operator==(const StopFoot&, const StopFoot&) = default;
};
StopFoot stop_foot(float p);

// The second half of the frame's situation, the director's inputs.
struct Inputs {
    std::uint32_t tempo_known = 0;
    float tempo = 0;
    bool thinking = false, quiet = false, busy = false;
    bool landed = false;
    float fall_speed = 0;  // units per second
    bool airborne_state = false;
    float time_to_land = 0;  // seconds, in the airborne state
    bool pointer_known = false;
    glm::vec2 pointer{0};  // units from the creature's base, x mirrored by the facing
    creature::reaction::Id reaction = creature::reaction::Id::None;
    std::uint16_t reaction_arg = 0;
    float reaction_time = 0;
    creature::scene::HideEdge peek_edge = creature::scene::HideEdge::Bottom;
    creature::scene::PeekPhase peek_phase = creature::scene::PeekPhase::GoingIn;
    creature::scene::PeekFlag peek_flag = creature::scene::PeekFlag::Absent;
    std::uint32_t beat_number = 0;
    float beat_offset = 0;
    std::optional<ClipId> named_clip;  // the play beat's clip, when there is a play beat
    float speed = 0;                   // horizontal, units per second; 0 while carried
    float excitement = 0;
    float drag_speed = 0;
    float pointer_speed = 0;
    bool airborne = false;
    bool just_grabbed = false;
    bool top_edge = false;
    bool hoop_near = false;
    bool holding_pointer = false;
    bool turning = false;  // a facing turn is in its first 0.1 s
    std::optional<creature::scene::Antic> antic;
    State state = State::Stand;
    State previous_state = State::Stand;
    float height = 0;  // the scene's height above the floor, points
};

// Seconds until a body at height h (units, above the floor) rising at vy
// (units per second) reaches the floor under the behaviour's gravity.
float time_to_land(float h, float vy);

class Director {
  public:
    Base current = Base::idle(Mood::Calm);
    float time_in_base = 0;

    // The pending stop handed to the frame update.
    bool stop_pending = false;
    float stop_delay = 0;
    float start_time = 0;
    StartMode start_mode = StartMode::Usual;

    float idle_wait = 25;
    std::optional<Flourish> idle_flourish;
    float flourish_age = 0;

    float roll_time = 0, stride_speed = 0, stumble_time = 0, drag_calm = 0;
    float stir_wait = 40, proud_wait = 25, swat_cool = 0, gallop_rest = 0, slow_time = 0;
    std::uint32_t eat_count = 0;
    bool hard_landing = false, hoop_from_leap = false, hoop_flying = false, dust_after = false,
         was_carried = false, shake_after = false, hiccupped = false, marble_played = false;
    std::optional<creature::scene::Antic> last_antic;
    std::uint16_t own_antic_used = 0;

    float shy_timer = 0, shy_cool = 0, shy_hide = 0;
    float cool_timer = 0, cool_wait = 0, five_wait = 0;
    bool cool_toggle = false;
    float sun_time = 0, spot_timer = 0, face_timer = 0;
    std::array<float, 3> sun_cool{};
    bool grooved = false, blushed = false;
    std::uint32_t idle_mask = 0;
    std::optional<ClipId> last_idle;

    bool reduce_motion = false;
    std::array<std::uint64_t, 5> random{};

    // This update's base. `newest` is the newest base track (none when there is no track).
    Base choose(const Inputs& in, const Library& library, const mixer::Track* newest, float dt);

    // One weighted idle clip of the table, skipping the last one, those played
    // since the mask was cleared and, with reduced motion, the liveliest; none
    // when nothing is eligible.
    std::optional<ClipId> idle_scene(const IdleTable& table, const Library& library);

    // The weight the idle draw is made against.
    float idle_weight_sum(const IdleTable& table, const Library& library) const;

  private:
    struct Frame;
    Base general(Frame& f);
    Base follow_up(Frame& f, bool& to_seven);
    Base sleep_rule(Frame& f);
    Base travel_and_idle(Frame& f);
    Base idle_rule(Frame& f);
    Base stroll(Frame& f);
    Base travel_fours(Frame& f);
    Base stop_fours(Frame& f);
    Base gait(Frame& f) const;
    Base groove(Frame& f);
    Base petted(Frame& f);
    Base shy(Frame& f);
    Base cool(Frame& f);
    Base sunny(Frame& f);
    Mood mood_of(const Inputs& in) const;
};

}  // namespace quenlo::motion::director
