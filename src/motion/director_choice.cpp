// The director's choice of a base, rule by rule.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"
#include "creature/world.hpp"
#include "motion/clip_ids.hpp"
#include "motion/director.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion::director {

namespace {

using enum Tag;
using creature::reaction::Id;

namespace scene = creature::scene;

// The idle antics are those below the coming-out one; each has a bit in the
// mask of own antic clips played.
std::uint16_t used_bit(scene::Antic antic) {
    // With a zero bit, idle_rule's test of own_antic_used fails every time, so these antics do not
    // alternate between the shared and the own clip.
    return antic < scene::Antic::Tada
               ? static_cast<std::uint16_t>(1u << static_cast<unsigned>(antic))
               : std::uint16_t{0};
}

// The antic's shared clip: the idle antics' clips run from idle_stretch in
// their order, the others share the coming-out clip.
ClipId shared_antic_clip(scene::Antic antic) {
    // Base::clip does the same sum for the idle antics, so the two must change together. idle_rule
    // asks here whether the shared clip is carried before it picks an Antic base.
    return antic < scene::Antic::Tada
               ? static_cast<ClipId>(clips::idle_stretch + static_cast<unsigned>(antic))
               : ClipId{clips::come_back_tada};
}

// Argument-dependent lookup also finds glm::distance, but this one is not a template and wins.
float distance(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b);
}

}  // namespace

// The working values of one update, built in choose and handed by reference from rule to rule. It
// refers to the caller's inputs and library and must not outlive the call.
struct Director::Frame {
    const Inputs& in;
    const Library& library;
    const mixer::Track* newest;
    float dt;
    // True without a track, so a rule that waits for its clip moves on.
    bool ended;
    bool moving;
    float t;  // time in the current base including this update
    Mood mood = Mood::Calm;
    // How far the newest track is through its clip, 0 to 1. The real value is set in
    // travel_and_idle, so only the rules called from there may read it.
    float progress = 1;

    bool has(ClipId clip) const { return library.has(clip); }
    // Stricter than a calm mood, as an antic or a reaction rules it out too. It needs mood to have
    // been set.
    bool calm() const { return mood == Mood::Calm && !in.antic && in.reaction == Id::None; }
};

// The order of the tests is the priority: a busy creature stays busy however much it is petted.
Mood Director::mood_of(const Inputs& in) const {
    if (in.busy)
        return Mood::Busy;
    if (in.quiet)
        return Mood::Quiet;
    // Petting starts at an excitement of 0.35 and holds down to 0.2, so 0.25 keeps it but does not
    // start it. The lower bound applies only while the petting idle is the current base, not
    // during Blush.
    bool petting = current == Base::idle(Mood::Petted);
    if (in.excitement >= 0.35f || (petting && in.excitement >= 0.2f))
        return Mood::Petted;
    if (in.tempo_known != 0)
        return Mood::Dance;
    if (in.thinking)
        return Mood::Think;
    return Mood::Calm;
}

// Picks by state: out of view, hanging, carried and airborne have their rules here, and everything
// else goes to general. The rules read current as the base of the previous update and only return
// the new one; it is stored at the end. Timers advance by dt on the way, so a second call in one
// update would run them twice.
Base Director::choose(const Inputs& in, const Library& library, const mixer::Track* newest,
                      float dt) {
    bool ended = true;
    if (newest != nullptr) {
        float duration = library.duration(newest->clip);
        switch (newest->mode) {
            case PlayMode::Once:
                ended = newest->time >= duration - 0.0001f;
                break;
            // A reversed track runs down towards 0, so its end is the start of the clip.
            case PlayMode::Reverse:
                ended = newest->time <= 0.0001f;
                break;
            case PlayMode::Loop:
                ended = false;
                break;
        }
    }
    Frame f{in,
            library,
            newest,
            dt,
            ended,
            in.speed > 0.03f && in.state != State::Nap,
            time_in_base + dt};
    // A hoop jump can start on the ground in the Leap state. Once it has left the ground, general
    // lets it play out even after that state has passed.
    if (current.tag == HoopJump && in.airborne)
        hoop_flying = true;
    if (in.reaction == Id::Proud || in.reaction == Id::Delight ||
        current == Base::idle(Mood::Petted)) {
        // gait keeps the proud walk while this runs. It is refilled on every such update, so the
        // 25 s count from the last one.
        proud_wait = 25;
    }
    proud_wait = std::max(proud_wait - dt, 0.0f);
    // The clamp to exactly 0 matters, since the swat rule tests for equality with 0.
    swat_cool = std::max(swat_cool - dt, 0.0f);
    // These flags live only as long as their state.
    if (in.state != State::Hiccup)
        hiccupped = false;
    if (in.state != State::Play)
        marble_played = false;
    if (idle_flourish)
        flourish_age += dt;
    // Left alone at rest, so it holds the last speed at which the creature moved.
    if (in.speed > 0.03f)
        stride_speed = in.speed;

    Base next = current;
    if (in.state == State::OutOfView && in.peek_flag != scene::PeekFlag::Absent) {
        bool vertical =
            in.peek_edge == scene::HideEdge::Bottom || in.peek_edge == scene::HideEdge::Top;
        // Going in, hidden, coming out.
        static constexpr HidePhase upright[3] = {HidePhase::BurrowIn, HidePhase::Peek,
                                                 HidePhase::BurrowOut};
        static constexpr HidePhase sideways[3] = {HidePhase::DiveIn, HidePhase::PeekSide,
                                                  HidePhase::DiveOut};
        // Any phase past the third counts as coming out, which keeps the index inside the arrays.
        std::size_t phase = std::min<std::size_t>(static_cast<std::size_t>(in.peek_phase), 2);
        Base hide = Base::hide(vertical ? upright[phase] : sideways[phase]);
        // A model without the clip for this edge is treated as if it were in view.
        next = library.has(hide.clip(library).first) ? hide : general(f);
    } else if (in.state == State::Hang) {
        // Hanging breaks the link between a carry and a later landing. While airborne the flag is
        // kept, because general reads it on touchdown to decide on a shake.
        was_carried = false;
        next = Base::of(in.top_edge ? Hang : Cling);
    } else if (in.state == State::Carried) {
        was_carried = true;
        auto first_grab = [&] {
            // The kick only opens a grab; a body that already dangles or panics does not go back
            // to it.
            if (in.just_grabbed && current.tag != Dangle && current.tag != Panic) {
                return Base::of(library.has(clips::grabbed_kick) ? Kick : Dangle);
            }
            return Base::of(Dangle);
        };
        if (!panic_clip(library)) {
            next = current.tag == Kick ? (ended ? Base::of(Dangle) : current) : first_grab();
        } else {
            // Models with either of these two clips panic only above a drag speed of 1.3, the
            // others from 0.6.
            float threshold =
                !library.has(clips::grabbed_cool) && !library.has(clips::grabbed_chill) ? 0.6f
                                                                                        : 1.3f;
            if (in.drag_speed > threshold) {
                drag_calm = 0;
                next = current.tag == Kick && !ended ? current : Base::of(Panic);
            } else if (current.tag == Kick) {
                next = ended ? Base::of(Dangle) : current;
            } else if (current.tag == Dangle) {
                next = current;
            } else if (current.tag == Panic) {
                // Panic ends after 0.8 s in total of slow dragging. Between 0.25 and the threshold
                // the count pauses; only a drag above the threshold sets it back to 0. At a steady
                // 0.4 the panic therefore goes on.
                if (in.drag_speed < 0.25f)
                    drag_calm += dt;
                next = drag_calm >= 0.8f ? Base::of(Dangle) : current;
            } else {
                next = first_grab();
            }
        }
    } else if (in.state == State::Air) {
        bool brace = library.has(clips::fall_brace) && in.time_to_land < 0.2f;
        bool near = in.time_to_land <= 0.3f;
        // Called when the current base is not an airborne one, so the previous state tells what
        // sent the body up.
        auto launch = [&] {
            State before = in.previous_state;
            if (before == State::Hang)
                return Base::of(current.tag == Hang ? SnapDrop : WallHop);
            auto hoop = [&] {
                if (!library.has(clips::chase_hoop_jump))
                    return Base::of(Tumble);
                // Remembered for the touchdown, where a hoop jump that came from a leap is kept
                // until its clip ends.
                hoop_from_leap = before == State::Leap;
                hoop_flying = true;
                return Base::of(HoopJump);
            };
            if (before == State::Chase || before == State::Leap)
                return hoop();
            if (before == State::Hunt)
                return library.has(clips::pounce) ? Base::of(Pounce) : hoop();
            return Base::of(Tumble);
        };
        bool jumping = one_of(current.tag, {WallHop, SnapDrop, HoopJump, Pounce});
        // A tumble may open into a parachute after 0.12 s, while the floor is more than 0.3 s away
        // and the sideways speed is below 1.5. Closer to the floor the branches below apply: an
        // open parachute stays until the brace at 0.2 s.
        if (f.t > 0.12f && library.has(clips::parachute_fall) && !near) {
            if (current.tag == Tumble) {
                next = brace ? Base::of(Brace) : Base::of(in.speed < 1.5f ? Parachute : Tumble);
            } else if (current.tag == Parachute) {
                next = brace ? Base::of(Brace) : current;
            } else if (current.tag == Brace) {
                next = current;
            } else if (jumping) {
                next = ended ? Base::of(Tumble) : current;
            } else {
                next = launch();
            }
        } else if (current.tag == Tumble) {
            next = Base::of(brace ? Brace : Tumble);
        } else if (jumping) {
            // A jump plays to its end before the body tumbles.
            next = ended ? Base::of(Tumble) : current;
        } else if (current.tag == Parachute) {
            next = brace ? Base::of(Brace) : current;
        } else if (current.tag == Brace) {
            next = current;
        } else {
            next = launch();
        }
    } else {
        next = general(f);
    }

    // Equality includes the argument and the beat number, so the same named clip on a new beat
    // counts as a new base and its time starts again at 0.
    if (next == current) {
        time_in_base = f.t;
    } else {
        current = next;
        time_in_base = 0;
    }
    return current;
}

// Every state but hang, carried and airborne.
Base Director::general(Frame& f) {
    const Inputs& in = f.in;
    f.mood = mood_of(in);
    // Arriving outranks landing and the rules below. last_antic makes it play once: when the clip
    // has ended and the input still says Arrive, control falls through, and idle_rule forgets the
    // antic once the input is empty.
    if (in.antic == scene::Antic::Arrive && !in.airborne) {
        if (current == Base::of(Antic, scene::Antic::Arrive) && !f.ended)
            return current;
        if (last_antic != scene::Antic::Arrive) {
            last_antic = scene::Antic::Arrive;
            return Base::of(Antic, scene::Antic::Arrive);
        }
    }
    if (in.landed) {
        hard_landing = in.fall_speed >= 10;
        // Only a creature let go from the hand shakes, and was_carried is spent here so that the
        // next landing does not count.
        shake_after = was_carried && f.has(clips::leaf_shake);
        was_carried = false;
        if (current.tag == Pounce && in.holding_pointer && f.has(clips::pounce_catch))
            return Base::of(PounceCatch);
        // These jumps run on through the touchdown until their clip ends. A hoop jump does so only
        // near the hoop or when it came from a leap; otherwise a landing replaces it.
        bool held_jump = current.tag == WallHop || current.tag == Pounce ||
                         (current.tag == HoopJump && (in.hoop_near || hoop_from_leap));
        if (!f.ended && held_jump)
            return current;
        // From 6 units per second the kind's own heavy landing is tried, in this order. A model
        // with none of them falls through to Land with hard_landing still set, so at 12 follow_up
        // can make it dizzy. The branches that return clear the flag.
        if (in.fall_speed >= 6) {
            if (f.has(clips::land_heavy)) {
                // Spent in follow_up, which plays DustOff when LandHeavy is over.
                dust_after = in.fall_speed >= 10 && f.has(clips::dust_off);
                hard_landing = false;
                return Base::of(LandHeavy);
            }
            if (f.has(clips::land_cool) || f.has(clips::plop_land)) {
                hard_landing = false;
                return Base::of(f.has(clips::land_cool) ? LandCool : PlopLand);
            }
            if (f.has(clips::land_cat)) {
                hard_landing = false;
                if (!f.has(clips::land_overdo))
                    return Base::of(LandCat);
                if (in.fall_speed >= 10)
                    return Base::of(LandOverdo);
                // Between 6 and 10 about one landing in three is overdone; from 10 every one is.
                return Base::of(draw(random[0]) < 1.0f / 3.0f ? LandOverdo : LandCat);
            }
        }
        return Base::of(Land);
    }

    static constexpr std::initializer_list<Tag> follow_ups = {
        Land,       Dizzy,    LandHeavy,     DustOff,  PounceCatch, LandCat,
        LandOverdo, WalkStop, WalkStopRight, LandCool, PlopLand};
    bool to_seven = false;
    // Off the floor in a state other than Air. Bases of the air and the hand are held as they are,
    // since nothing has landed yet.
    if (in.height > creature::floor_slack) {
        if (one_of(current.tag, {Kick, Dangle, Tumble, WallHop, SnapDrop, HoopJump, Panic, Brace,
                                 Pounce, Parachute})) {
            return current;
        }
        if (!one_of(current.tag, follow_ups))
            return sleep_rule(f);
        Base kept = follow_up(f, to_seven);
        if (kept.applies())
            return kept;
        return to_seven ? travel_and_idle(f) : sleep_rule(f);
    }
    // The leap begins on the ground, before the body moves. hoop_flying stays false until choose
    // sees it airborne.
    if (in.state == State::Leap && !f.moving && f.has(clips::chase_hoop_jump) &&
        current.tag != HoopJump) {
        hoop_from_leap = true;
        hoop_flying = false;
        return Base::of(HoopJump);
    }
    if (current.tag == HoopJump) {
        // Travel may cut the jump short, but not in its first 0.6 s.
        if (f.moving && f.t > 0.6f)
            return travel_and_idle(f);
        // A jump that flew plays to its end; one that has not left the ground also stops when the
        // Leap state does.
        bool keep = hoop_flying ? !f.ended : in.state == State::Leap && !f.ended;
        return keep ? current : sleep_rule(f);
    }
    if (current.tag == WallHop || current.tag == Pounce) {
        if (f.moving && f.t > 0.6f)
            return travel_and_idle(f);
        return f.ended ? sleep_rule(f) : current;
    }
    if (one_of(current.tag, follow_ups)) {
        Base kept = follow_up(f, to_seven);
        if (kept.applies())
            return kept;
        return to_seven ? travel_and_idle(f) : sleep_rule(f);
    }
    return sleep_rule(f);
}

// The follow-up of a landing or a stop; when it does not apply, travel takes
// over with `to_seven` set, the sleep rule otherwise.
Base Director::follow_up(Frame& f, bool& to_seven) {
    // The flag is cleared as the shake is handed out, so one drop gives one shake. A moving
    // creature skips it.
    auto shake = [&] {
        if (!f.moving && shake_after) {
            shake_after = false;
            return Base::of(Clip, clips::leaf_shake);
        }
        return not_applicable;
    };
    // Holds the base until its clip ends, or until the creature has moved past the limit. With
    // 0.5, moving at 0.6 s hands over to travel through to_seven, while standing still plays the
    // clip out.
    auto until = [&](float limit) {
        if (f.ended)
            return not_applicable;
        if (f.moving && f.t > limit) {
            to_seven = true;
            return not_applicable;
        }
        return current;
    };
    switch (current.tag) {
        case Land:
            if (!f.ended && !(f.moving && f.t > 0.3f))
                return current;
            if (hard_landing && !f.moving && f.has(clips::dizzy)) {
                // Cleared before the dizzy spell, so one hard landing gives one spell.
                hard_landing = false;
                return Base::of(Dizzy);
            }
            return shake();
        case Dizzy:
        case DustOff:
            // Both are dropped as soon as the creature moves.
            return !f.moving && !f.ended ? current : not_applicable;
        case LandHeavy:
            if (!f.ended && !(f.moving && f.t > 0.5f))
                return current;
            if (dust_after && !f.moving) {
                dust_after = false;
                return Base::of(DustOff);
            }
            return not_applicable;
        case PounceCatch:
            return until(1.2f);
        case LandCat:
        case LandOverdo:
            return until(0.5f);
        case LandCool:
            return until(0.8f);
        case WalkStop:
        case WalkStopRight:
            if (f.ended)
                return not_applicable;
            // Only movement in a state that travels cuts a stop short; any other movement lets it
            // finish.
            if (f.moving && one_of(f.in.state, {State::Walk, State::Chase, State::Hunt, State::Roll,
                                                State::Leap})) {
                to_seven = true;
                return not_applicable;
            }
            return current;
        case PlopLand:
            if (!f.ended && !(f.moving && f.t > 0.8f))
                return current;
            return shake();
        default:
            return not_applicable;
    }
}

// Falling asleep, sleeping, stirring and waking.
Base Director::sleep_rule(Frame& f) {
    bool sleeping = one_of(current.tag, {FallAsleep, Sleep, Stir});
    // Out of the nap, Wake is given only from a sleeping base. travel_and_idle then holds it until
    // its clip ends.
    if (f.in.state != State::Nap) {
        if (sleeping)
            return Base::of(Wake);
        return travel_and_idle(f);
    }
    if ((current.tag == FallAsleep || current.tag == Stir) && !f.ended)
        return current;
    if (!sleeping) {
        stir_wait = 40;
        return Base::of(FallAsleep);
    }
    // The wait counts down in Sleep only, so time spent stirring is not part of it. The first one
    // is 40 s; a later one with a draw of 0.5 is 35 + 22.5 = 57.5 s.
    if (current.tag == Sleep && stir_clip(f.library)) {
        stir_wait -= f.dt;
        if (stir_wait <= 0) {
            stir_wait = 35 + 45 * draw(random[0]);
            return Base::of(Stir);
        }
    }
    return Base::of(Sleep);
}

// Travel, stops, the states' own bases and the idle rule.
Base Director::travel_and_idle(Frame& f) {
    const Inputs& in = f.in;
    f.mood = mood_of(in);
    if (current.tag == Wake && !f.ended)
        return current;
    // Time since the last gallop base. travel_fours reads it before it allows another at a
    // moderate speed.
    if (one_of(current.tag, {Gallop, GallopDrop, GallopRise, GallopSkid})) {
        gallop_rest = 0;
    } else {
        gallop_rest += f.dt;
    }
    f.progress = 1;
    if (f.newest != nullptr) {
        // The floor on the duration keeps the division defined for an empty clip.
        float duration = std::max(f.library.duration(f.newest->clip), 0.001f);
        f.progress = base::clamp(f.newest->time / duration, 0.0f, 1.0f);
    }
    bool travel_state =
        one_of(in.state, {State::Walk, State::Chase, State::Hunt, State::Roll, State::Leap});
    // The Roll state counts as travel even at rest. Models with a gallop branch off here, so the
    // rolling and stumbling below are for the others.
    if ((f.moving || in.state == State::Roll) && travel_state) {
        if (f.has(clips::gallop)) {
            roll_time = 0;
            return travel_fours(f);
        }
        if (current.tag == Roll || current.tag == RollStart)
            roll_time += f.dt;
        // A roll starts above 1.0 and goes on above 0.6, so a speed of 0.8 keeps a roll but does
        // not start one.
        bool fast = current.tag == Roll ? in.speed > 0.6f : in.speed > 1.0f;
        if (in.speed < 0.6f && current.tag != Roll)
            roll_time = 0;
        // Outside the Roll state rolling is limited to 2.2 s. roll_time goes back to 0 only at low
        // speed or when travel ends, so a creature that stays fast walks on instead of rolling
        // again at once.
        bool rolls = (fast || in.state == State::Roll) && !f.has(clips::jog) &&
                     f.has(clips::roll_loop) && (in.state == State::Roll || roll_time < 2.2f);
        if (rolls) {
            stumble_time = 0;
            if (!f.has(clips::roll_start))
                return Base::of(Roll);
            bool rolling = (current.tag == RollStart && f.ended) || current.tag == Roll;
            return Base::of(rolling ? Roll : RollStart);
        }
        if ((current.tag == Roll || current.tag == RollStart) && f.has(clips::roll_stop))
            return Base::of(RollStop);
        // While still travelling, the end of a roll is shown for at most 0.5 s.
        if (current.tag == RollStop && !f.ended && f.t <= 0.5f)
            return current;
        if (f.has(clips::stumble_catch)) {
            if (current.tag == Stumble && !f.ended)
                return current;
            if (current.tag == Walk) {
                stumble_time += f.dt;
                if (stumble_time > 2.5f) {
                    float r = draw(random[0]);
                    // Scaling the chance by dt makes it independent of the frame rate: after 2.5 s
                    // of walking it averages one stumble in 25 s. At dt = 0.02 the chance per
                    // update is 0.0008.
                    if (std::min(std::max(f.dt, 0.0f) / 25.0f, 1.0f) > r) {
                        stumble_time = 0;
                        return Base::of(Stumble);
                    }
                }
            }
        }
        return f.has(clips::jog) ? stroll(f) : Base::of(Walk);
    }

    Base four = stop_fours(f);
    if (four.applies())
        return four;
    slow_time = 0;
    stumble_time = 0;
    // Saved before the reset, because the dizzy test below needs the length of the roll that just
    // ended.
    float rolled = roll_time;
    roll_time = 0;
    if ((current.tag == RollStart || current.tag == Roll) && f.has(clips::roll_stop))
        return Base::of(RollStop);
    if ((current.tag == RollStop || current.tag == Stumble) && !f.ended)
        return current;
    // Reached only by models without roll_stop. A roll of more than 1 s leaves about half of them
    // dizzy.
    if (current.tag == Roll) {
        if (rolled > 1 && draw(random[0]) < 0.5f && f.has(clips::dizzy))
            return Base::of(Dizzy);
        return Base::idle(f.mood);
    }
    if (current.tag == WalkTurn && !f.ended)
        return current;
    bool walk_state = one_of(in.state, {State::Walk, State::Stand, State::Chase, State::Hunt});
    // A looping walk should stop on a footfall. The phase is taken one update ahead and the stop
    // is delayed to the next footfall, at most 0.3 s. With a 1 s clip at rate 1, a phase of 0.4
    // waits 0.1 s and a phase of 0.6 would wait 0.4 s but is held to 0.3.
    if (one_of(current.tag, {Walk, Strut, Prowl, Stalk, Jog}) && f.newest != nullptr) {
        float d = std::max(f.library.duration(f.newest->clip), 0.001f);
        float rate = std::fabs(f.newest->speed);
        float phase = (f.newest->time + std::max(f.dt, 0.0f) * rate) / d;
        float p = phase - std::floor(phase);
        float target = p < 0.07f ? p : p <= 0.57f ? 0.5f : 1.0f;
        // The lower bound on the rate keeps the wait finite when the walk has almost stopped.
        float wait = d * std::max(target - p, 0.0f) / std::max(rate, 0.1f);
        stop_pending = true;
        stop_delay = std::min(wait, 0.3f);
        if (current.tag == Walk && walk_state && f.has(clips::walk_stop) &&
            f.has(clips::walk_stop_right)) {
            // With a stop clip for each foot the walk can also stop on the footfall just made. In
            // a 1 s clip, phase 0.2 starts WalkStop at once, 0.2 s in; phase 0.3 waits 0.2 s and
            // starts WalkStopRight from its beginning.
            StopFoot foot = stop_foot(p);
            stop_delay = foot.coming ? std::min(wait, 0.6f) : 0.0f;
            if (foot.offset > 0) {
                start_time = foot.offset * d;
                start_mode = StartMode::AtStartTime;
            }
            return Base::of(foot.mid_cycle ? WalkStopRight : WalkStop);
        }
    }
    // Takes the walks without a stop for each foot, and the bases whose phase was not measured
    // above. A delay set there for Walk or Jog still holds.
    if (one_of(current.tag, {Walk, WalkStart, Jog, WalkTurn}) && walk_state &&
        f.has(clips::walk_stop)) {
        return Base::of(WalkStop);
    }
    if (in.state == State::Hunt && f.has(clips::butt_wiggle)) {
        if (current.tag == Swat) {
            if (!f.ended)
                return current;
            // Set when the swat has played out, so Wiggle follows for at least 0.9 s.
            swat_cool = 0.9f;
        }
        // The pointer must be within reach on either side: not straight ahead, and no higher than
        // 0.7.
        float x = std::fabs(in.pointer.x);
        if (in.pointer_known && x >= 0.12f && x <= 0.62f && in.pointer.y <= 0.7f &&
            swat_cool == 0 && f.has(clips::swat)) {
            return Base::of(Swat);
        }
        return Base::of(Wiggle);
    }
    if (in.named_clip) {
        start_time = in.beat_offset;
        // The beat number keeps two beats with the same clip from comparing equal, so the second
        // counts as a change of base.
        return Base::of(Named, *in.named_clip, in.beat_number);
    }
    switch (in.state) {
        case State::Eat:
            // Bites alternate with 0.7 s of breathing. The pause also makes the next bite a change
            // of base, which Eat after Eat would not be.
            if (current.tag == Eat) {
                if (!f.ended)
                    return current;
                ++eat_count;
                return Base::of(Breathe);
            }
            if (current.tag == Breathe && f.t < 0.7f)
                return current;
            return Base::of(Eat);
        case State::Hiccup:
        case State::Play: {
            Tag own = in.state == State::Hiccup ? Hiccup : PlayMarble;
            // A reference, so setting it below marks the director's own flag. The clip plays once
            // per stay in the state, and choose clears the flag when the state is left.
            bool& played = in.state == State::Hiccup ? hiccupped : marble_played;
            if (current.tag == own && !f.ended)
                return current;
            if (!played) {
                played = true;
                return Base::of(own);
            }
            return Base::idle(f.mood);
        }
        default:
            hiccupped = false;
            marble_played = false;
            eat_count = 0;
            // A hiccup already under way finishes even after its state is over.
            if (current.tag == Hiccup && !f.ended)
                return current;
            return idle_rule(f);
    }
}

Base Director::idle_rule(Frame& f) {
    const Inputs& in = f.in;
    // Asked in this order until one applies. Those after it are not run in that update, so their
    // timers stand still. Each one needs a particular clip, and a model without it passes on to
    // the next.
    for (Base (Director::*style)(Frame&) : {&Director::groove, &Director::petted, &Director::shy,
                                            &Director::cool, &Director::sunny}) {
        Base chosen = (this->*style)(f);
        if (chosen.applies())
            return chosen;
    }
    bool calm = f.mood == Mood::Calm;
    if (!in.antic) {
        last_antic.reset();
    } else if (calm) {
        const scene::Antic antic = *in.antic;
        bool running = current == Base::of(Antic, antic) || current == Base::of(OwnAntic, antic);
        if (running && !f.ended)
            return current;
        // An antic plays once per request, however long the input keeps naming it.
        if (antic != last_antic) {
            last_antic = antic;
            const bool own = own_antic_clip(antic, f.library).has_value();
            const std::uint16_t bit = used_bit(antic);
            // Shared and own clips take turns. The first request sets the bit and plays the shared
            // clip, the second clears it and plays the own one. A model without the shared clip
            // plays its own both times.
            if (own && (own_antic_used & bit) != 0) {
                own_antic_used &= static_cast<std::uint16_t>(~bit);
                return Base::of(OwnAntic, antic);
            }
            if (own) {
                own_antic_used |= bit;
                return Base::of(f.has(shared_antic_clip(antic)) ? Antic : OwnAntic, antic);
            }
            return Base::of(OwnAntic, antic);
        }
    }
    // Holds a running scene only in a calm mood; any other mood drops it for that mood's idle.
    if (calm && (current.tag == LookAround || current.tag == Clip) && !f.ended)
        return current;
    if (calm && in.reaction == Id::None) {
        idle_wait -= f.dt;
        if (idle_wait <= 0) {
            // 20 s plus up to 40 more: a draw of 0.25 waits 30 s. The wait runs only while calm
            // and without a reaction.
            idle_wait = 20 + 40 * draw(random[0]);
            const IdleTable& table = idle_of(f.library);
            float r = draw(random[0]);
            bool any = std::ranges::any_of(table.scenes,
                                           [&](const IdleScene& s) { return f.has(s.clip); });
            if (any) {
                if (r < 0.5f) {
                    if (const auto scene = idle_scene(table, f.library))
                        return Base::of(Clip, *scene);
                }
                // Stretches the upper half back to 0..1 for the choice below, so 0.7 becomes 0.4.
                // A lower draw for which idle_scene found nothing becomes 0 and favours the
                // look-around.
                r = base::clamp((r - 0.5f) * 2, 0.0f, 1.0f);
            }
            float chance = table.look_around;
            if (r < chance && f.has(clips::idle_lookaround))
                return Base::of(LookAround);
            // Rescales what the look-around leaves. For the jelly table, with 0.4 and 0.2, r below
            // 0.4 looks around and r from 0.4 to 0.6 gives the film. Above that comes Wave up to
            // 0.76 if the model has no arm chains, and Lean otherwise.
            float x = std::max(r - chance, 0.0f) / (1 - chance);
            if (x < table.film_share / (1 - chance)) {
                idle_flourish = Flourish::Film;
            } else {
                idle_flourish =
                    x < 0.6f && f.library.arm_chains().empty() ? Flourish::Wave : Flourish::Lean;
            }
            // A flourish is not a base: the idle below goes on, and choose ages the flourish from
            // here.
            flourish_age = 0;
        }
    }
    return Base::idle(f.mood);
}

Base Director::stroll(Frame& f) {
    const Inputs& in = f.in;
    // Jogging starts above 0.62 and holds down to 0.52, which keeps a speed in between from
    // flipping the gait.
    bool fast =
        in.state == State::Roll || (current.tag == Jog ? in.speed > 0.52f : in.speed > 0.62f);
    if (current.tag == WalkTurn) {
        if (!f.ended)
            return current;
        if (in.state == State::Roll)
            return Base::of(Jog);
        fast = in.speed > 0.62f;
    }
    if ((current.tag == Jog || current.tag == Walk) && !fast && in.turning &&
        f.has(clips::walk_turn)) {
        return Base::of(WalkTurn);
    }
    if (!one_of(current.tag, {Jog, Walk, WalkTurn})) {
        if (current.tag == WalkStart && !f.ended && !fast)
            return current;
        // Only a slow start, below 0.3, gets the starting clip; a faster one goes straight to the
        // walk.
        if (current.tag != WalkStart && in.speed < 0.3f && !fast) {
            return Base::of(f.has(clips::walk_start) ? WalkStart : Walk);
        }
    }
    return Base::of(fast ? Jog : Walk);
}

Base Director::gait(Frame& f) const {
    const Inputs& in = f.in;
    bool near = in.pointer_known && glm::length(in.pointer) <= 1.2f && in.pointer_speed < 0.6f;
    // While proud, strut comes before prowl, so a model with both struts even beside the pointer.
    // Prowl otherwise needs a pointer that is close and slow.
    if (proud_wait > 0) {
        if (near && !f.has(clips::strut) && f.has(clips::prowl))
            return Base::of(Prowl);
        return Base::of(f.has(clips::strut) ? Strut : Walk);
    }
    return Base::of(near && f.has(clips::prowl) ? Prowl : Walk);
}

Base Director::travel_fours(Frame& f) {
    const Inputs& in = f.in;
    bool fast = in.speed > 0.55f || in.state == State::Roll;
    // A gallop starts above 0.55 and holds above 0.4. Below that it lasts another 0.2 s, so a
    // short dip in speed does not end it.
    if (current.tag == Gallop || current.tag == GallopDrop) {
        fast = in.speed > 0.4f || in.state == State::Roll;
        slow_time = fast ? 0 : slow_time + f.dt;
        fast = fast || slow_time < 0.2f;
    } else {
        slow_time = 0;
    }
    bool stalk = in.state == State::Hunt && f.has(clips::stalk_crouch);
    auto calm_gait = [&] { return stalk ? Base::of(Stalk) : gait(f); };
    auto from_gallop = [&] {
        if (fast)
            return Base::of(Gallop);
        if (stalk)
            return Base::of(Stalk);
        return f.has(clips::gallop_rise) ? Base::of(GallopRise) : gait(f);
    };
    auto drop = [&] { return Base::of(f.has(clips::gallop_drop) ? GallopDrop : Gallop); };
    switch (current.tag) {
        case Stalk:
        case Wiggle:
        case Swat:
            return fast ? Base::of(Gallop) : calm_gait();
        case GallopDrop:
            return f.ended ? from_gallop() : current;
        case Gallop:
            return from_gallop();
        case GallopRise:
            if (fast)
                return f.progress < 0.25f ? Base::of(Gallop) : drop();
            return f.ended ? calm_gait() : current;
        case GallopSkid:
            if (fast)
                return f.progress < 0.35f ? Base::of(Gallop) : drop();
            if (f.ended)
                return calm_gait();
            // Early in the skid the creature still rises through its own clip. After that the gait
            // starts from 0 over the frozen skid.
            if (f.progress < 0.35f)
                return f.has(clips::gallop_rise) ? Base::of(GallopRise) : gait(f);
            start_time = 0;
            start_mode = StartMode::FreezeOld;
            return gait(f);
        default:
            // Soon after a gallop another one needs more speed: at 0.6 it waits until 0.35 s have
            // passed, above 0.85 it starts at once.
            if (fast && (in.state == State::Roll || gallop_rest >= 0.35f || in.speed > 0.85f)) {
                return drop();
            }
            if (stalk)
                return Base::of(Stalk);
            // A gait once chosen is kept, so a pointer passing by does not change it in mid-walk.
            if (one_of(current.tag, {Walk, Strut, Prowl}))
                return current;
            return gait(f);
    }
}

Base Director::stop_fours(Frame& f) {
    if (!f.has(clips::gallop_skid))
        return not_applicable;
    // Comes before the state test, so a skid that has begun is finished even if the creature now
    // eats or hunts.
    if (current.tag == GallopSkid && !f.ended)
        return current;
    if (one_of(f.in.state, {State::Eat, State::Hunt, State::Hiccup, State::Play}) ||
        f.in.named_clip) {
        return not_applicable;
    }
    if (current.tag == Gallop || current.tag == GallopDrop)
        return Base::of(GallopSkid);
    if (current.tag == GallopRise && !f.ended) {
        if (f.progress < 0.25f)
            return Base::of(GallopSkid);
        // The rise has come some way, so the skid is entered at a matching frame rather than at
        // its start. Frame 8 lies halfway between the knots at 6 and 10, which gives frame 22. The
        // first column must keep rising, as the search and the division rely on it.
        float frame = f.progress *
                      f.library.duration(f.newest ? f.newest->clip : ClipId{clips::gallop_rise}) *
                      frame_rate;
        static constexpr float knots[][2] = {{5, 18}, {6, 20}, {10, 24}, {20, 29}};
        float skid = 29;
        if (frame <= 5) {
            skid = 18;
        } else {
            for (std::size_t i = 1; i < std::size(knots); ++i) {
                if (frame <= knots[i][0]) {
                    float u = (frame - knots[i - 1][0]) / (knots[i][0] - knots[i - 1][0]);
                    skid = knots[i - 1][1] + u * (knots[i][1] - knots[i - 1][1]);
                    break;
                }
            }
        }
        start_time = skid / frame_rate;
        start_mode = StartMode::FreezeOld;
        return Base::of(GallopSkid);
    }
    return not_applicable;
}

Base Director::groove(Frame& f) {
    // Leaving the dance mood arms the opening again, so slow_dance plays once per spell of dancing
    // and the ordinary dance idle follows.
    if (f.mood != Mood::Dance) {
        grooved = false;
        return not_applicable;
    }
    if (!f.has(clips::slow_dance))
        return not_applicable;
    if (current == Base::of(Clip, clips::slow_dance) && !f.ended)
        return current;
    if (!grooved) {
        grooved = true;
        return Base::of(Clip, clips::slow_dance);
    }
    return not_applicable;
}

Base Director::petted(Frame& f) {
    // Cleared only below 0.1, well under the petting bounds, so excitement that wavers around them
    // does not bring a second blush.
    if (f.in.excitement < 0.1f)
        blushed = false;
    Base petting = Base::idle(Mood::Petted);
    if (f.mood == Mood::Petted) {
        if (!f.has(clips::blush_shy))
            return not_applicable;
        if (current.tag == Blush && !f.ended)
            return current;
        if (!blushed && current != petting) {
            blushed = true;
            return Base::of(Blush);
        }
        return not_applicable;
    }
    if (f.mood != Mood::Calm)
        return not_applicable;
    // True just after petting, and while a glow is still running, so that returning Glow again
    // holds it to its end.
    bool after = current == petting || current.tag == Blush || (current.tag == Glow && !f.ended);
    if (!after)
        return not_applicable;
    if (f.has(clips::happy_glow))
        return Base::of(Glow);
    // Only straight from petting, otherwise the leaf clip would be started again. idle_rule keeps
    // it running from the next update on.
    if (current == petting) {
        if (f.has(clips::leaf_flick))
            return Base::of(Clip, clips::leaf_flick);
        if (f.has(clips::leaf_shake))
            return Base::of(Clip, clips::leaf_shake);
    }
    return not_applicable;
}

Base Director::shy(Frame& f) {
    if (!f.has(clips::shy_peek))
        return not_applicable;
    const Inputs& in = f.in;
    bool calm = f.calm();
    bool near = in.pointer_known && distance(in.pointer, {0, 0.35f}) <= 0.9f;
    // Any fast move, distance or loss of calm starts the count over.
    shy_timer = near && calm && in.pointer_speed < 0.5f ? shy_timer + f.dt : 0;
    shy_cool = std::max(shy_cool - f.dt, 0.0f);
    if (current.tag == Shy) {
        if (!calm)
            return not_applicable;
        // The peek leads to hiding for 2 s or more, then to the dare; a missing clip shortens the
        // chain. A pointer that leaves ends it after the peek or during the hiding, but the dare
        // plays out.
        if (current.shy_phase() == ShyPhase::Peek) {
            if (!f.ended)
                return current;
            if (!near)
                return not_applicable;
            if (f.has(clips::shy_hide_loop)) {
                shy_hide = 2 + 2 * draw(random[0]);
                return Base::shy(ShyPhase::Hide);
            }
            return f.has(clips::dare_touch) ? Base::shy(ShyPhase::Dare) : not_applicable;
        }
        if (current.shy_phase() == ShyPhase::Hide) {
            if (!near)
                return not_applicable;
            if (f.t < shy_hide)
                return current;
            return f.has(clips::dare_touch) ? Base::shy(ShyPhase::Dare) : not_applicable;
        }
        return f.ended ? not_applicable : current;
    }
    if (shy_cool == 0 && shy_timer > 1.2f) {
        // Counted from the start of the peek, so the scene itself uses up part of the wait.
        shy_cool = 40 + 50 * draw(random[0]);
        return Base::shy(ShyPhase::Peek);
    }
    return not_applicable;
}

Base Director::cool(Frame& f) {
    if (!f.has(clips::finger_guns))
        return not_applicable;
    const Inputs& in = f.in;
    cool_wait = std::max(cool_wait - f.dt, 0.0f);
    five_wait = std::max(five_wait - f.dt, 0.0f);
    bool calm = f.calm();
    if (current.tag == Clip &&
        one_of(current.arg, {clips::finger_guns, clips::shaka, clips::lazy_high_five}) && calm &&
        !f.ended) {
        return current;
    }
    bool near = in.pointer_known && distance(in.pointer, {0, 0.35f}) <= 1.2f &&
                in.pointer_speed < 0.4f && calm;
    if (!near) {
        cool_timer = 0;
        return not_applicable;
    }
    cool_timer += f.dt;
    // The pointer has to linger for a full second, and the count starts over after each gesture.
    if (cool_timer < 1)
        return not_applicable;
    float x = std::fabs(in.pointer.x);
    bool at_hand = x >= 0.2f && x <= 0.6f && in.pointer.y >= 0.3f && in.pointer.y <= 0.7f;
    if (at_hand && five_wait == 0 && f.has(clips::lazy_high_five)) {
        cool_timer = 0;
        five_wait = 6;
        return Base::of(Clip, clips::lazy_high_five);
    }
    // A pointer at the hand is left to the high five: while that one is waiting, no other gesture
    // takes its place.
    if (cool_wait == 0 && !at_hand) {
        cool_timer = 0;
        cool_wait = 14 + 16 * draw(random[0]);
        // Flipped before the test, so finger_guns comes first and shaka alternates with it where
        // the model has one.
        cool_toggle = !cool_toggle;
        if (cool_toggle)
            return Base::of(Clip, clips::finger_guns);
        return Base::of(Clip,
                        f.has(clips::shaka) ? ClipId{clips::shaka} : ClipId{clips::finger_guns});
    }
    return not_applicable;
}

Base Director::sunny(Frame& f) {
    if (!f.has(clips::bask_loop))
        return not_applicable;
    const Inputs& in = f.in;
    bool calm = f.calm();
    bool attention =
        (in.pointer_known && distance(in.pointer, {0, 0.35f}) <= 1.6f) || in.excitement > 0.1f;
    // Must be worked out before sun_time is reset below. It holds for the single update in which
    // attention comes back after at least 480 s without any.
    bool returned = attention && sun_time >= 480;
    if (attention) {
        sun_time = 0;
    } else if (in.reaction == Id::None) {
        // A reaction pauses the count without resetting it.
        sun_time += f.dt;
    }
    if (current.tag == Clip &&
        one_of(current.arg, {clips::perk_up, clips::leaf_high_five, clips::sun_hop}) && calm &&
        !f.ended) {
        return current;
    }
    // Another scene is playing. Leaving it to idle_rule, with both timers cleared, keeps time from
    // building up behind it.
    bool other_scene =
        (current.tag == Clip && !one_of(current.arg, {clips::bask_loop, clips::lean_to_light})) ||
        current.tag == LookAround;
    if (other_scene && calm && !f.ended) {
        spot_timer = 0;
        face_timer = 0;
        return not_applicable;
    }
    bool standing = in.speed < 0.03f;
    if (calm && returned && standing)
        return Base::of(Clip, clips::perk_up);
    // Separate waits: 0 for the high five, 1 for leaning to the light, 2 for the hop.
    for (float& wait : sun_cool)
        wait = std::max(wait - f.dt, 0.0f);

    bool basking = current == Base::of(Clip, clips::bask_loop) ||
                   current == Base::of(Clip, clips::lean_to_light);
    glm::vec2 p = in.pointer;
    bool high_five = in.pointer_known && p.x >= 0.25f && p.x <= 0.5f && p.y >= 0.45f &&
                     p.y <= 0.75f && sun_cool[0] == 0 && f.has(clips::leaf_high_five);
    bool hop = in.pointer_known && std::fabs(p.x) <= 0.2f && p.y >= 0.95f && p.y <= 1.4f &&
               sun_cool[2] == 0;
    // The pointer must rest in one of the two spots for 0.8 s. Anything that breaks the condition
    // starts the count over.
    if (calm && standing && in.pointer_speed < 0.25f && !basking && (high_five || hop)) {
        spot_timer += f.dt;
        if (spot_timer > 0.8f) {
            spot_timer = 0;
            if (high_five) {
                sun_cool[0] = 12;
                return Base::of(Clip, clips::leaf_high_five);
            }
            sun_cool[2] = 10;
            return Base::of(Clip, clips::sun_hop);
        }
    } else {
        spot_timer = 0;
    }
    bool facing = in.pointer_known && distance(p, {0, 0.6f}) <= 0.9f && p.x >= -0.15f &&
                  in.pointer_speed < 0.25f;
    if (facing) {
        if (current == Base::of(Clip, clips::bask_loop) && calm)
            return current;
        // The lean leads into basking when its clip ends, and basking then holds for as long as
        // the pointer stays and the mood is calm.
        if (current == Base::of(Clip, clips::lean_to_light))
            return f.ended ? Base::of(Clip, clips::bask_loop) : current;
        if (calm) {
            face_timer += f.dt;
            if (face_timer >= 1.2f && sun_cool[1] == 0 && f.has(clips::lean_to_light)) {
                face_timer = 0;
                return Base::of(Clip, clips::lean_to_light);
            }
        }
        return not_applicable;
    }
    face_timer = 0;
    if (basking) {
        sun_cool[1] = 6;
        // An idle base is returned rather than not_applicable, because idle_rule would otherwise
        // keep the unfinished clip running in a calm mood.
        return Base::idle(f.mood);
    }
    return not_applicable;
}

}  // namespace quenlo::motion::director
