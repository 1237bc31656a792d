/*
 * Packs one creature frame, its colours, look and settings into the uniform block, and the live
 * particles into a depth-sorted sprite list. `globals` starts from a zeroed block, works out the
 * matrices first and reuses them and the scale taken from the placement for the light, shadow and
 * mirror values. Many of its float inputs pass through `clampf`, which also settles NaN and
 * infinity. The crystal light is the one state carried between frames: `CrystalLight::ease` moves
 * it and `globals` copies the values it is handed, so a frame shows the current targets only if
 * `ease` ran first.
 */
#include "render/uniforms.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "render/order.hpp"

namespace quenlo::render::uniforms {

namespace {

float sat(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// A non-finite x becomes 0 when the range reaches both sides of 0, otherwise the lower end. So NaN
// gives 0 for -1..1 and 0.12 for 0.12..0.34, and infinity gives 0, not 1, for 0..1.
float clampf(float x, float lo, float hi) {
    if (!std::isfinite(x))
        return lo < 0.0f && hi > 0.0f ? 0.0f : lo;
    return std::clamp(x, lo, hi);
}

// The edges may be given in falling order, which turns the curve round, but they must differ
// because their distance is a divisor.
float smoothstep(float e0, float e1, float x) {
    const float t = sat((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

glm::vec4 w1(glm::vec3 v) {
    return {v, 1.0f};
}

// Moves x by a share of the remaining distance: dt equal to tau covers about 63% of it. Because of
// the exponential, two steps of dt land where one step of twice dt would, so the speed does not
// depend on the frame rate.
float ease_one(float x, float target, float dt, float rise, float fall) {
    const float tau = target > x ? rise : fall;
    return x + (target - x) * (1.0f - std::exp(-dt / tau));
}

struct Targets {
    float level, flicker, twinkle, flash, dull, breathe;
};

// A geode mode switches on at most one of twinkle, flash, dull and breathe. Mode 2 has no value of
// its own and instead holds flicker at 0.35 or more.
Targets targets_of(const creature::frame::CreatureFrame& frame) {
    const auto& face = frame.face;
    const std::uint8_t mode = face.geode_mode;
    float flicker = clampf(face.geode.y, 0.0f, 1.0f);
    if (mode == 2)
        flicker = std::max(flicker, 0.35f);
    return {clampf(face.fx.freckles, 0.0f, 1.0f),
            flicker,
            mode == 1 ? 1.0f : 0.0f,
            mode == 4 ? 1.0f : 0.0f,
            mode == 5 ? 1.0f : 0.0f,
            mode == 3 ? 1.0f : 0.0f};
}

// The plant variant whose pot is nearest the body colour; the earlier on a tie.
const look::PlantVariant* nearest(const look::Look& look, glm::vec3 body) {
    const look::PlantVariant* best = nullptr;
    float best_d = 0.0f;
    for (const auto& v : look.variants) {
        const glm::vec3 d = v.pot - body;
        const float dd = glm::dot(d, d);
        if (!best || dd < best_d) {
            best = &v;
            best_d = dd;
        }
    }
    // Null when the look has no variants; `globals` then keeps its default heart and glaze.
    return best;
}

}  // namespace

void CrystalLight::ease(const creature::frame::CreatureFrame& frame, float dt) {
    const Targets t = targets_of(frame);
    if (!started) {
        started = true;
        level = t.level, flicker = t.flicker, twinkle = t.twinkle, flash = t.flash, dull = t.dull,
        breathe = t.breathe;
        return;
    }
    // A negative dt would push the values away from their targets, and a NaN would stay in the
    // state for all later frames. Both count as no time passed.
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
    // The last two arguments are the time constants in seconds for rising and falling. Level
    // covers 63% of a rise in 0.1 s but needs 0.35 s for the same share of a fall.
    level = ease_one(level, t.level, dt, 0.1f, 0.35f);
    flicker = ease_one(flicker, t.flicker, dt, 0.08f, 0.3f);
    twinkle = ease_one(twinkle, t.twinkle, dt, 0.2f, 0.4f);
    flash = ease_one(flash, t.flash, dt, 0.06f, 0.3f);
    dull = ease_one(dull, t.dull, dt, 0.25f, 0.25f);
    breathe = ease_one(breathe, t.breathe, dt, 0.6f, 0.6f);
}

// True once all six values lie within 0.001 of their targets, and false before the first `ease`.
// The margin is needed because the easing only closes in on a target: a flash falling from 1 to 0
// settles after about 2.1 s.
bool CrystalLight::settled(const creature::frame::CreatureFrame& frame) const {
    if (!started)
        return false;
    const Targets t = targets_of(frame);
    // Below a thousandth the light no longer shows a change in 8-bit colour.
    constexpr float close = 1e-3f;
    return std::fabs(level - t.level) < close && std::fabs(flicker - t.flicker) < close &&
           std::fabs(twinkle - t.twinkle) < close && std::fabs(flash - t.flash) < close &&
           std::fabs(dull - t.dull) < close && std::fabs(breathe - t.breathe) < close;
}

// A given window is returned as it is. Otherwise size 1 gives e = 150 and a window of 180 by 225 +
// 27 = 252 points; a size that is zero, negative or not finite counts as 1.
glm::vec2 window_points(std::optional<glm::vec2> window, float size) {
    if (window)
        return *window;
    const float s = std::isfinite(size) && size > 0.0f ? size : 1.0f;
    const float e = 150.0f * s;
    return {1.2f * e, 1.5f * e + std::round(0.18f * e)};
}

// `frame`, `look` and `colors` must point to live objects. `old_colors` may be null, which turns
// the recolour off.
Globals globals(const Inputs& in) {
    const auto& frame = *in.frame;
    const auto& face = frame.face;
    const auto& look = *in.look;
    const auto& st = in.settings;
    Globals g;

    const glm::vec2 win = window_points(in.window, st.size);
    const float ground_line = 0.0f;
    const glm::mat4& placement = frame.model;
    // The length of the placement's first column is its scale, in points per model unit. The floor
    // keeps a zero or NaN scale out of the pivot, viewport and shadow values.
    float ptpm = glm::length(glm::vec3(glm::column(placement, 0)));
    if (!std::isfinite(ptpm) || ptpm < 0.001f)
        ptpm = 0.001f;
    g.model = glm::translate(glm::mat4(1.0f), glm::vec3(in.offset, 0.0f)) * placement;

    const glm::vec3 pivot(0.0f, in.offset.y + ground_line, 0.09f * ptpm);
    // A turn of 6 degrees about the x axis (cosine 0.9945, sine 0.1045) that leans the top toward
    // the viewer. Moving to the pivot and back keeps the pivot's point on the ground line in
    // place.
    glm::mat4 r(1.0f);
    r[1] = glm::vec4(0.0f, 0.9945219f, 0.1045285f, 0.0f);
    r[2] = glm::vec4(0.0f, -0.1045285f, 0.9945219f, 0.0f);
    g.view = glm::translate(glm::mat4(1.0f), pivot) * r * glm::translate(glm::mat4(1.0f), -pivot);

    // Orthographic: 0..win maps to -1..1 on x and y, and a larger z is nearer. Dividing by the
    // longer side keeps depth well inside the range: for 180 by 252 points, z = 252 gives 0.25 and
    // z = -252 gives 0.75.
    const float big = std::max(win.x, win.y);
    const float depth = std::isfinite(big) && big > 1.0f ? -0.25f / big : -0.25f;
    g.proj = glm::mat4(glm::vec4(2.0f / win.x, 0, 0, 0), glm::vec4(0, 2.0f / win.y, 0, 0),
                       glm::vec4(0, 0, depth, 0), glm::vec4(-1, -1, 0.5f, 1));

    // The inverse transpose keeps normals at right angles to the surface under uneven scaling. A
    // matrix that cannot be inverted leaves `normal_mat` at identity.
    const glm::mat3 vm(g.view * g.model);
    const float det = glm::determinant(vm);
    if (std::fabs(det) > 1e-12f && std::isfinite(det))
        g.normal_mat = glm::mat4(glm::transpose(glm::inverse(vm)));
    // The third row of the model-view matrix is the object-space direction in which view z grows,
    // that is, toward the viewer.
    const glm::vec3 toward(glm::row(vm, 2));
    const float tl = glm::length(toward);
    g.view_obj =
        std::isfinite(tl) && tl > 1e-12f ? glm::vec4(toward / tl, 0.0f) : glm::vec4(0, 0, 1, 0);

    // A negative determinant means the placement mirrors the creature. The sign goes to the shader
    // and also turns the shadow's sideways shift below.
    const float mirror = glm::determinant(glm::mat3(placement)) < 0.0f ? -1.0f : 1.0f;
    g.viewport = {in.pixels.x, in.pixels.y, in.pixels.x / win.x, ptpm};
    g.misc = {st.time, st.dark ? 1.0f : 0.0f, float(std::uint8_t(st.quality)), mirror};
    // The block holds four ripples, so later ones are dropped and the count sent is the capped
    // one.
    const std::size_t ripples = std::min<std::size_t>(frame.ripples.size(), 4);
    g.flags = {in.dual_depth ? 1.0f : 0.0f, float(ripples), in.offset.x, in.offset.y};

    g.key_dir = {-0.4511f, 0.7018f, 0.5514f, 1.0f};
    g.key_col = {1.0f, 0.8796f, 0.7305f, 1.0f};
    g.back_dir = {0.5570f, 0.5064f, -0.6583f, st.dark ? 1.0f : 0.8f};
    g.back_col = {1.0f, 0.7605f, 0.4793f, 1.0f};
    g.sky = {0.6240f, 0.7454f, 1.0f, st.dark ? 0.25f : 0.35f};
    g.ground = {0.8879f, 0.6724f, 0.5520f, 0.15f};
    g.cool_dir = {-0.8554f, 0.2516f, -0.4528f, 0.0f};
    g.cool_col = {0.3467f, 0.4564f, 1.0f, st.dark ? 0.2f : 0.0f};

    const auto current = in.colors->twelve();
    // The order must match that of `twelve()`, since colours are assigned by index. `g.old` takes
    // the old colours in the same order.
    glm::vec4* slots[12] = {&g.body, &g.freckle, &g.lining,   &g.cheek,
                            &g.feet, &g.loop_c,  &g.iris_l,   &g.iris_r,
                            &g.sss,  &g.rim,     &g.lid_line, &g.freckle_glow};
    for (std::size_t i = 0; i < 12; ++i)
        *slots[i] = w1(current[i]);

    g.gaze = {clampf(face.gaze.x, -1, 1), clampf(face.gaze.y, -1, 1),
              clampf(0.19f * face.pupil, 0.12f, 0.34f), frame.wet ? 1.0f : 0.0f};
    auto lid = [](const creature::face::Lid& l) {
        return glm::vec4(clampf(l.upper, 0, 1), clampf(l.lower, 0, 1),
                         float(std::min<int>(l.shape, 5)), std::isfinite(l.tilt) ? l.tilt : 0.0f);
    };
    g.lid_l = lid(face.lid_l);
    g.lid_r = lid(face.lid_r);
    // Flips between 0 and 1 twelve times a second: at 0.25 s, floor(3) mod 2 is 1. The absolute
    // value below covers a negative time.
    const float chew = std::fmod(std::floor(st.time * 12.0f), 2.0f);
    g.mouth = {float(std::min<int>(face.mouth_shape, 8)), clampf(face.mouth.open, 0, 1),
               clampf(face.mouth.curve, -1, 1), std::isfinite(chew) ? std::fabs(chew) : 0.0f};
    // -1 stands for no chase. A real one keeps just its fraction, so 2.25 becomes 0.25 and -0.25
    // becomes 0.75.
    float chase = -1.0f;
    if (face.chase && std::isfinite(*face.chase))
        chase = *face.chase - std::floor(*face.chase);
    const float x = clampf(face.inner, 0, 1);
    g.fx = {clampf(face.fx.blush, 0, 1), clampf(face.fx.freckles, 0, 1), chase, x};
    // -1 means no pop, so a real pop's age is held at 0 or more to stay distinct from it.
    const float pop_age = frame.film_pop ? std::max(frame.film_pop->age, 0.0f) : -1.0f;
    g.film = {clampf(frame.film_coverage, 0, 1), clampf(frame.film_bulge, -1, 1),
              float(std::min<int>(frame.film_mode, 6)), pop_age};
    const bool flash = frame.flash.on == 1;
    g.film2 = {frame.film_pop ? frame.film_pop->origin.x : 0.5f,
               frame.film_pop ? frame.film_pop->origin.y : 0.5f, flash ? 1.0f : 0.0f,
               std::isfinite(frame.film_phase) ? frame.film_phase : 0.0f};
    g.flash = flash ? w1(frame.flash.colour) : glm::vec4(1.0f);
    // Ramps up over the first tenth, stays at 1, then fades over the last 0.15: x = 0.05 and x =
    // 0.925 both give 0.5.
    const float strength = x == 0.0f ? 0.0f : std::min(x / 0.1f, 1.0f) * sat((1.0f - x) / 0.15f);
    g.inner = {0.0f, 0.6f - 0.16f * x, 0.02f, strength};
    for (std::size_t i = 0; i < ripples; ++i) {
        const auto& rp = frame.ripples[i];
        g.ripple_a[i] = {rp.position, clampf(rp.strength, 0.0f, 0.006f)};
        g.ripple_b[i] = {std::max(rp.age, 0.0f), 0, 0, 0};
    }

    const float h = std::max(std::isfinite(frame.body_height) ? frame.body_height : 0.0f, 0.0f);
    const glm::vec4 centre = g.model * glm::vec4(0.0f, 0.31f, 0.0f, 1.0f);
    const float shift = std::isfinite(frame.body_point.x) ? frame.body_point.x : 0.0f;
    // The shadow stays on the ground line while the body rises. At a height of 0.3 the third value
    // is 0.5 and the strength is down to about 47%.
    g.shadow = {centre.x + ptpm * mirror * shift, in.offset.y + ground_line,
                1.0f / (1.0f + h / 0.3f), (st.dark ? 0.55f : 0.3f) * std::exp(-h / 0.4f)};
    const float foot = frame.standing && h < 0.01f ? (st.dark ? 0.6f : 0.2f) : 0.0f;
    g.shadow2 = {foot, 0.28f * ptpm, 0.06f * ptpm, 0.165f * ptpm};

    // Both the progress and the old colours are needed; without either, `recolor` and the old
    // colours stay zero.
    const bool recolour = st.recolor.has_value() && in.old_colors != nullptr;
    if (recolour) {
        g.recolor = {clampf(*st.recolor, 0.0f, 1.1f), 1.0f, 0.0f, 0.0f};
        const auto old = in.old_colors->twelve();
        for (std::size_t i = 0; i < 12; ++i)
            g.old[i] = w1(old[i]);
        g.old_agate = w1(in.old_colors->agate);
        g.old_bowl = w1(in.old_colors->bowl);
    }
    g.agate = w1(in.colors->agate);
    g.bowl = w1(in.colors->bowl);

    const auto& c = in.crystal;
    g.crystal = {c.level, c.flicker, c.twinkle, c.flash};
    g.geode = {look.geode, c.dull};
    const bool mineral = look.has(look::Surface::Stone);
    const bool furry = look.has(look::Surface::Fur);
    const bool fruity = look.has(look::Surface::Rind);
    const bool potted = look.has(look::Surface::Pot);
    g.look = {mineral ? 1.0f : 0.0f, c.breathe,
              std::isfinite(frame.glint_phase) ? frame.glint_phase : 0.0f, 0};
    g.dust = w1(look.dust);
    // The edges fall, so the second value is 1 at a pupil of 0.45 or less, 0.5 at 0.6, and 0 from
    // 0.75 up.
    g.fur = {furry ? 1.0f : 0.0f, smoothstep(0.75f, 0.45f, face.pupil), clampf(face.tail.x, 0, 1),
             0};
    g.prop = w1(look.prop);
    g.fruit = {fruity ? 1.0f : 0.0f, clampf(face.glasses.x, 0.0f, 1.999f),
               clampf(face.glasses.y, 0, 1), 0};
    g.lens = w1(look.lens);
    g.lens_sky = w1(look.lens_sky);
    g.speckle = {look.speckle, look.speckle_mix};
    g.juice = w1(look.juice);
    g.juice_label = w1(look.juice_label);
    g.straw = w1(look.straw);

    glm::vec3 heart(0.8714f, 0.2623f, 0.0232f);
    float glaze = 0.18f;
    if (const auto* v = nearest(look, in.colors->body)) {
        heart = v->heart;
        glaze = v->glaze;
    }
    // The old values start as the current ones, so they differ only during a recolour whose old
    // body colour picks another variant.
    glm::vec3 old_heart = heart;
    float old_glaze = glaze;
    if (recolour) {
        if (const auto* v = nearest(look, in.old_colors->body)) {
            old_heart = v->heart;
            old_glaze = v->glaze;
        }
    }
    g.plant = {potted ? 1.0f : 0.0f, glaze, clampf(face.bloom.x, 0, 1), clampf(face.bloom.y, 0, 1)};
    g.heart = {heart, old_glaze};
    g.old_heart = w1(old_heart);
    g.pollen = w1(look.pollen);
    g.water = w1(look.water);
    g.crumb = w1(look.crumb);
    return g;
}

// Takes a Unicode code point. Variants of one sign share a number, such as the three hearts, and
// an unlisted symbol gives 0.
float glyph(std::int32_t s) {
    switch (s) {
        case '!':
            return 1;
        case '?':
            return 2;
        case 0x2661:
        case 0x2665:
        case 0x2764:
            return 3;
        case 0x2713:
        case 0x2714:
            return 4;
        case '*':
        case 0x2605:
        case 0x2606:
            return 5;
        case '+':
            return 6;
        case 0x2026:
            return 7;
        case 0x266A:
            return 8;
        case 0x266B:
            return 9;
        case 0x2591:
            return 10;
        case 0x273F:
            return 11;
        case 0x25AA:
            return 12;
        case 0x2733:
            return 13;
        case 0x2740:
            return 14;
        default:
            return 0;
    }
}

void particles(const particles::Particles& live, const glm::mat4& view, glm::vec2 offset,
               std::vector<GpuParticle>& out) {
    out.clear();
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(live.live.size());
    for (std::size_t i = 0; i < live.live.size(); ++i) {
        const auto& p = live.live[i];
        // The offset counts for the sorting depth only; the sprite below stores its position
        // without it.
        const glm::vec4 at = view * glm::vec4(p.position + glm::vec3(offset, 0.0f), 1.0f);
        keys.emplace_back(at.z, i);
    }
    // Ascending by the total order of floats, stable.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return total_less(a.first, b.first); });
    for (const auto& [key, i] : keys) {
        const auto& p = live.live[i];
        GpuParticle g;
        g.position_size = {p.position, p.size};
        // A particle without a positive life counts as finished, with progress 1. Seed 12345
        // becomes 0.345.
        g.kind_age = {float(p.kind), p.life > 0.0f ? sat(p.age / p.life) : 1.0f, p.age,
                      float(p.seed % 1000u) / 1000.0f};
        g.extra = {glyph(p.symbol), p.scale, 0, 0};
        out.push_back(g);
    }
}

}  // namespace quenlo::render::uniforms
