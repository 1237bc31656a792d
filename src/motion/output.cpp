// The end of the frame update: the toys the creature handles posed along
// their paths, the last face values, the placement of the creature in its
// panel, the skinning matrices, and what the next update remembers.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "base/clamp.hpp"
#include "creature/play.hpp"
#include "creature/world.hpp"
#include "motion/animator.hpp"
#include "motion/maths.hpp"
#include "motion/rest.hpp"
#include "motion/toys.hpp"

namespace quenlo::motion {

namespace {

using creature::frame::ToyPose;
using creature::scene::Scene;
using creature::scene::State;
using creature::scene::ToyKind;
namespace tag = director::tag;

// A resting ball's centre sits this far above the floor; the rolling code also divides x travel by
// it to get the turn in radians.
constexpr float ball_radius = 0.056f;
// A bite's pose origin lies this far below the point its path is worked out for: positions
// subtract it, look points add it back.
constexpr float berry_drop = 0.02925f;
// In the dish's own frame: three places about 0.0416 from the middle, 120 degrees apart, at one
// height.
constexpr std::array<glm::vec3, 3> slot_at{
    {{0.0f, 0.04771f, -0.0416f}, {-0.03601f, 0.04771f, 0.0208f}, {0.03601f, 0.04771f, 0.0208f}}};
// Slot 2 empties first, then 0, then 1. shown_for, held_slot and eaten_dish_path must agree on
// this order, or a bite would leave from a slot that still shows full.
constexpr std::array<std::uint32_t, 3> taking_order{2, 0, 1};

float clamp01(float x) {
    return base::clamp(x, 0.0f, 1.0f);
}

float smooth(float x) {
    return body::smoothstep(x);
}

// The slots shown with b bites left: the last b of the taking order.
std::array<bool, 3> shown_for(std::uint8_t bites) {
    std::array<bool, 3> shown{};
    std::size_t b = std::min<std::size_t>(bites, 3);
    // With 2 bites left i runs over 1 and 2, showing slots 0 and 1; with 1 left just slot 1; with
    // 0 the loop does not run. Counts above 3 act as 3.
    for (std::size_t i = 3 - b; i < 3; ++i)
        shown[taking_order[i]] = true;
    return shown;
}

// The slot the bite in hand came from: the one shown_for has just cleared. With 2 left that is
// slot 2, with 1 left slot 0, with none left slot 1.
std::uint32_t held_slot(std::uint8_t bites) {
    return bites >= 2 ? 2 : bites == 1 ? 0 : 1;
}

// Turns the rolled angle `a` (radians) into a rotation. A feather rocks within 0.22 rad about z
// and 0.3 rad about y however far it travels; other looks turn fully about z with a slower tumble
// about x.
glm::quat roll_rotation(std::uint8_t look, float a) {
    if (look == static_cast<std::uint8_t>(creature::scene::ToyLook::Feather))
        return glm::angleAxis(0.22f * std::sin(0.8f * a), glm::vec3(0, 0, 1)) *
               glm::angleAxis(0.3f * std::sin(0.5f * a), glm::vec3(0, 1, 0));
    return glm::angleAxis(a, glm::vec3(0, 0, 1)) * glm::angleAxis(0.6f * a, glm::vec3(1, 0, 0));
}

ToyPose ball_pose(glm::quat rotation, glm::vec3 centre, float scale, std::uint8_t look) {
    ToyPose pose;
    pose.rotation = rotation;
    // The pose is placed by the ball's underside, so a scaled ball must drop by its scaled radius
    // to keep its centre where the path put it.
    pose.position = {centre.x, centre.y - ball_radius * scale, centre.z};
    pose.scale = glm::vec3(scale);
    // Full at rest and gone once the centre is 0.25 above its resting height; raised by 0.1 it is
    // 0.6.
    pose.shadow = clamp01(1 - 4 * (centre.y - ball_radius));
    pose.toy = creature::frame::BallToy{look};
    return pose;
}

ToyPose dish_pose(glm::vec2 g, std::array<bool, 3> slots) {
    ToyPose pose;
    pose.position = {g.x, g.y, 0};
    pose.shadow = 1;
    pose.toy = creature::frame::DishToy{slots};
    return pose;
}

// Where the toy's look draws the eyes while nothing carries it: just above it.
glm::vec3 near_look(glm::vec2 g) {
    return glm::vec3(g.x, g.y + 0.05f, 0.45f);
}

// A flying berry's place and squash at the eat clip's `time` (seconds): from
// the dish slot `d` up to the hand, held there, then on to the mouth.
std::pair<glm::vec3, glm::vec3> berry_flight(glm::vec3 d, glm::vec3 hand, glm::vec3 mouth,
                                             float time) {
    glm::vec3 at;
    glm::vec3 scale;
    if (time < 0.5333f) {
        // The clamp keeps the berry in its slot until 0.4 s, the moment eaten_dish_path takes it
        // when there is no juice clip.
        float r = clamp01((time - 0.4f) / 0.1333f);
        // The control height is solved so that the middle of the quadratic curve passes 0.07 above
        // the higher end: a quarter of each end plus half the control leaves max + 0.07.
        glm::vec3 c1{(hand.x + d.x) / 2, 2 * (std::max(d.y, hand.y) + 0.07f) - (d.y + hand.y) / 2,
                     hand.z};
        at = toys::bezier(d, c1, hand, r);
        // Stretched upwards by up to a quarter in mid flight; the other axes shrink by 1 /
        // sqrt(k), which keeps the volume: at k = 1.25 they are about 0.894.
        float k = 1 + 0.25f * std::sin(pi * r);
        scale = {1 / std::sqrt(k), k, 1 / std::sqrt(k)};
    } else if (time < 0.7667f) {
        at = hand;
        // The landing squash: k dips to 0.8 and is back at 1 after 0.12 s, then the clamp holds it
        // there until the berry leaves the hand.
        float k = 1 + 0.2f * std::sin(-pi * clamp01((time - 0.5333f) / 0.12f));
        scale = {1 / std::sqrt(k), k, 1 / std::sqrt(k)};
    } else {
        // Reaches the mouth at 0.9 s and stays there for later times, shrunk to 0.65 of its size.
        float r = clamp01((time - 0.7667f) / 0.1333f);
        glm::vec3 c2{(hand.x + mouth.x) / 2,
                     2 * (std::max(hand.y, mouth.y) - 0.01f) - (hand.y + mouth.y) / 2,
                     (hand.z + mouth.z) / 2 + 0.04f};
        at = toys::bezier(hand, c2, mouth, r);
        scale = glm::vec3(1 - 0.35f * r * r);
    }
    return {at, scale};
}

// The marble's centre at the play clip's `tau` (seconds): rolled in from
// where it rests, round the creature's side, up onto its top, and dropped.
glm::vec3 marble_centre(float tau, glm::vec3 rest_centre, glm::vec3 top, float side) {
    // The stages up to the drop share their end points, so the ball does not jump: (0, 0.31,
    // -0.22) closes the second and opens the third, (0, 0.31, 0.22) closes the third and opens the
    // climb. Change such a point in both places.
    if (tau < 0.4333f)
        return rest_centre;
    if (tau < 0.7f)
        return toys::bezier(rest_centre, {0.3f * side, 0.62f, -0.25f}, {0, 0.31f, -0.22f},
                            smooth((tau - 0.4333f) / 0.2667f));
    if (tau < 0.9f)
        return {0, 0.31f, -0.22f + 0.44f * clamp01((tau - 0.7f) / 0.2f)};
    if (tau < 1.6667f)
        return toys::bezier({0, 0.31f, 0.22f}, {-0.22f * side, 1.45f, 0.16f}, top,
                            smooth((tau - 0.9f) / 0.7667f));
    if (tau < 2.5333f)
        return top;
    // Free fall from the top, stopped when the centre is one radius above the floor.
    return {top.x,
            std::max(ball_radius, top.y - 0.5f * static_cast<float>(creature::gravity) *
                                              (tau - 2.5333f) * (tau - 2.5333f)),
            0};
}

}  // namespace

// Where the scene's toy rests, in model units.
struct ToyPlace {
    // Borrowed from the scene, so a ToyPlace must not outlive the update that made it.
    const creature::scene::SceneToy& toy;
    glm::vec2 g;            // its place on the floor, x mirrored by the facing
    glm::vec3 rest_centre;  // a ball's centre resting there
    // 0 when no base clip is playing.
    float time;             // the newest base clip's time, seconds
};

// Where a Hold cue of the playbook carries the toy: the mean of its sockets
// plus its offset; with the toy socket alone while the model blooms, that
// socket's turn and size too.
struct ToyHold {
    // Points into the scene's toy; when it is null the other fields keep their defaults and must
    // not be used as a target.
    const creature::play::Hold* hold = nullptr;  // none: the cue holds nothing
    glm::vec3 target{0};
    // Set together with `size`, when the socket's matrix gives finite values; otherwise the toy
    // turns by the cue's own spin.
    std::optional<glm::quat> orientation;
    float size = 1;
};

// Picks one path for the scene's toy. A beat comes before the Eat and Play states, so a toy the
// playbook holds is not also moved by a clip. The chosen path reads the pose's world matrices,
// which must already be built.
void Animator::toy_paths(const Scene& scene, const Situation& s,
                         creature::frame::CreatureFrame& frame) {
    frame.toys.clear();
    // A place that is not finite is treated as no toy, before it can spread into the springs and
    // look point kept in memory.
    if (!scene.toy || !finite(scene.toy->place)) {
        forget_toys();
        return;
    }
    const creature::scene::SceneToy& toy = *scene.toy;
    const float u = s.unit;
    // Panel units to model units: with a unit of 200, an x of 100 becomes 0.5, or -0.5 when the
    // facing is -1.
    const glm::vec2 g{toy.place.x * s.facing / u, toy.place.y / u};
    const ToyPlace place{toy,
                         g,
                         {g.x, g.y + ball_radius, 0},
                         memory_.mixer.base.empty() ? 0.0f : memory_.mixer.base.back().time};
    HeldToy& held = memory_.toys.held;
    // The beat goes on but no longer engages the toy: the ball is put at rest with no offset left
    // to decay, so the next hold starts from the floor and not from where it was last carried.
    if (toy.beat && !toy.engaged && held.state != HeldToy::State::None) {
        held.drawn = place.rest_centre;
        held.release = glm::vec3(0);
        held.last_clock = memory_.clock;
        held.state = HeldToy::State::LetGo;
    }
    if (toy.beat && toy.engaged) {
        held_toy_path(place, frame);
        return;
    }
    // Outside a beat the carried state is dropped, so the next beat starts afresh from the toy's
    // place.
    if (!toy.beat)
        held.state = HeldToy::State::None;
    if (toy.kind == ToyKind::Dish && scene.state == State::Eat && toy.engaged) {
        eaten_dish_path(place, frame);
        return;
    }
    if (toy.kind == ToyKind::Ball && scene.state == State::Play && toy.engaged) {
        marble_path(place, frame);
        return;
    }
    // This path adds no pose: frame.toys stays empty for a toy the creature does not handle, and
    // just the look point is set.
    resting_toy(scene, s, place);
}

// Clears what the toy paths remember, so that a toy appearing later does not inherit an old roll,
// bite or release. The glasses and antenna values in the same record belong to other layers and
// are left alone.
void Animator::forget_toys() {
    ToyState& t = memory_.toys;
    t.bite_flying.reset();
    t.look_point.reset();
    t.play_roll.reset();
    t.dish_slots.reset();
    t.held.state = HeldToy::State::None;
    t.berry_clip_time = 0;
}

ToyHold Animator::toy_hold(const creature::scene::SceneToy& toy) const {
    ToyHold out;
    // Null when there is no cue or when its action is something other than a Hold.
    out.hold = toy.held ? std::get_if<creature::play::Hold>(&toy.held->action) : nullptr;
    if (out.hold == nullptr)
        return out;
    const creature::play::Hold& hold = *out.hold;
    glm::vec3 sum{0};
    int found = 0;
    const creature::asset::Socket* only = nullptr;
    for (const std::string& name : hold.sockets) {
        // The first socket of a name counts once; names the model lacks are skipped and do not
        // weigh on the mean.
        for (const auto& sock : model_.all_sockets) {
            if (sock.name == name) {
                sum += creature::pose::socket_position(pose_.world, sock);
                ++found;
                only = &sock;
                break;
            }
        }
    }
    // With no socket found, the cue's own point is used as it is, without the hold's offset.
    out.target = found > 0 ? sum / static_cast<float>(found) + hold.offset : toy.held->at;
    if (hold.sockets.size() == 1 && hold.sockets[0] == "socket_toy" && only &&
        model_.library.has(clips::bloom) && only->bone < pose_.world.size()) {
        glm::mat4 m = pose_.world[only->bone] * only->offset.matrix();
        glm::quat q = body::rot_of(m);
        // The column lengths are the scales along the three axes; the cube root of their product
        // is one even size.
        float det = glm::length(glm::vec3(m[0])) * glm::length(glm::vec3(m[1])) *
                    glm::length(glm::vec3(m[2]));
        // A scale of 0.95 or more counts as full size; 0.475 gives 0.5.
        float k = clamp01(std::cbrt(det) / 0.95f);
        // A collapsed bone can yield values that are not finite; the hold then keeps its default
        // turn and size.
        if (finite(q.x) && finite(q.w) && finite(k)) {
            out.orientation = q;
            out.size = k;
        }
    }
    return out;
}

void Animator::held_toy_path(const ToyPlace& place, creature::frame::CreatureFrame& frame) {
    const ToyHold hold = toy_hold(place.toy);
    // Eases from the resting place to the hold over the first 0.18 s, half way at 0.09 s.
    const float w = smooth(place.toy.held_s / 0.18f);
    if (place.toy.kind == ToyKind::Dish) {
        held_bite_path(place, hold, w, frame);
    } else if (place.toy.kind == ToyKind::Ball) {
        held_ball_path(place, hold, w, frame);
    }
}

// A bite of the dish carried from its slot towards the hold, `w` of the way.
void Animator::held_bite_path(const ToyPlace& place, const ToyHold& hold, float w,
                              creature::frame::CreatureFrame& frame) {
    ToyState& t = memory_.toys;
    const creature::scene::SceneToy& toy = place.toy;
    const glm::vec2 g = place.g;
    // A bite has no release to spring back from, so no ball state may survive here.
    t.held.state = HeldToy::State::None;
    frame.toys.push_back(dish_pose(g, shown_for(toy.detail)));
    if (hold.hold == nullptr) {
        t.look_point = near_look(g);
        return;
    }
    std::uint32_t slot = held_slot(toy.detail);
    glm::vec3 from = slot_at[slot];
    // Each axis blends from the slot to the hold's target; at w = 1 the origin lies berry_drop
    // under the target.
    glm::vec3 at{(1 - w) * (g.x + from.x) + w * hold.target.x,
                 (1 - w) * (g.y + 0.04771f) + w * hold.target.y - berry_drop,
                 (1 - w) * from.z + w * hold.target.z};
    ToyPose bite;
    bite.rotation =
        hold.orientation.value_or(glm::angleAxis(toy.held_s * hold.hold->spin, glm::vec3(0, 1, 0)));
    bite.position = at;
    bite.scale = glm::vec3(hold.orientation ? hold.size : 1.0f);
    bite.toy = creature::frame::BiteToy{static_cast<std::uint8_t>(slot)};
    frame.toys.push_back(bite);
    t.look_point = glm::vec3(at.x, at.y + berry_drop, at.z + 0.45f);
}

// The ball carried towards the hold, `w` of the way, spinning; once the cue
// lets it go, it springs back to its rest and rolls.
void Animator::held_ball_path(const ToyPlace& place, const ToyHold& hold, float w,
                              creature::frame::CreatureFrame& frame) {
    ToyState& t = memory_.toys;
    const creature::scene::SceneToy& toy = place.toy;
    const glm::vec3 rest_centre = place.rest_centre;
    HeldToy& h = t.held;
    // Limited to 0.1 s so that a long gap between updates, or a clock that went back, cannot whirl
    // the ball or turn it backwards.
    float step = base::clamp(memory_.clock - h.last_clock, 0.0f, 0.1f);
    if (hold.hold != nullptr) {
        glm::vec3 start;
        if (h.state == HeldToy::State::None) {
            start = rest_centre;
            h.spin = 0;
            h.roll = 0;
        } else if (h.state == HeldToy::State::Held && toy.held_s >= h.held_s) {
            start = h.start;
        } else {
            // A new hold, seen by held_s falling back or by a release in between, starts from
            // where the ball was last drawn, so it does not jump.
            start = h.drawn;
        }
        // On the first update last_clock does not belong to this hold, so its step is not turned
        // into spin.
        if (h.state != HeldToy::State::None)
            h.spin += hold.hold->spin * step;
        h.drawn = (1 - w) * start + w * hold.target;
        h.start = start;
        h.held_s = toy.held_s;
        h.state = HeldToy::State::Held;
    } else {
        if (h.state == HeldToy::State::Held) {
            // Caught once, on the update the hold ends: how far from rest the ball was drawn,
            // which the decay below brings to zero.
            h.release = h.drawn - rest_centre;
            h.release_time = memory_.clock;
        } else if (h.state == HeldToy::State::None) {
            h.release = glm::vec3(0);
            h.release_time = memory_.clock;
            h.roll = 0;
            h.spin = 0;
        }
        // Read before `drawn` is replaced; the roll needs the distance moved in this update.
        float previous_x = h.drawn.x;
        // The offset falls to about 37% after 0.08 s and 5% after 0.24 s, without overshooting the
        // rest.
        h.drawn = rest_centre + h.release * std::exp(-(memory_.clock - h.release_time) / 0.08f);
        // Rolling without slipping: 0.056 towards +x turns the ball by -1 rad about z. Skipped
        // when nothing was drawn before, as previous_x would then be stale.
        if (h.state != HeldToy::State::None)
            h.roll += (h.drawn.x - previous_x) / -ball_radius;
        h.state = HeldToy::State::LetGo;
    }
    h.last_clock = memory_.clock;
    // The spin is applied on top of the roll. Both are kept through a release, so the ball's turn
    // does not snap when it is let go.
    glm::quat rot = glm::angleAxis(h.spin, glm::vec3(0, 1, 0)) * roll_rotation(toy.detail, h.roll);
    frame.toys.push_back(ball_pose(rot, h.drawn, 1, toy.detail));
    t.look_point = glm::vec3(h.drawn.x, h.drawn.y, h.drawn.z + 0.45f);
}

// Eating from the dish: each eat clip takes the next bite from its slot, and
// without a juice clip the bite flies to the hand and on to the mouth.
void Animator::eaten_dish_path(const ToyPlace& place, creature::frame::CreatureFrame& frame) {
    ToyState& t = memory_.toys;
    const float time = place.time;
    // Read from the scene once per meal; from then on the slots are emptied here, in step with the
    // clips, until resting_toy or forget_toys resets them.
    if (!t.dish_slots)
        t.dish_slots = shown_for(place.toy.detail);
    bool eating = memory_.director.current.tag == tag::Eat;
    // A clip time that went back means the eat clip started again, which frees the next bite to be
    // taken.
    if (!eating || time < t.berry_clip_time)
        t.bite_flying.reset();
    t.berry_clip_time = eating ? time : 0;
    bool juice = model_.library.has(clips::sip_juice);
    float taking = juice ? 0.5333f : 0.4f;
    // One bite per clip: bite_flying stays set until the clip restarts or ends. The 0.9 s limit
    // stops a bite being taken when its flight would already be over.
    if (eating && time < 0.9f && time >= taking && !t.bite_flying) {
        // With each slot empty nothing is taken and bite_flying stays unset, so no berry is drawn.
        for (std::uint32_t slot : taking_order) {
            if ((*t.dish_slots)[slot]) {
                t.bite_flying = slot;
                (*t.dish_slots)[slot] = false;
                memory_.bite_slot = slot;
                break;
            }
        }
    }
    frame.toys.push_back(dish_pose(place.g, *t.dish_slots));
    // flying_berry reads both sockets unchecked, so they must be tested here. The berry arrives at
    // 0.9 s and rests at the mouth until 0.9667 s.
    if (eating && model_.sockets.mouth && model_.sockets.hand_r && !juice && t.bite_flying &&
        time < 0.9667f) {
        const ToyPose berry = flying_berry(place, *t.bite_flying);
        frame.toys.push_back(berry);
        const glm::vec3 at = berry.position;
        t.look_point = glm::vec3(at.x, at.y + berry_drop, at.z + 0.45f);
    } else {
        t.look_point = near_look(place.g);
    }
}

ToyPose Animator::flying_berry(const ToyPlace& place, std::uint32_t bite) const {
    const float time = place.time;
    glm::vec3 slot = slot_at[bite];
    // Starts where the berry sat in the dish, lowered by berry_drop like the other bite positions,
    // so that it leaves its slot without a step.
    glm::vec3 d{place.g.x + slot.x, place.g.y + 0.04771f - berry_drop, slot.z};
    glm::vec3 hand = creature::pose::socket_position(pose_.world, *model_.sockets.hand_r) +
                     glm::vec3(0, 0.005f, 0.035f);
    glm::vec3 mouth = creature::pose::socket_position(pose_.world, *model_.sockets.mouth) +
                      glm::vec3(0, -berry_drop, 0.01f);
    const auto [at, scale] = berry_flight(d, hand, mouth, time);
    ToyPose berry;
    berry.rotation = glm::angleAxis(-3 * time, glm::vec3(0, 0, 1)) *
                     glm::angleAxis(2 * time, glm::vec3(1, 0, 0));
    berry.position = at;
    berry.scale = scale;
    // 0.6 in the slot, fading to nothing 0.12 above it.
    berry.shadow = 0.6f * clamp01(1 - (at.y - d.y) / 0.12f);
    berry.toy = creature::frame::BiteToy{static_cast<std::uint8_t>(bite)};
    return berry;
}

// Playing marble: the ball rolls along its path, growing as it comes near.
void Animator::marble_path(const ToyPlace& place, creature::frame::CreatureFrame& frame) {
    ToyState& t = memory_.toys;
    const glm::vec2 g = place.g;
    // Until the marble clip is the current one, tau stays 0 and the ball waits at its rest.
    float tau = memory_.director.current.tag == tag::PlayMarble ? place.time : 0.0f;
    glm::vec3 top = model_.sockets.cling_top
                        ? creature::pose::socket_position(pose_.world, *model_.sockets.cling_top) +
                              glm::vec3(0, 0.082f, 0)
                        : glm::vec3(0, 1.03f, 0);
    // A small sway, at most 0.008 to either side, for the ball balanced on top.
    top.x += 0.008f * std::sin(9 * tau);
    float side = g.x < 0 ? -1.0f : 1.0f;
    const glm::vec3 c = marble_centre(tau, place.rest_centre, top, side);
    // Seeded with the present centre, so the first update adds no roll.
    if (!t.play_roll)
        t.play_roll = PlayRoll{c, 0, tau};
    // When tau goes back the clip has restarted and the ball leaps to its beginning; that leap
    // must not count as rolling.
    if (tau >= t.play_roll->last_tau)
        t.play_roll->roll += (c.x - t.play_roll->last.x) / -ball_radius;
    t.play_roll->last = c;
    t.play_roll->last_tau = tau;
    // Nearer to the viewer is larger: z = 0.22 gives 1.11. Behind the creature the size stays 1.
    float k = 1 + std::max(c.z, 0.0f) / 2;
    frame.toys.push_back(
        ball_pose(roll_rotation(place.toy.detail, t.play_roll->roll), c, k, place.toy.detail));
    t.look_point = glm::vec3(c.x, c.y, c.z + 0.45f);
}

// A toy the creature does not handle: the eyes rest near it, or on a pointer
// close to the foam.
void Animator::resting_toy(const Scene& scene, const Situation& s, const ToyPlace& place) {
    ToyState& t = memory_.toys;
    // Forgotten so that the next meal reads the bites left from the scene again and the next game
    // starts its roll at 0.
    t.dish_slots.reset();
    t.play_roll.reset();
    const glm::vec2 g = place.g;
    t.look_point = near_look(g);
    if (place.toy.kind == ToyKind::Foam && scene.pointer_known == 1) {
        const float u = s.unit;
        glm::vec2 pointer{scene.pointer.x * s.facing / u, scene.pointer.y / u};
        // Measured from the point near_look would watch, in model units; a pointer beyond 0.35, or
        // one that is not finite, leaves the eyes near the toy.
        if (finite(pointer) && glm::length(pointer - glm::vec2(g.x, g.y + 0.05f)) <= 0.35f)
            t.look_point = glm::vec3(pointer, 0.45f);
    }
}

// Runs once the pose is complete: it reads the local and world matrices and the spin's lift, then
// fills the frame. The values the next update compares with are replaced here, so layers needing
// the old ones must run earlier.
void Animator::write_frame(const Scene& scene, const Situation& s,
                           creature::frame::CreatureFrame& frame, float dt) {
    toy_paths(scene, s, frame);

    // Body values for the contact shadow.
    float root_height = 0;
    // Column 3 of a world matrix is the bone's position. A root below the origin, or one that is
    // NaN, fails the test and counts as 0.
    if (model_.roles.root && *model_.roles.root < pose_.world.size() &&
        pose_.world[*model_.roles.root][3].y > 0)
        root_height = pose_.world[*model_.roles.root][3].y;
    frame.body_height =
        std::max(s.position.y + root_height + memory_.spin_state.support_lift, 0.0f);
    frame.body_point =
        model_.roles.body && *model_.roles.body < pose_.world.size()
            ? glm::vec2(pose_.world[*model_.roles.body][3].x, pose_.world[*model_.roles.body][3].z)
            : glm::vec2(0);
    bool feet_down = true;
    for (auto foot : {model_.roles.foot_l, model_.roles.foot_r}) {
        // Written as a negated "less than" so that a NaN height counts as a lifted foot. A foot
        // may rise 0.012 above its rest and still be down; a foot the model lacks does not prevent
        // standing.
        if (foot && *foot < pose_.world.size() && *foot < model_.rig.rest_world.size() &&
            !(pose_.world[*foot][3].y < model_.rig.rest_world[*foot][3].y + 0.012f))
            feet_down = false;
    }
    frame.standing = feet_down && frame.body_height < 0.01f && s.grounded &&
                     memory_.director.current.tag != tag::Roll &&
                     pose_.layers[3] + pose_.layers[4] > 0.2f;

    // The face as the pose now reads, finished here.
    frame.face = model_.face_rig.decode(pose_.local, model_.skeleton);
    // The crystals' glints turn once a resting cycle: stepped with the cycle's
    // slots, a resting stone's frames repeat and its pictures can be kept.
    frame.glint_phase = model_.face_rig.geode ? rest::turns(1) * memory_.cycle_clock : 0.0f;
    float gx = frame.face.glasses.x;
    // NaN is tested first because std::min with NaN as its first argument would return it.
    frame.face.glasses.x = std::isnan(gx) ? 1.0f : std::min(gx, 1.0f);
    if (memory_.toys.glasses_flip) {
        if (memory_.toys.glasses_age < 0.3f) {
            // The flip runs from 1 to 2, above the limit just applied to the pose's value; at an
            // age of 0.15 s it reads 1.5. The age grows after it is used, so the starting age is
            // shown too.
            frame.face.glasses.x = 1 + memory_.toys.glasses_age / 0.3f;
            memory_.toys.glasses_age += dt;
        } else {
            memory_.toys.glasses_flip = false;
        }
    }
    // The droop is on or off: the stronger of the base and reaction clips must pass one half.
    frame.face.droop = std::max(std::min(eased(clips::sad_droop), 1.0f),
                                std::min(eased_reactions(clips::sad_droop), 1.0f)) > 0.5f
                           ? 1
                           : 0;

    // What the next update remembers.
    memory_.toys.antenna_focus = eased(clips::focus_loop) > 0.5f;
    memory_.going.stiff = memory_.toys.antenna_focus;
    memory_.going.pointer_tag = s.pointer_known ? LastPointer::Known : LastPointer::Unknown;
    // Stored whether or not the pointer is known; pointer_tag says if it means anything.
    memory_.going.last_pointer = s.pointer_at;
    memory_.going.last_position = s.position;
    memory_.going.last_facing = s.facing;
    memory_.going.last_facing_value = s.facing_value;
    memory_.going.was_airborne = s.airborne;

    // Skin and pose.
    const auto& joints = model_.skeleton.joints;
    // The smallest of three counts, so that neither the world matrices nor the joints are read
    // past their end.
    std::size_t skinned =
        std::min<std::size_t>(model_.skeleton.skin_joint_count, pose_.world.size());
    skinned = std::min(skinned, joints.size());
    frame.skin.resize(skinned);
    // The inverse bind takes a vertex from the rest mesh into the joint's space, the world matrix
    // from there to the posed place; the order matters.
    for (std::size_t j = 0; j < skinned; ++j)
        frame.skin[j] = pose_.world[j] * joints[j].inverse_bind;
    frame.pose.assign(pose_.local.begin(), pose_.local.end());

    // Placement in the panel.
    float u = s.unit;
    bool top_peek = scene.peek_flag != creature::scene::PeekFlag::Absent &&
                    scene.peek_edge == creature::scene::HideEdge::Top;
    // The turning point's height in model units: a peek from the top turns about half the panel's
    // height. A panel 400 high with a unit of 200 gives 1.
    float p = top_peek ? static_cast<float>(pose_.footprint.panel.height) / 2 / u : pivot();
    float angle = s.yaw + memory_.spin_state.angle;
    // One angle that is not finite would spoil the whole matrix, so the creature is drawn upright
    // instead.
    if (!finite(angle))
        angle = 0;
    float lift = memory_.spin_state.support_lift;
    float ax = static_cast<float>(pose_.footprint.anchor.x),
          ay = static_cast<float>(pose_.footprint.anchor.y);
    float sigma = scene.lean < 0 ? -1.0f : 1.0f;
    // Each call multiplies on the right, so a point meets these steps from last to first: scaled,
    // lowered by the pivot, turned, moved to the anchor, lifted. The lift comes last to stay
    // vertical in the panel at any angle.
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(0, lift * u, 0));
    m = glm::translate(m, glm::vec3(ax, ay + p * u, 0));
    m = glm::rotate(m, angle, glm::vec3(0, 0, 1));
    // Puts the pivot at the origin before the turn; with the p * u added above, the point (0, p)
    // stays put whatever the angle.
    m = glm::translate(m, glm::vec3(0, -p * u, 0));
    // A negative lean mirrors x before the turn, so the direction of the turn itself is unchanged.
    m = glm::scale(m, glm::vec3(sigma * u, u, u));
    frame.model = m;

    // Effects: the spawn list is exchanged, the held particles and ripples copied.
    std::swap(frame.particles, memory_.fx.spawns);
    // After the swap this list holds the frame's old particles; they must go, or they would be
    // handed out again. Clearing keeps the capacity for the next update.
    memory_.fx.spawns.clear();
    frame.held.assign(memory_.fx.held.begin(), memory_.fx.held.end());
    frame.ripples.assign(memory_.fx.ripples.begin(), memory_.fx.ripples.end());
}

}  // namespace quenlo::motion
