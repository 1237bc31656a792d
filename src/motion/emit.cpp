// The clip events of this update become effects: particles and ripples for
// the renderer, kicks to the antenna springs and a few flags; then the
// effects that no event starts (landing ripple, petting bubbles, pointer
// ripples and the tickle, sleep bubbles, hop sparkles).

#include "motion/emit.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"
#include "motion/clip_ids.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion {

namespace {

using creature::scene::Scene;

// Seconds between two bubbles of a sleeping creature: 15 resting steps, six
// a cycle.
constexpr float sleep_bubble_every = 3.0f;
// Bubbles come at the same steps of each cycle because the interval is a whole number of steps and
// divides the cycle evenly. Changing the step, the cycle length or the interval alone breaks that,
// and the build stops here. The float comparison is exact on purpose.
static_assert(rest::cycle_steps % 15 == 0 && 15 * rest::step == sleep_bubble_every);
using meta::Event;
namespace tag = director::tag;
using director::Mood;

// Linear search in which the first of two equal names wins. The result points into the vector, so
// it holds only while that vector is neither changed nor destroyed; null means no socket has the
// name.
const creature::asset::Socket* socket_by_name(const std::vector<creature::asset::Socket>& all,
                                              std::string_view name) {
    for (const auto& s : all) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

// Where the effects start in this pose: sockets and joints, each with a
// place of its own when the model lacks it.
struct Anchors {
    glm::vec3 mouth, hand_l, hand_r, bubble, hole, head;
    float body_x;
    glm::vec3 tail_tip, glasses_at, bud, soil, toy;
    // These stay optional, without a fallback place, because their absence changes the effect:
    // pour() lets drops fall from the toy instead, and drops() skips the leaf.
    std::optional<glm::vec3> spout;
    std::array<std::optional<glm::vec3>, 2> leaf_tips;

    // Resolves the anchors once per update from the joint matrices. The order of the locals
    // matters, since later fallbacks build on earlier results: tail tip and toy fall back to the
    // right hand, while glasses, bud and soil fall back to offsets from the head.
    static Anchors of(const Model& model, const std::vector<glm::mat4>& world) {
        const auto& sockets = model.sockets;
        const auto& roles = model.roles;
        auto at_socket = [&](const std::optional<creature::asset::Socket>& sock,
                             glm::vec3 fallback) {
            return sock ? creature::pose::socket_position(world, *sock) : fallback;
        };
        auto at_joint = [&](std::optional<JointIndex> j, glm::vec3 fallback) {
            // The index is checked against the pose as well, so a role beyond the end of the
            // matrices takes the fallback. Column 3 of a joint's matrix is its translation.
            return j && *j < world.size() ? glm::vec3(world[*j][3]) : fallback;
        };
        auto at_named = [&](std::string_view name) -> std::optional<glm::vec3> {
            if (const auto* sock = socket_by_name(model.all_sockets, name))
                return creature::pose::socket_position(world, *sock);
            return std::nullopt;
        };
        const glm::vec3 mouth = at_socket(sockets.mouth, {0, 0.518f, 0.16f});
        const glm::vec3 hand_l = at_socket(sockets.hand_l, {0.372f, 0.25f, 0.01f});
        const glm::vec3 hand_r = at_socket(sockets.hand_r, {-0.372f, 0.25f, 0.01f});
        const glm::vec3 bubble = at_socket(sockets.bubble, {0, 0.31f, 0});
        const glm::vec3 hole = at_joint(roles.hole, {0, 0.31f, 0});
        const glm::vec3 head = at_joint(roles.head, {0, 0.45f, 0});
        const float body_x = at_joint(roles.body, {0, 0, 0}).x;
        const glm::vec3 tail_tip = at_socket(sockets.tail_tip, hand_r);
        const glm::vec3 glasses_at = at_socket(sockets.glasses, head + glm::vec3(0, 0.1f, 0.3f));
        const glm::vec3 bud = at_named("socket_bud").value_or(head + glm::vec3(0, 0.35f, 0));
        const glm::vec3 soil = at_named("socket_soil").value_or(head + glm::vec3(0, 0.06f, 0.06f));
        const glm::vec3 toy = at_named("socket_toy").value_or(hand_r);
        const auto spout = at_named("socket_spout");
        const std::array<std::optional<glm::vec3>, 2> leaf_tips{at_named("socket_leaf_L"),
                                                                at_named("socket_leaf_R")};
        // Positional initialisation: this order must match the declaration order of the members.
        // Most neighbours share one type, so two swapped names would still compile and move
        // effects to the wrong place.
        return {mouth,    hand_l,     hand_r, bubble, hole, head,  body_x,
                tail_tip, glasses_at, bud,    soil,   toy,  spout, leaf_tips};
    }
};

// The effects of one update, over the state they write and the anchors of
// the pose; every draw comes from the director's fifth generator.
struct Emitter : Anchors {
    // The references point into the Memory given to the constructor, so what is written here is
    // already in place when the update ends, and an Emitter must not outlive that Memory.
    fx::Fx& fx;
    EffectTimers& timers;
    Effects& effects;
    film::Film& film;
    director::Director& director;
    Springs& springs;
    ToyState& toys;
    const float clock;
    // A reference, so each draw moves the director's own generator on. Adding, dropping or
    // reordering a draw changes the random values of every later effect that uses it.
    std::uint64_t& r;
    const rest::Steps& steps;
    const float cycle_clock;
    // The kind is told by which clips the library holds, not by a setting of its own.
    const bool cool;    // the cool kind: its landings and proud bubbles differ
    const bool blooms;  // the leafy kind: it sneezes petals

    Emitter(const Model& model, const Pose& pose, Memory& memory)
        : Anchors(Anchors::of(model, pose.world)),
          fx(memory.fx),
          timers(memory.timers),
          effects(memory.effects),
          film(memory.film),
          director(memory.director),
          springs(memory.springs),
          toys(memory.toys),
          clock(memory.clock),
          r(memory.director.random[4]),
          steps(memory.rest),
          cycle_clock(memory.cycle_clock),
          cool(model.library.has(clips::land_cool)),
          blooms(model.library.has(clips::bloom)) {}

    float rnd() { return draw(r); }
    // Adds to the velocities of the four antenna springs, more for each further index: a step of
    // -0.375 in y gives -0.375, -0.75, -1.125 and -1.5. Because it adds, several kicks in one
    // update pile up.
    void kick(glm::vec2 step) {
        for (std::size_t k = 0; k < 4; ++k) {
            float f = static_cast<float>(k + 1);
            springs.antenna[k].velocity.x += step.x * f;
            springs.antenna[k].velocity.y += step.y * f;
        }
    }
    // A note rising from `at`, drifting to `side` at least `slow` m/s; the
    // glyph is drawn first, then the two speeds.
    void note(glm::vec3 at, float side, float slow, float spread, float life) {
        // Each draw has a statement of its own because C++ leaves the evaluation order of function
        // arguments open; inside the call the draws could swap between compilers.
        std::int32_t glyph = rnd() < 0.6f ? 9834 : 9835;
        float vx = side * (slow + spread * rnd());
        float vy = 0.16f + 0.06f * rnd();
        fx.spawn(fx::sparkle_kind, at, {vx, vy, 0}, glyph, r, 0.085f, life);
        // Strumming reads this time to keep its notes apart, so a note from a finger snap also
        // holds back the next strum.
        timers.last_note = clock;
    }

    // A bubble a sleeping creature blows, held through its life. Its seed
    // (the wobble's phase) is drawn as ever; on a stepped nap it is the
    // slot's instead, so the bubbles of one slot are alike cycle after cycle.
    void sleep_bubble(glm::vec3 at, float size, float life) {
        // Drawn even when the nap replaces it below, so the generator moves on equally in both
        // cases and later effects keep their values.
        std::uint32_t seed = fx::seed(r);
        // The slot's seed depends on nothing but the slot. The added 1 keeps slot 0 from getting
        // seed 0, and the unsigned product may wrap: slot 0 gives 2654435761, slot 1 gives
        // 1013904226.
        if (steps.on && steps.kind == rest::Kind::Nap)
            seed = 2654435761u * static_cast<std::uint32_t>(steps.slot + 1);
        fx.hold(1, at, {0.02f, 0.07f, 0}, seed, size, life);
    }

    // One clip event.
    void event(meta::ClipId clip, Event event, const Situation& s);
    void branch();
    void foam_drop();
    void sneeze();
    void dust_puff(meta::ClipId clip, const Situation& s);
    void pat();
    void bloom_pop();
    void pollen();
    void crumbs();
    void drops();
    void pour();
    void blow();

    // The effects no event starts.
    void landing_ripple(const Situation& s);
    void petting_bubbles(const Scene& scene, const Situation& s);
    void pointer_ripples(const Scene& scene, const Situation& s, const body::Coverage& layers);
    void sleep_bubbles(const Model& model);
    void hop_sparkles(const Situation& s);
};

// Turns one clip event into its effect. Short effects sit in the switch, longer ones have a
// method; an event may also leave a value in the timers for a later event or for the effects that
// run after the events.
void Emitter::event(meta::ClipId clip, Event event, const Situation& s) {
    switch (event) {
        case Event::snap:
            kick({0, -0.375f});
            break;
        case Event::through_hoop:
            // Keeps the pointer's distance from the hole at this moment for the branch event to
            // judge later. Without a known pointer it is infinity, which fails the distance test
            // there.
            timers.hoop_distance =
                s.pointer_known ? glm::length(s.pointer - glm::vec2(hole.x, hole.y)) : infinity;
            break;
        case Event::branch:
            branch();
            break;
        case Event::burp_bubble:
            fx.spawn(0, mouth, {0.02f, 0.12f, 0.03f}, -1, r, 0.04f, 1.2f);
            break;
        case Event::hiccup:
            fx.ripple({0, 0.14f, 0.15f}, 0.003f);
            break;
        case Event::foam_drop:
            foam_drop();
            break;
        case Event::proud_bubble_spawn:
            if (!cool) {
                fx.spawn(6, bubble + glm::vec3(0, 0, 0.05f), {1.3f, 1.6f, 0.15f}, 33, r, 0.14f,
                         1.6f);
                fx.sparkles(head + glm::vec3(0, 0.25f, 0.1f), 2, r, 0.12f);
            }
            break;
        case Event::drip:
            fx.spawn(3, hole + glm::vec3(0, -0.11f, 0.04f), {0, -0.3f, 0.08f}, -1, r, 0.012f, 0.7f);
            break;
        case Event::knock:
            fx.ripple(hand_r + glm::vec3(0, 0, 0.03f), 0.004f);
            break;
        case Event::shake:
            kick({0.3f, 0.05f});
            break;
        case Event::sneeze:
            sneeze();
            break;
        case Event::tada:
            fx.sparkles(head + glm::vec3(0, 0.3f, 0.1f), 4, r, 0.2f);
            break;
        case Event::dust_puff:
            dust_puff(clip, s);
            break;
        case Event::sparkle:
            fx.sparkles(bubble + glm::vec3(0, 0.05f, 0.1f), 2, r, 0.1f);
            break;
        case Event::tap:
            fx.sparkles(hand_l + glm::vec3(0, 0.03f, 0.05f), 1, r, 0.02f);
            break;
        case Event::pat:
            pat();
            break;
        case Event::sneeze_dust:
            for (int i = 0; i < 9; ++i) {
                // The angles run from -2.8 to 2.8, evenly about 0, so the puffs spread to both
                // sides. At i = 4 the angle is 0 and the puff goes up without sideways speed; at
                // the ends cos is about -0.94 and the upward speed falls to about -0.014.
                float a = 0.7f * static_cast<float>(i) - 2.8f;
                float size = 0.07f + 0.05f * rnd();
                float life = 0.5f + 0.3f * rnd();
                fx.spawn(8, mouth + glm::vec3(0.03f * std::sin(a), -0.01f, 0.06f),
                         {0.6f * std::sin(a), 0.08f + 0.1f * std::cos(a), 0.3f}, -1, r, size, life);
            }
            break;
        case Event::snore:
            // The bubble starts at least 0.72 high, however low the mouth lies in the pose.
            sleep_bubble({mouth.x + 0.1f, std::max(mouth.y + 0.22f, 0.72f), mouth.z + 0.05f}, 0.07f,
                         1.8f);
            break;
        case Event::chomp:
            fx.sparkles(tail_tip + glm::vec3(0.03f, 0, 0.05f), 2, r, 0.05f);
            break;
        case Event::finger_snap: {
            // The higher hand is taken as the snapping one; at equal height it is the right. The
            // side then turns both the offset and the drift of the note outward.
            bool left = hand_l.y > hand_r.y;
            float side = left ? 1.0f : -1.0f;
            note((left ? hand_l : hand_r) + glm::vec3(0.03f * side, 0.06f, 0.06f), side, 0.04f,
                 0.06f, 1.3f);
            break;
        }
        case Event::ting:
            fx.sparkles(glasses_at + glm::vec3(0.09f, 0.03f, 0.04f), 1, r, 0.01f);
            // Read by hop_sparkles() later in this same update, after all events have run.
            timers.ting = true;
            break;
        case Event::strum:
            // At least 0.6 s must pass since the last note. A strum that comes too early makes no
            // draws either.
            if (clock - timers.last_note >= 0.6f) {
                note(hand_r + glm::vec3(-0.16f, 0.06f, 0.06f), -1, 0.12f, 0.04f, 1.1f);
            }
            break;
        case Event::pew:
            fx.sparkles(hand_l + glm::vec3(0.05f, 0.02f, 0.05f), 1, r, 0.02f);
            break;
        case Event::high_five:
            fx.sparkles(hand_l + glm::vec3(0, 0.05f, 0.05f), 2, r, 0.04f);
            break;
        case Event::bloom_pop:
            bloom_pop();
            break;
        case Event::pollen:
            pollen();
            break;
        case Event::crumbs:
            crumbs();
            break;
        case Event::drops:
            drops();
            break;
        case Event::pour:
            pour();
            break;
        case Event::blow:
            blow();
            break;
        // Other events pass without a draw and so leave the random sequence as it was.
        default:
            break;
    }
}

// Decides how the hoop trick ends, from the distance stored by through_hoop. A pointer within
// 0.175 of the hole wins over a hoop in flight; if neither holds, nothing starts.
void Emitter::branch() {
    if (timers.hoop_distance < 0.175f) {
        effects.hop.start();
        fx.sparkles(head + glm::vec3(0, 0.2f, 0.1f), 3, r, 0.15f);
    } else if (director.hoop_flying) {
        effects.five.start();
        // A film already forming or popping is left to finish; restarting it here would reset its
        // age halfway.
        if (!film.forming && !film.popping) {
            film.forming = true;
            film.forming_age = 0;
            // This draw uses the director's third generator, not r, so starting a film does not
            // shift the particles' random values.
            film.forming_hold = 1.6f + draw(director.random[2]);
        }
    }
}

void Emitter::foam_drop() {
    for (int i = 0; i < 9; ++i) {
        float fi = static_cast<float>(i);
        // Speed first, then size, in separate statements to fix the order of the draws. The angle
        // 2.4 * i scatters the drops around a common forward speed of 0.6, neighbours in the loop
        // going to quite different sides.
        float vy = 0.4f * rnd() - 0.3f;
        float size = 0.02f + 0.04f * rnd();
        fx.spawn(7, mouth + glm::vec3(0, -0.02f, 0.02f),
                 {0.6f + 0.1f * std::cos(2.4f * fi), vy, 0.1f + 0.05f * std::sin(2.4f * fi)}, -1, r,
                 size, 1.5f);
    }
}

void Emitter::sneeze() {
    if (!blooms) {
        static constexpr std::array<glm::vec2, 7> spray{{{0.2987f, -0.0404f},
                                                         {0.2331f, 0.0273f},
                                                         {0.256f, 0.1122f},
                                                         {0.35f, 0.15f},
                                                         {0.444f, 0.1122f},
                                                         {0.4669f, 0.0273f},
                                                         {0.4013f, -0.0404f}}};
        for (std::size_t i = 0; i < spray.size(); ++i) {
            // Even entries, four of the seven, become kind 0 with a random size; odd ones become
            // kind 3 at a fixed 0.012 and make no size draw.
            bool bubble_kind = i % 2 == 0;
            float size = bubble_kind ? 0.025f + 0.015f * rnd() : 0.012f;
            fx.spawn(bubble_kind ? 0 : 3, mouth + glm::vec3(0.02f, 0, 0.04f),
                     {spray[i].x, spray[i].y, 0.25f}, -1, r, size, 0.9f);
        }
        fx.ripple({0, 0.3f, 0.15f}, 0.005f);
    } else {
        for (int i = 0; i < 7; ++i) {
            // A fan from -1.2 to 1.2 with its middle at i = 3: that petal rises at 1.5 without
            // sideways speed, while the outermost leave at about 1.86 sideways and 1.12 up.
            float a = 0.4f * static_cast<float>(i) - 1.2f;
            float size = 0.07f + 0.02f * rnd();
            float life = 0.8f + 0.3f * rnd();
            fx.spawn(8, mouth + glm::vec3(0.02f, 0.05f, 0),
                     {2 * std::sin(a), 0.9f + 0.6f * std::cos(a), 0.4f}, 10047, r, size, life);
        }
    }
    kick({0, -0.3f});
}

void Emitter::dust_puff(meta::ClipId clip, const Situation& s) {
    if (clip == clips::gallop_skid) {
        for (int i = 0; i < 9; ++i) {
            // Every third puff (i = 0, 3, 6) goes the other way at 0.3 of the speed, so the skid
            // throws most dust forward and a little back. The factor touches x alone.
            float f = i % 3 == 0 ? -0.3f : 1.0f;
            glm::vec3 at{body_x + 0.04f + 0.22f * rnd(), 0.02f, 0.1f + 0.14f * rnd()};
            glm::vec3 v{f * (0.35f + 0.45f * rnd()), 0.08f + 0.22f * rnd(), 0.17f * rnd() - 0.05f};
            float size = 0.07f + 0.06f * rnd();
            fx.spawn(8, at, v, 9617, r, size, 0.45f + 0.2f * rnd());
        }
    } else {
        // How hard the landing was: 0 up to a fall speed of 3, 0.5 at 6, 1 from 9 on, and 0 when
        // this update has no landing. It raises the count, speed and size of the puffs; at 6 there
        // are 10 puffs, at 9 there are 12.
        float level = s.landed ? base::clamp((s.fall_speed - 3) / 6, 0.0f, 1.0f) : 0.0f;
        int n = 8 + static_cast<int>(4 * level);
        for (int i = 0; i < n; ++i) {
            // Even puffs go right and odd ones left in x, and start and speed share the sign, so
            // the dust always moves away from the body.
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            glm::vec3 at{body_x + side * (0.12f + 0.12f * rnd()), 0.02f, 0.2f};
            float vx = (1 + 0.2f * level) * side * (0.7f + 0.4f * rnd());
            float vy = (1 + 0.3f * level) * (0.15f + 0.3f * rnd());
            float vz = 0.15f * rnd();
            float size = (1 + 0.25f * level) * (0.09f + 0.06f * rnd());
            fx.spawn(8, at, {vx, vy, vz}, -1, r, size, 0.4f + 0.2f * rnd());
        }
        // From a fall speed of 6 on, the cool kind also throws up four kind 3 particles, two to
        // each side.
        if (level >= 0.5f && cool) {
            for (int i = 0; i < 4; ++i) {
                float side = i % 2 == 0 ? 1.0f : -1.0f;
                glm::vec3 at{body_x + side * (0.08f + 0.08f * rnd()), 0.06f, 0.22f};
                glm::vec3 v{side * (0.18f + 0.2f * rnd()), 0.7f + 0.4f * rnd(), 0.1f * rnd()};
                fx.spawn(3, at, v, -1, r, 0.032f + 0.013f * rnd(), 0.75f);
            }
        }
    }
}

void Emitter::pat() {
    // The count lives in the timers, so the hands keep taking turns across updates: right on even
    // counts, left on odd.
    glm::vec3 hand = timers.pats % 2 == 0 ? hand_r : hand_l;
    ++timers.pats;
    for (int i = 0; i < 2; ++i) {
        glm::vec3 v{0.3f * rnd() - 0.15f, 0.03f + 0.07f * rnd(), 0.08f};
        fx.spawn(8, hand, v, -1, r, 0.04f + 0.02f * rnd(), 0.5f);
    }
}

void Emitter::bloom_pop() {
    fx.spawn(4, bud + glm::vec3(0, 0, 0.04f), glm::vec3(0), -1, r, 0.2f, 0.35f);
    fx.sparkles(bud + glm::vec3(0, 0.03f, 0.05f), 6, r, 0.11f);
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 0.785 make about one full turn. The absolute sine below lets petals of
        // the lower half rise too, so none starts slower than 0.35 upward.
        float a = 0.785f * static_cast<float>(i) + 0.3f;
        float size = 0.062f + 0.016f * rnd();
        float life = 1.1f + 0.3f * rnd();
        fx.spawn(8, bud + glm::vec3(0.03f * std::cos(a), 0, 0.05f),
                 {0.55f * std::cos(a), 0.35f + 0.25f * std::fabs(std::sin(a)), 0.1f}, 10048, r,
                 size, life);
    }
}

void Emitter::pollen() {
    for (int i = 0; i < 9; ++i) {
        // One cosine sets both the start offset and the sideways speed, so each grain leaves on
        // the side of the bud where it starts.
        float c = std::cos(0.7f * static_cast<float>(i));
        float vy = 0.15f + 0.17f * rnd();
        float size = 0.062f + 0.02f * rnd();
        float life = 0.8f + 0.3f * rnd();
        fx.spawn(8, bud + glm::vec3(0.02f * c, 0.01f, 0.04f), {0.32f * c, vy, 0.08f}, 10047, r,
                 size, life);
    }
}

void Emitter::crumbs() {
    for (int i = 0; i < 6; ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        glm::vec3 v{side * (0.2f + 0.25f * rnd()), 0.55f + 0.35f * rnd(), 0.02f + 0.1f * rnd()};
        fx.spawn(8, soil, v, 9642, r, 0.022f + 0.012f * rnd(), 1.1f);
    }
}

void Emitter::drops() {
    // A missing leaf is skipped together with its draws, so a model's sockets also affect the
    // random values of what follows.
    for (const auto& leaf : leaf_tips) {
        if (!leaf)
            continue;
        // The drops leave outward, away from x = 0, on whichever side the leaf is in this pose.
        float g = std::signbit(leaf->x) ? -1.0f : 1.0f;
        for (int i = 0; i < 3; ++i) {
            glm::vec3 v{g * (0.1f + 0.2f * rnd()), 0.25f * rnd() - 0.1f, 0.05f};
            fx.spawn(3, *leaf, v, -1, r, 0.022f + 0.008f * rnd(), 0.7f);
        }
    }
}

void Emitter::pour() {
    if (spout) {
        // The pouring direction runs from the toy to its spout. Normalising a zero vector would
        // give NaN, so when both places coincide the direction is zero and the stream gets its
        // spread from the random parts and the lift of v.
        glm::vec3 d = glm::length(*spout - toy) > 0 ? glm::normalize(*spout - toy) : glm::vec3(0);
        // Strength of the stream from the tilt of the spout: 1 from d.y = 0.3 up, 0.4 when level,
        // 0 from d.y = -0.2 down. A level spout gives a = 0.55 * 0.64 = 0.352.
        float v = base::clamp(2 * d.y + 0.4f, 0.0f, 1.0f);
        float a = 0.55f * (0.4f + 0.6f * v);
        for (int i = 0; i < 2; ++i) {
            // One factor for all three axes, so it varies a drop's speed along the spout without
            // turning it.
            float k = 0.8f + 0.4f * rnd();
            float vx = a * d.x * k + 0.1f * rnd() - 0.05f;
            float vy = a * d.y * k + 0.75f * v * (0.9f + 0.2f * rnd());
            float size = 0.034f + 0.006f * rnd();
            float life = 0.52f * v + 0.3f + 0.06f * rnd();
            fx.spawn(3, *spout, {vx, vy, 0.04f * v + a * d.z * k}, -1, r, size, life);
        }
        // The test of v comes first and short-circuits, so a stream of strength 0 makes no draw
        // for the splash at the bud.
        if (v > 0 && rnd() < 0.5f)
            fx.spawn(3, bud + glm::vec3(0, 0.04f, 0.03f),
                     {0.3f * (2 * rnd() - 1), 0.05f + 0.1f * rnd(), 0.06f}, -1, r, 0.024f, 0.6f);
    } else {
        for (int i = 0; i < 5; ++i) {
            glm::vec3 v{0.16f * rnd() - 0.08f, 0.25f * rnd() - 0.4f, 0.03f};
            fx.spawn(3, toy, v, -1, r, 0.02f + 0.008f * rnd(), 0.7f);
        }
    }
}

void Emitter::blow() {
    for (int i = 0; i < 3; ++i) {
        glm::vec3 v{0.05f + 0.15f * rnd(), 0.05f + 0.1f * rnd(), 0.05f};
        fx.spawn(8, toy, v, 10035, r, 0.03f + 0.01f * rnd(), 1.2f);
    }
}

// Landing ripple.
void Emitter::landing_ripple(const Situation& s) {
    // The strength grows with the fall speed between two limits: 0.0012 up to a speed of 1.6,
    // 0.003 at 4, and 0.006 from 8 on.
    if (s.landed)
        fx.ripple({0, 0.1f, 0.15f}, 0.006f * std::min(std::max(0.125f * s.fall_speed, 0.2f), 1.0f));
}

// Petting bubbles.
void Emitter::petting_bubbles(const Scene& scene, const Situation& s) {
    const director::Base& b = director.current;
    if (b.tag == tag::Idle && b.mood() == Mood::Petted && scene.excitement > 0.8f) {
        // The timer runs down only during excited petting and otherwise keeps its value, so a
        // short pause resumes the wait. One update gives at most one bubble, however long it
        // lasted.
        timers.petting -= s.dt;
        if (timers.petting <= 0) {
            glm::vec3 at{0.3f * rnd() - 0.15f, 0.72f, 0.12f};
            glm::vec3 v{0.06f * rnd() - 0.03f, 0.12f, 0.02f};
            fx.spawn(0, at, v, -1, r, 0.06f + 0.02f * rnd(), 2.0f);
            timers.petting = 0.5f + 0.4f * rnd();
        }
    }
}

// Pointer ripples and the tickle at the hole.
void Emitter::pointer_ripples(const Scene& scene, const Situation& s,
                              const body::Coverage& layers) {
    if (s.pointer_known) {
        if (std::fabs(s.pointer.x) < 0.31f) {
            // The wait runs down beside the creature as well as over it, so a pointer that returns
            // after a while can ripple at once. It stands still while the pointer is unknown.
            timers.pointer_ripple -= s.dt;
            if (s.pointer.y >= 0 && s.pointer.y < 0.77f && scene.excitement > 0.05f &&
                s.pointer_speed > 0.05f && timers.pointer_ripple <= 0 && s.grounded) {
                // Excitement and the coverage in layer 7 scale the ripple, each with a floor of
                // one half: excitement 0.5 and coverage 0 give 0.003 * 0.75 * 0.5 = 0.001125.
                fx.ripple({s.pointer.x, s.pointer.y, 0.16f},
                          0.003f * (0.5f + 0.5f * scene.excitement) * std::max(layers[7], 0.5f));
                timers.pointer_ripple = 0.22f;
            }
        } else {
            timers.pointer_ripple -= s.dt;
        }
        float d = glm::length(s.pointer - glm::vec2(hole.x, hole.y));
        // Starts on entering the hole's circle, not while staying in it: tickling still holds the
        // answer of the previous update. A tickle under way is not restarted.
        if (d < 0.1125f && !timers.tickling && s.grounded && effects.tickle <= 0) {
            effects.tickle = 1.5f;
            springs.squash.velocity += 0.7f;
            springs.head_tip.velocity.y += 0.3f;
            kick({0, 0.15f});
            fx.ripple(hole + glm::vec3(0, 0.125f, 0.12f), 0.003f);
        }
        // Stored after the test above, which needs the old value. It is set even when no tickle
        // could start, so a pointer that came in while the creature was off the ground must leave
        // and return.
        timers.tickling = d < 0.1125f;
    } else {
        timers.tickling = false;
    }
}

// Sleep bubbles.
void Emitter::sleep_bubbles(const Model& model) {
    const director::Base& b = director.current;
    // A sleep clip with its own snore events already blows bubbles through event(); the clock's
    // bubbles would come on top of those.
    bool snores = std::ranges::any_of(model.library.info()[clips::sleep_loop].events,
                                      [](const auto& e) { return e.first == Event::snore; });
    // One from its mouth every 3 s of the resting cycle's clock, held by the
    // animator through its life: on a stepped nap every 15 steps, at the
    // same slots cycle after cycle and nap after nap, so the frames a bubble
    // lives come back with the cycle, bubble and all. (The clock runs on
    // between naps; a hundredth of a second early, as a step's sum strays
    // from its slot's time by a hair.)
    const auto bubble_of = [](float clock) {
        // The 0.01 is a share of the interval, so the number changes 0.03 s before each multiple
        // of 3: at 2.96 it is still 0, at 2.98 already 1.
        return static_cast<int>(std::floor(clock / sleep_bubble_every + 0.01f));
    };
    const float now = cycle_clock;
    if ((b.tag == tag::Sleep || b.tag == tag::Stir) && !snores) {
        // A negative clock marks that the creature was not asleep in the last update, so the first
        // one only notes the time and blows nothing. Comparing for inequality gives one bubble per
        // change, even if several intervals passed at once.
        if (timers.sleep_clock >= 0 && bubble_of(timers.sleep_clock) != bubble_of(now))
            sleep_bubble(mouth + glm::vec3(0.12f, 0.22f, 0.05f), 0.09f, 2.0f);
        timers.sleep_clock = now;
    } else {
        timers.sleep_clock = -1;
    }
}

// Hop sparkles, and the glasses flip after a ting.
void Emitter::hop_sparkles(const Situation& s) {
    // Comparing the age with this update's length ties the sparkles to the start of the hop; the
    // small slack absorbs rounding in the summed age.
    if (effects.hop.on && effects.hop.age <= s.dt + 0.0001f)
        fx.sparkles(head + glm::vec3(0, 0.25f, 0.1f), 3, r, 0.15f);
    if (timers.ting) {
        toys.glasses_flip = true;
        toys.glasses_age = 0;
    }
}

}  // namespace

// Runs the events first, in the order the pose lists them, then the remaining effects. Both orders
// decide which draw goes to which effect, and the later steps rely on what the events wrote, such
// as the ting and the hop.
void emit(const Model& model, const Pose& pose, Memory& memory, const Scene& scene,
          const Situation& s) {
    Emitter e(model, pose, memory);
    // Cleared before the events, so a ting from the previous update cannot restart the glasses
    // flip.
    e.timers.ting = false;
    for (const auto& [clip, event] : pose.events)
        e.event(clip, event, s);
    e.landing_ripple(s);
    e.petting_bubbles(scene, s);
    e.pointer_ripples(scene, s, pose.layers);
    e.sleep_bubbles(model);
    e.hop_sparkles(s);
}

}  // namespace quenlo::motion
