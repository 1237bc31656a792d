/*
 * Builds animation clips by turning gestures such as a blink, a hop or a stride into keyed tracks.
 * A gesture works out frames and values, often through hold(), pulse() or sway(), and hands them
 * to key(), which cleans them and appends a track to the clip. draft_clips() takes for each row
 * the caller's own recipe, else a shared one, else generic_clip(), which guesses a base motion
 * from the clip's name and then lays accents on its events. Gestures add tracks and leave earlier
 * ones as they are. done() moves the finished clip out, so it comes last.
 */
#include "maker/moves.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "maker/core_clips.hpp"
#include "motion/meta.hpp"

namespace quenlo::maker {

namespace {

// These control bones carry face and effect values on their Move channels instead of a pose. Gaze
// uses X and Y for direction; lids use X for the upper lid, Y for the lower and Z for the eye
// shape; the mouth uses X for shape, Y for opening and Z for curve; fx uses X for blush and Y for
// glow; film uses X for coverage, Y for bulge and Z for mode; bloom uses X for opening and Y for
// pollen; glasses use X for shine and Y for clear.
const std::string gaze_control = "ctrl_gaze";
const std::array<std::string, 2> lid_controls{"ctrl_lid_L", "ctrl_lid_R"};
const std::string mouth_control = "ctrl_mouth";
const std::string fx_control = "ctrl_fx";
const std::string film_control = "ctrl_film";
const std::string bloom_control = "ctrl_bloom";
const std::string glasses_control = "ctrl_glasses";

// Mirrors a turn between the two sides, so a caller gives one angle and both limbs take matching
// poses. Raising by 40 becomes 40 on side 0 and -40 on side 1.
float sign_of(int side) {
    return side == 0 ? 1.0f : -1.0f;
}

bool has(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The event's name without its repeat suffix ("knock_2" -> "knock").
std::string_view stem_of(std::string_view name) {
    // Digits and underscores go in any mix, so "tap_2_1" also gives "tap"; a name made only of
    // them ends empty and matches no accent. The cast is needed because isdigit is undefined for
    // negative char values.
    while (!name.empty() &&
           (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '_'))
        name.remove_suffix(1);
    return name;
}

}  // namespace

Draft::Draft(const Body& body, std::string name, std::uint32_t frames, bool loops) : body_(body) {
    clip_.name = std::move(name);
    clip_.frames = frames;
    clip_.loops = loops;
}

// Gestures may pass an empty bone name for a part the body lacks; the call then adds nothing and
// the chain goes on. Two calls on the same bone and channel give two tracks, not a merged one.
Draft& Draft::key(const std::string& bone, Channel channel, std::vector<Key> keys) {
    if (bone.empty() || keys.empty())
        return *this;
    // Clamping lets gestures near an edge run over it: a squash on frame 1 that starts 2 frames
    // early asks for frame -1 and gets 0. Squash values are scaled here by the body's softness, so
    // callers pass amounts unscaled and must not multiply by it themselves.
    for (auto& k : keys) {
        k.frame = std::clamp(k.frame, 0.0f, end());
        if (channel == Channel::Squash)
            k.value *= body_.soft;
    }
    // The sort has to be stable. Clamping can put several keys on one frame, and they must keep
    // the order the gesture wrote them in, so that the last one written there still leads into the
    // next frame.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    clip_.tracks.push_back(Track{bone, channel, std::move(keys)});
    return *this;
}

Draft& Draft::pulse(const std::string& bone, Channel channel, float f0, float peak, float f1,
                    float value) {
    return key(bone, channel, {{f0, 0.0f}, {peak, value}, {f1, 0.0f}});
}

// Holds a value from f0 to f1 with ramps inside that span. A hold that starts at frame 0 or before
// has no ramp in, and one that reaches the end has no ramp out, so a hold over the whole clip is
// constant and a loop shows no jump at its seam.
Draft& Draft::hold(const std::string& bone, Channel channel, float f0, float f1, float value,
                   float ramp) {
    std::vector<Key> keys;
    if (f0 <= 0.0f) {
        keys.push_back({0.0f, value});
    } else {
        keys.push_back({f0, 0.0f});
        // When the span is too short for both ramps, the ramp in is kept and the ramp out
        // shortened. With f0 = 10, f1 = 20 and ramp = 8, the value is reached at 18; the ramp out
        // would start at 12 but is pushed to 18, leaving 2 frames to fall to zero.
        keys.push_back({std::min(f0 + ramp, f1), value});
    }
    if (f1 < end()) {
        keys.push_back({std::max(f1 - ramp, keys.back().frame), value});
        keys.push_back({f1, 0.0f});
    } else {
        keys.push_back({end(), value});
    }
    return key(bone, channel, std::move(keys));
}

// Samples a sine wave with eight keys per period. Without the fade the wave starts and stops at
// whatever value the phase gives, so a loop closes only if the span holds a whole number of
// periods.
Draft& Draft::sway(const std::string& bone, Channel channel, float f0, float f1, float amplitude,
                   float period, float phase, bool fade) {
    // A period of zero would divide by zero below, and an empty span has nothing to sample, so
    // both add no track.
    if (bone.empty() || period <= 0.0f || f1 <= f0)
        return *this;
    std::vector<Key> keys;
    const float step = period / 8.0f;
    // Rounding up and capping at f1 puts the last key exactly on f1 even when the steps do not
    // fit. A span of 10 with period 12 has steps of 1.5, so count is 7 and the last key falls at
    // 10, not 10.5.
    const int count = int(std::ceil((f1 - f0) / step));
    for (int k = 0; k <= count; ++k) {
        const float f = std::min(f0 + float(k) * step, f1);
        float envelope = 1.0f;
        if (fade) {
            // The fade lasts one period at each end but at most half the span, so the rise and the
            // fall never overlap and the wave starts and ends at zero.
            const float span = std::min(period, (f1 - f0) / 2.0f);
            envelope = smoothstep(f0, f0 + span, f) * (1.0f - smoothstep(f1 - span, f1, f));
        }
        keys.push_back({f, amplitude * envelope * std::sin(2 * pi * (f - f0) / period + phase)});
    }
    return key(bone, channel, std::move(keys));
}

Draft& Draft::breathe(float depth) {
    // Fits a whole number of breaths of about 90 frames, so the unfaded waves close in a loop. A
    // clip of 200 frames gets 2 breaths; one of 40 rounds to 0 and is raised to 1, which also
    // avoids dividing by zero.
    const float cycles = std::max(1.0f, std::round(frames() / 90.0f));
    sway(body_.cog, Channel::Squash, 0.0f, end(), depth, end() / cycles, 0.0f, false);
    return sway(body_.head, Channel::TurnX, 0.0f, end(), -1.5f, end() / cycles, 0.3f, false);
}

// The lids are fully shut one frame after the given frame, closing over 2.5 frames and opening
// over 3.
Draft& Draft::blink(float frame) {
    for (const auto& lid : lid_controls)
        key(lid, Channel::MoveX,
            {{frame - 1.5f, 0.0f}, {frame + 1.0f, 1.0f}, {frame + 4.0f, 0.0f}});
    return *this;
}

// Clips under 60 frames get no blink, and the second needs 120. At 120 frames the blinks fall on
// 44 and 97, uneven on purpose of the fractions rather than evenly spaced.
Draft& Draft::blinks() {
    if (frames() >= 60.0f) {
        blink(std::round(frames() * 0.37f));
        if (frames() >= 120.0f)
            blink(std::round(frames() * 0.81f));
    }
    return *this;
}

Draft& Draft::eyes(float f0, float f1, int shape, float ramp) {
    for (const auto& lid : lid_controls)
        hold(lid, Channel::MoveZ, f0, f1, float(shape), ramp);
    return *this;
}

// The upper lid gets a track even at zero, while a zero lower lid adds none.
Draft& Draft::lids(float f0, float f1, float upper, float lower, float ramp) {
    for (const auto& lid : lid_controls) {
        hold(lid, Channel::MoveX, f0, f1, upper, ramp);
        if (lower != 0.0f)
            hold(lid, Channel::MoveY, f0, f1, lower, ramp);
    }
    return *this;
}

// A zero for shape, opening or curve adds no track, so several calls can each drive a different
// part of the mouth over the same frames.
Draft& Draft::mouth(float f0, float f1, int shape, float open, float curve, float ramp) {
    if (shape != 0)
        hold(mouth_control, Channel::MoveX, f0, f1, float(shape), ramp);
    if (open != 0.0f)
        hold(mouth_control, Channel::MoveY, f0, f1, open, ramp);
    if (curve != 0.0f)
        hold(mouth_control, Channel::MoveZ, f0, f1, curve, ramp);
    return *this;
}

Draft& Draft::smile(float f0, float f1, float curve) {
    return hold(mouth_control, Channel::MoveZ, f0, f1, curve, 5.0f);
}

Draft& Draft::gaze(float f0, float f1, float x, float y, bool with_head) {
    hold(gaze_control, Channel::MoveX, f0, f1, x, 4.0f);
    hold(gaze_control, Channel::MoveY, f0, f1, y, 4.0f);
    if (with_head) {
        // The head follows the eyes by part of the way and with a ramp twice as long, so the eyes
        // lead. Looking at x = 0.8 turns it 11.2 degrees. The pitch is negated because a positive
        // TurnX tips the head down while a positive y looks up.
        hold(body_.head, Channel::TurnY, f0, f1, 14.0f * x, 8.0f);
        hold(body_.head, Channel::TurnX, f0, f1, -9.0f * y, 8.0f);
    }
    return *this;
}

// The two looks go to opposite sides, with a gap between them and after the second, so the eyes
// come back to centre before the clip ends.
Draft& Draft::look_around() {
    const float n = frames();
    gaze(0.12f * n, 0.45f * n, 0.8f, 0.15f);
    return gaze(0.55f * n, 0.88f * n, -0.75f, -0.1f);
}

Draft& Draft::blush(float f0, float f1, float amount) {
    return hold(fx_control, Channel::MoveX, f0, f1, amount, 6.0f);
}

Draft& Draft::glow(float f0, float f1, float amount) {
    return hold(fx_control, Channel::MoveY, f0, f1, amount, 4.0f);
}

// Peaks on the given frame, then swings back past rest by 35% of the amount halfway through the
// recovery. An amount of -0.13 at frame 20 with 2 before and 9 after gives 0 at 18, -0.13 at 20,
// 0.0455 at 24.5 and 0 at 29.
Draft& Draft::squash(float frame, float amount, float before, float after) {
    return key(body_.cog, Channel::Squash,
               {{frame - before, 0.0f},
                {frame, amount},
                {frame + after * 0.5f, -amount * 0.35f},
                {frame + after, 0.0f}});
}

// Crouches over the 5 frames before jump, peaks midway to land, then dips and settles over the 8
// or 9 frames after. The landing should come at least 4 frames after the jump: any closer, and the
// stretch key at jump + 2 would sort behind the one at the top.
Draft& Draft::hop(float jump, float land, float height) {
    const float top = (jump + land) / 2.0f;
    key(body_.cog, Channel::MoveY,
        {{jump - 5.0f, 0.0f},
         {jump - 1.0f, -0.025f},
         {top, height},
         {land, 0.0f},
         {land + 3.0f, -0.02f},
         {land + 8.0f, 0.0f}});
    key(body_.cog, Channel::Squash,
        {{jump - 5.0f, 0.0f},
         {jump - 1.0f, -0.14f},
         {jump + 2.0f, 0.12f},
         {top, 0.0f},
         {land, -0.16f},
         {land + 4.0f, 0.05f},
         {land + 9.0f, 0.0f}});
    for (int side = 0; side < 2; ++side) {
        pulse(body_.legs[side].upper, Channel::TurnX, jump, top, land, -20.0f);
        pulse(body_.arms[side].upper, Channel::TurnZ, jump - 2.0f, top, land + 2.0f,
              40.0f * sign_of(side));
    }
    return *this;
}

// Zero angles add no track here, in turn_head() and in arm(), so a call touches only the channels
// it names. Sideways lean and head roll are both negated, which keeps their signs in step with
// each other.
Draft& Draft::lean(float f0, float f1, float forward_deg, float side_deg, float ramp) {
    if (forward_deg != 0.0f)
        hold(body_.cog, Channel::TurnX, f0, f1, forward_deg, ramp);
    if (side_deg != 0.0f)
        hold(body_.cog, Channel::TurnZ, f0, f1, -side_deg, ramp);
    return *this;
}

Draft& Draft::turn_head(float f0, float f1, float yaw_deg, float pitch_deg, float roll_deg,
                        float ramp) {
    if (yaw_deg != 0.0f)
        hold(body_.head, Channel::TurnY, f0, f1, yaw_deg, ramp);
    if (pitch_deg != 0.0f)
        hold(body_.head, Channel::TurnX, f0, f1, pitch_deg, ramp);
    if (roll_deg != 0.0f)
        hold(body_.head, Channel::TurnZ, f0, f1, -roll_deg, ramp);
    return *this;
}

Draft& Draft::nod(float frame, float deg) {
    return key(
        body_.head, Channel::TurnX,
        {{frame - 5.0f, 0.0f}, {frame, deg}, {frame + 4.0f, -deg * 0.3f}, {frame + 9.0f, 0.0f}});
}

// The head turns at 80% of the body's angle and 1.2 radians out of step with it, so the two do not
// move as one stiff piece.
Draft& Draft::shake(float f0, float f1, float deg, float period) {
    sway(body_.cog, Channel::TurnZ, f0, f1, deg, period);
    return sway(body_.head, Channel::TurnZ, f0, f1, deg * 0.8f, period, 1.2f);
}

// Raise and bend turn about Z and forward about Y, the last with the opposite sign. Going through
// sign_of() makes equal angles give mirrored poses on the two arms.
Draft& Draft::arm(int side, float f0, float f1, float raise_deg, float forward_deg, float bend_deg,
                  float ramp) {
    const Limb& a = body_.arms[std::size_t(side)];
    const float s = sign_of(side);
    if (raise_deg != 0.0f)
        hold(a.upper, Channel::TurnZ, f0, f1, s * raise_deg, ramp);
    if (forward_deg != 0.0f)
        hold(a.upper, Channel::TurnY, f0, f1, -s * forward_deg, ramp);
    if (bend_deg != 0.0f)
        hold(a.fore, Channel::TurnZ, f0, f1, s * bend_deg, ramp);
    return *this;
}

// Uses the same sign as the forward turn in arm(), so a positive amplitude swings forward first on
// either side. Equal phases move both arms forward together; a phase of pi on one makes them
// alternate.
Draft& Draft::arm_sway(int side, float f0, float f1, float amplitude_deg, float period,
                       float phase) {
    const Limb& a = body_.arms[std::size_t(side)];
    return sway(a.upper, Channel::TurnY, f0, f1, -sign_of(side) * amplitude_deg, period, phase,
                false);
}

Draft& Draft::both_arms(float f0, float f1, float raise_deg, float forward_deg, float bend_deg,
                        float ramp) {
    arm(0, f0, f1, raise_deg, forward_deg, bend_deg, ramp);
    return arm(1, f0, f1, raise_deg, forward_deg, bend_deg, ramp);
}

// The forearm starts waving once the arm is up and stops 4 frames before the end. From 6 to 51,
// the arm is up at 12, the forearm waves from 12 to 47 and the arm lowers from 45 to 51. With 10
// frames or fewer, sway() finds an empty span and the arm only rises and falls.
Draft& Draft::wave(int side, float f0, float f1) {
    arm(side, f0, f1, 100.0f, 35.0f, 0.0f, 6.0f);
    const Limb& a = body_.arms[std::size_t(side)];
    return sway(a.fore, Channel::TurnZ, f0 + 6.0f, f1 - 4.0f, 28.0f * sign_of(side), 12.0f);
}

// The reach peaks on the given frame and the raise one frame earlier, so the arm is already lifted
// when the hand arrives.
Draft& Draft::poke(int side, float frame) {
    const Limb& a = body_.arms[std::size_t(side)];
    const float s = sign_of(side);
    key(a.upper, Channel::TurnY, {{frame - 7.0f, 0.0f}, {frame, -s * 55.0f}, {frame + 9.0f, 0.0f}});
    return key(a.upper, Channel::TurnZ,
               {{frame - 7.0f, 0.0f}, {frame - 1.0f, s * 35.0f}, {frame + 9.0f, 0.0f}});
}

// The forearm whips from 30 degrees to -20 between the frames on either side of the event, so the
// event falls in the middle of the snap.
Draft& Draft::flick(int side, float frame) {
    const Limb& a = body_.arms[std::size_t(side)];
    const float s = sign_of(side);
    key(a.upper, Channel::TurnZ,
        {{frame - 6.0f, 0.0f}, {frame - 1.0f, s * 45.0f}, {frame + 6.0f, 0.0f}});
    return key(a.fore, Channel::TurnZ,
               {{frame - 3.0f, 0.0f},
                {frame - 1.0f, s * 30.0f},
                {frame + 1.0f, -s * 20.0f},
                {frame + 6.0f, 0.0f}});
}

// The hand is at its highest 2 frames early, and the raise then drops from 45 degrees to 25, so it
// comes down on the given frame.
Draft& Draft::pat(int side, float frame) {
    const Limb& a = body_.arms[std::size_t(side)];
    const float s = sign_of(side);
    const float f = frame;
    key(a.upper, Channel::TurnY,
        {{f - 6.0f, 0.0f}, {f - 2.0f, -s * 75.0f}, {f, -s * 65.0f}, {f + 6.0f, 0.0f}});
    key(a.upper, Channel::TurnZ,
        {{f - 6.0f, 0.0f}, {f - 2.0f, s * 45.0f}, {f, s * 25.0f}, {f + 6.0f, 0.0f}});
    return key(a.fore, Channel::TurnZ,
               {{f - 6.0f, 0.0f}, {f - 2.0f, s * 50.0f}, {f, s * 35.0f}, {f + 6.0f, 0.0f}});
}

// Negated because a negative TurnX swings the leg forward, as in hop() and gait().
Draft& Draft::leg(int side, float f0, float f1, float forward_deg, float ramp) {
    return hold(body_.legs[std::size_t(side)].upper, Channel::TurnX, f0, f1, -forward_deg, ramp);
}

Draft& Draft::kick(float f0, float f1, float period) {
    for (int side = 0; side < 2; ++side) {
        sway(body_.legs[std::size_t(side)].upper, Channel::TurnX, f0, f1, 24.0f, period,
             side == 0 ? 0.0f : pi);
    }
    return *this;
}

// Two steps make one stride, so 4 steps over 48 frames give a stride of 24 and a bob every 12. The
// waves do not fade, so steps must be even for a looping walk to close. The floor of half a stride
// keeps zero steps from dividing by zero.
Draft& Draft::gait(float stride_deg, float bob, float arm_deg, float steps) {
    const float n = end();
    const float stride = n / std::max(steps / 2.0f, 0.5f);
    for (int side = 0; side < 2; ++side) {
        const float phase = side == 0 ? 0.0f : pi;
        sway(body_.legs[std::size_t(side)].upper, Channel::TurnX, 0.0f, n, -stride_deg, stride,
             phase, false);
        // The end of the leg turns half as far as the upper part, against it in sign and 0.8
        // radians ahead.
        sway(body_.legs[std::size_t(side)].end, Channel::TurnX, 0.0f, n, stride_deg * 0.5f, stride,
             phase + 0.8f, false);
        // The extra pi swings each arm back while the leg on its own side goes forward.
        arm_sway(side, 0.0f, n, arm_deg, stride, phase + pi);
    }
    // Starting a quarter period in puts the body at its highest when the legs pass each other, and
    // at its lowest when they are widest apart.
    sway(body_.cog, Channel::MoveY, 0.0f, n, bob, stride / 2.0f, pi / 2.0f, false);
    sway(body_.cog, Channel::TurnZ, 0.0f, n, 4.0f, stride, 0.0f, false);
    return sway(body_.head, Channel::TurnZ, 0.0f, n, -2.5f, stride, 0.4f, false);
}

Draft& Draft::ear(int side, float frame, float deg) {
    const std::string& e = body_.ears[std::size_t(side)];
    return key(e, Channel::TurnZ,
               {{frame - 2.0f, 0.0f},
                {frame + 1.0f, -sign_of(side) * deg},
                {frame + 3.0f, sign_of(side) * deg * 0.3f},
                {frame + 7.0f, 0.0f}});
}

// Each bone along the tail runs 0.7 radians behind the one before it, so the sway travels down as
// a wave. With a period of 40 that is a lag of about 4.5 frames per bone.
Draft& Draft::tail_sway(float f0, float f1, float deg, float period) {
    for (std::size_t k = 0; k < body_.tail.size(); ++k)
        sway(body_.tail[k], Channel::TurnZ, f0, f1, deg, period, -0.7f * float(k), false);
    return *this;
}

Draft& Draft::leaf(int side, float f0, float f1, float deg, float ramp) {
    return hold(body_.leaves[std::size_t(side)], Channel::TurnZ, f0, f1, sign_of(side) * deg, ramp);
}

Draft& Draft::brows(float f0, float f1, float metres, float ramp) {
    for (const auto& brow : body_.brows)
        hold(brow, Channel::MoveY, f0, f1, metres, ramp);
    return *this;
}

// Does nothing on a body without a film. Coverage is written even when zero, while a zero bulge or
// mode adds no track.
Draft& Draft::film(float f0, float f1, float coverage, float bulge, int mode, float ramp) {
    if (!body_.film)
        return *this;
    hold(film_control, Channel::MoveX, f0, f1, coverage, ramp);
    if (bulge != 0.0f)
        hold(film_control, Channel::MoveY, f0, f1, bulge, ramp);
    if (mode != 0)
        hold(film_control, Channel::MoveZ, f0, f1, float(mode), ramp);
    return *this;
}

Draft& Draft::bloom(float f0, float f1, float open, float pollen) {
    if (!body_.bloom)
        return *this;
    hold(bloom_control, Channel::MoveX, f0, f1, open, 8.0f);
    if (pollen != 0.0f)
        hold(bloom_control, Channel::MoveY, f0, f1, pollen, 8.0f);
    return *this;
}

Draft& Draft::glasses(float f0, float f1, float shine, float clear) {
    if (body_.glasses.empty())
        return *this;
    if (shine != 0.0f)
        hold(glasses_control, Channel::MoveX, f0, f1, shine, 4.0f);
    if (clear != 0.0f)
        hold(glasses_control, Channel::MoveY, f0, f1, clear, 6.0f);
    return *this;
}

// Callable only on an expiring draft, as in std::move(d).done(), because the clip is moved out and
// the draft is spent.
ClipDraft Draft::done() && {
    return std::move(clip_);
}

// Adds a short gesture for each known event, and ignores names it does not know. generic_clip()
// calls it last; draft_clips() does not call it for a recipe, so a recipe has to place its own
// accents.
void accent_events(Draft& d, const motion::meta::ClipRow& row) {
    std::set<std::pair<std::string, int>> done;
    // Counts pokes and flicks together so that they alternate arms, starting with side 1. It moves
    // on only when an accent is really added, and a strum, which always uses side 1, leaves it
    // alone.
    int taps = 0;
    const auto& events = row.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string stem(stem_of(events[i].name));
        const float f = events[i].frame;
        // One accent per kind of accent and frame: "clunk" and "dust_puff" at
        // the same frame are one landing.
        auto once = [&](const char* accent) { return done.insert({accent, int(f)}).second; };
        if (stem == "impact" || stem == "land" || stem == "clunk" || stem == "dust_puff" ||
            stem == "crumbs") {
            if (once("land"))
                d.squash(f, -0.13f, 2.0f, 9.0f);
        } else if (stem == "jump" || stem == "launch" || stem == "pounce" || stem == "push_off") {
            // The jump lands on the first landing event later in the list, or 10 frames on if
            // there is none. That event still gets its own squash when the loop reaches it.
            float land = f + 10.0f;
            for (std::size_t k = i + 1; k < events.size(); ++k) {
                const auto next = stem_of(events[k].name);
                if (next == "land" || next == "impact" || next == "dust_puff") {
                    land = events[k].frame;
                    break;
                }
            }
            // Keeps the landing at least 4 frames away, as hop() needs. Height grows with air
            // time: a landing 20 frames later gives 0.05 + 0.006 * 20 = 0.17.
            if (once("jump"))
                d.hop(f, std::max(land, f + 4.0f), 0.05f + 0.006f * (land - f));
        } else if (stem == "tap" || stem == "pat" || stem == "knock" || stem == "bat" ||
                   stem == "pebble_drop") {
            if (once("tap"))
                d.poke(taps++ % 2 == 0 ? 1 : 0, f);
        } else if (stem == "finger_snap" || stem == "strum" || stem == "pew" ||
                   stem == "high_five") {
            if (once("flick"))
                d.flick(stem == "strum" ? 1 : (taps++ % 2 == 0 ? 1 : 0), f);
        } else if (stem == "sparkle" || stem == "crystal_flash" || stem == "ting" ||
                   stem == "tada" || stem == "bloom_pop") {
            if (once("glow")) {
                d.glow(f - 2.0f, f + 14.0f, 1.0f);
                d.eyes(f - 2.0f, f + 16.0f, 1);
            }
        } else if (stem == "sneeze" || stem == "hiccup") {
            if (once("sneeze")) {
                // The head tips back until just before the event and is thrown forward just after
                // it.
                d.key(d.body().head, Channel::TurnX,
                      {{f - 8.0f, 0.0f}, {f - 1.0f, -10.0f}, {f + 1.0f, 14.0f}, {f + 9.0f, 0.0f}});
                d.squash(f, -0.1f, 3.0f, 8.0f);
                d.eyes(f - 2.0f, f + 4.0f, 2, 1.0f);
            }
        } else if (stem == "shake") {
            if (once("shake"))
                d.shake(f - 3.0f, f + 15.0f, 7.0f, 5.0f);
        } else if (stem == "lick" || stem == "sip" || stem == "swallow" ||
                   stem == "berry_in_mouth") {
            if (once("mouth")) {
                d.nod(f, 9.0f);
                d.mouth(f - 3.0f, f + 6.0f, 1, 0.4f, 0.0f, 2.0f);
            }
        } else if (stem == "squeak" || stem == "roar") {
            if (once("open")) {
                // Shape 8 is used only for a roar on a body that has one; a squeak, or a roar on
                // another body, gets shape 4.
                const int shape = stem == "roar" && d.body().roar ? 8 : 4;
                d.mouth(f - 3.0f, f + 10.0f, shape, 0.8f, 0.0f, 2.0f);
                d.squash(f, 0.08f, 4.0f, 10.0f);
            }
        } else if (stem == "snore") {
            if (once("snore"))
                d.mouth(f - 6.0f, f + 10.0f, 1, 0.3f, 0.0f, 4.0f);
        } else if (stem == "glasses_push") {
            if (once("glasses")) {
                d.arm(1, f - 8.0f, f + 6.0f, 100.0f, 40.0f, 60.0f, 5.0f);
                d.glasses(f - 1.0f, f + 8.0f, 1.0f);
            }
        } else if (stem == "pollen" || stem == "stretch") {
            if (once("stretch"))
                d.squash(f, 0.1f, 6.0f, 12.0f);
        } else if (stem == "beat") {
            if (once("beat"))
                d.squash(f + 1.0f, -0.06f, 1.0f, 6.0f);
        } else if (stem == "film_pop") {
            // The coverage of -1 is the opposite of the 1 that generic_clip() holds over the whole
            // clip. The three film events share one key, so on a given frame only the first of
            // them counts.
            if (once("film"))
                d.film(f - 1.0f, f + 30.0f, -1.0f, 0.0f, 0, 1.0f);
        } else if (stem == "film_formed") {
            if (once("film"))
                d.film(f - 8.0f, d.end(), 1.0f);
        } else if (stem == "bubble_grow") {
            if (once("film"))
                d.film(f - 4.0f, f + 14.0f, 0.0f, 0.9f);
        } else if (stem == "drip" || stem == "drop" || stem == "foam_drop" ||
                   stem == "berry_grab" || stem == "berry_toss") {
            if (once("small"))
                d.squash(f, -0.05f, 2.0f, 6.0f);
        }
    }
}

namespace {

// The base motions generic_clip() can build; Idle is the fallback for a name that matches nothing.
enum class Base {
    Idle,
    Sleep,
    Gait,
    Dangle,
    Fall,
    Roll,
    Land,
    Dance,
    Peek,
    Stretch,
    Wave,
    Think,
    Sad,
    Happy,
    Dizzy
};

// Matches parts of the name, and the first group that fits wins, so the order of the tests
// matters: a name with both "walk" and "sad" walks. A new word must be checked against the groups
// above it. The underscore in "pet_" keeps words such as "petal" from matching.
Base base_of(std::string_view name) {
    auto any = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](std::string_view p) { return has(name, p); });
    };
    if (any({"sleep", "doze", "nod_off", "loaf", "snooze"}))
        return Base::Sleep;
    if (any({"walk", "jog", "strut", "prowl", "stalk", "gallop", "moonwalk", "crab"}))
        return Base::Gait;
    if (any({"grabbed", "hug_rim", "hang_top", "cling"}))
        return Base::Dangle;
    if (any({"fall", "parachute", "tumble"}))
        return Base::Fall;
    if (any({"roll"}))
        return Base::Roll;
    if (any({"land", "plop"}))
        return Base::Land;
    if (any({"dance", "guitar", "bongos"}))
        return Base::Dance;
    if (any({"peek", "shy", "hide", "blush"}))
        return Base::Peek;
    if (any({"stretch", "yawn", "wake"}))
        return Base::Stretch;
    if (any({"wave", "high_five", "shaka"}))
        return Base::Wave;
    if (any({"think", "focus", "gaze", "sunbathe", "bask", "sun_soak", "quiet_call", "count"}))
        return Base::Think;
    if (any({"sad", "droop", "flop"}))
        return Base::Sad;
    if (any({"dizzy"}))
        return Base::Dizzy;
    if (any({"proud", "happy", "flex", "tada", "bloom", "delighted", "perk", "pet_"}))
        return Base::Happy;
    return Base::Idle;
}

}  // namespace

// Lays down the base motion first, then the tail, the film and the event accents, each as further
// tracks.
ClipDraft generic_clip(const Body& body, const motion::meta::ClipRow& row) {
    Draft d(body, std::string(row.name), row.frames, row.loops);
    const float n = float(row.frames);
    const auto layers = motion::meta::Layers::parse(row.layers);
    switch (base_of(row.name)) {
        case Base::Sleep:
            d.breathe(0.03f).eyes(0, n, 2).lids(0, n, 1.0f).turn_head(0, n, 0, 12.0f, 6.0f, 10.0f);
            d.arm(0, 0, n, -10.0f).arm(1, 0, n, -10.0f);
            break;
        case Base::Gait: {
            // Rounds to an even number of steps of about 12 frames, at least 2, so gait() gets
            // whole strides. 48 frames give 4 steps, and 30 give 2.
            const float steps = std::max(2.0f, std::round(n / 12.0f / 2.0f) * 2.0f);
            d.gait(has(row.name, "gallop") ? 38.0f : 24.0f, 0.018f, 18.0f, steps);
            break;
        }
        case Base::Dangle:
            // A loop's period is stretched to fit whole cycles: 60 frames hold 4 kicks of 15. A
            // one-off keeps a fixed period. The sways in these cases pass !row.loops as the fade,
            // so one-offs ease in and out while loops run unfaded across the seam.
            d.kick(0, n, row.loops ? n / std::max(1.0f, std::round(n / 14.0f)) : 12.0f);
            d.arm(0, 0, n, 60.0f).arm(1, 0, n, 60.0f);
            d.sway(body.cog, Channel::TurnZ, 0, n, 5.0f, row.loops ? n : n / 2.0f, 0.0f,
                   !row.loops);
            d.mouth(0, n, 1, 0.3f);
            break;
        case Base::Fall:
            d.arm(0, 0, n, 120.0f).arm(1, 0, n, 120.0f).leg(0, 0, n, 25.0f).leg(1, 0, n, -10.0f);
            d.eyes(0, n, 4).mouth(0, n, 4, 0.6f);
            d.sway(body.cog, Channel::TurnZ, 0, n, 9.0f, row.loops ? n : n / 2.0f, 0.0f,
                   !row.loops);
            break;
        case Base::Roll:
            d.arm(0, 0, n, -30.0f, 30.0f).arm(1, 0, n, -30.0f, 30.0f).eyes(0, n, 2);
            d.sway(body.cog, Channel::Squash, 0, n, -0.04f, row.loops ? n / 2.0f : n, 0.0f,
                   !row.loops);
            break;
        case Base::Land:
            // Only for a row without events, as a landing event would bring its own squash. With
            // no frames before the peak, the clip opens already squashed.
            if (row.events.empty())
                d.squash(0, -0.15f, 0.0f, 12.0f);
            d.arm(0, 0, 14.0f, 50.0f).arm(1, 0, 14.0f, 50.0f);
            break;
        case Base::Dance: {
            // Fits whole beats of about 15 frames into a loop, so 64 frames hold 4 beats of 16.
            const float beat = row.loops ? n / std::max(1.0f, std::round(n / 15.0f)) : 15.0f;
            d.sway(body.cog, Channel::MoveY, 0, n, 0.02f, beat, 0.0f, !row.loops);
            d.sway(body.cog, Channel::TurnZ, 0, n, 8.0f, beat * 2.0f, 0.0f, !row.loops);
            d.arm_sway(0, 0, n, 30.0f, beat * 2.0f).arm_sway(1, 0, n, 30.0f, beat * 2.0f, pi);
            d.arm(0, 0, n, 60.0f).arm(1, 0, n, 60.0f).eyes(0, n, 1).smile(0, n, 1.0f);
            break;
        }
        case Base::Peek:
            d.lean(0, n, 10.0f, 8.0f, 12.0f).turn_head(0, n, 12.0f, 6.0f, 8.0f, 10.0f);
            d.arm(0, 0, n, 70.0f, 50.0f, 40.0f, 10.0f).arm(1, 0, n, 70.0f, 50.0f, 40.0f, 10.0f);
            d.gaze(0.2f * n, 0.8f * n, 0.5f, 0.1f, false).blush(0, n, 0.5f);
            break;
        case Base::Stretch:
            d.arm(0, 0.15f * n, 0.7f * n, 150.0f, 10.0f, 0.0f, 10.0f)
                .arm(1, 0.15f * n, 0.7f * n, 150.0f, 10.0f, 0.0f, 10.0f);
            d.key(body.cog, Channel::Squash,
                  {{0.1f * n, 0.0f},
                   {0.4f * n, 0.12f},
                   {0.7f * n, 0.0f},
                   {0.78f * n, -0.05f},
                   {0.9f * n, 0.0f}});
            d.mouth(0.2f * n, 0.65f * n, 4, 0.8f).eyes(0.2f * n, 0.65f * n, 2);
            break;
        case Base::Wave:
            d.wave(0, 0.1f * n, 0.85f * n).smile(0, n).turn_head(0, n, 0, 0, 6.0f, 10.0f);
            break;
        case Base::Think:
            d.breathe().gaze(0.1f * n, 0.9f * n, 0.35f, 0.7f).turn_head(0, n, 0, 0, 10.0f, 12.0f);
            d.arm(1, 0.1f * n, 0.9f * n, 40.0f, 60.0f, 70.0f, 10.0f);
            break;
        case Base::Sad:
            d.lean(0, n, 8.0f)
                .turn_head(0, n, 0, 16.0f)
                .lids(0, n, 0.45f)
                .mouth(0, n, 0, 0.0f, -0.8f);
            d.arm(0, 0, n, -15.0f).arm(1, 0, n, -15.0f);
            // The last key keeps the slump, so the clip ends drooped and does not return to rest.
            d.key(body.cog, Channel::Squash, {{0, 0.0f}, {n * 0.5f, -0.08f}, {n, -0.08f}});
            break;
        case Base::Happy:
            d.squash(0.25f * n, 0.1f, 6.0f, 12.0f).eyes(0.1f * n, 0.9f * n, 1).smile(0, n, 1.0f);
            d.arm(0, 0.15f * n, 0.85f * n, 80.0f).arm(1, 0.15f * n, 0.85f * n, 80.0f);
            break;
        case Base::Dizzy:
            d.eyes(0, n, 3).mouth(0, n, 2).sway(body.head, Channel::TurnZ, 0, n, 9.0f, n / 2.0f);
            d.sway(body.cog, Channel::TurnZ, 0, n, 5.0f, n / 2.0f, 1.0f);
            break;
        case Base::Idle:
            d.breathe();
            if (!row.loops) {
                d.look_around();
                d.arm_sway(0, 0, n, 4.0f, n).arm_sway(1, 0, n, 4.0f, n, pi);
            }
            break;
    }
    // In a loop the tail's period is fitted near 40 frames: 90 frames hold 2 sways of 45.
    d.tail_sway(0, n, 6.0f, row.loops ? n / std::max(1.0f, std::round(n / 40.0f)) : 40.0f);
    // The jelly's film lies across its hole in every clip that drives the mouth layer.
    if (layers.has(motion::meta::Layers::M)) {
        // The first word found in the name decides the film mode; mode 0 adds no mode track.
        const int mode = has(row.name, "think")   ? 1
                         : has(row.name, "sad")   ? 2
                         : has(row.name, "dance") ? 6
                                                  : 0;
        d.film(0, n, 1.0f, 0.0f, mode);
    }
    accent_events(d, row);
    return std::move(d).done();
}

std::vector<ClipDraft> draft_clips(const Body& body, const std::vector<std::size_t>& rows,
                                   const Recipes& recipes) {
    // Built on the first call and kept for later ones, so recipe pointers into it stay valid.
    static const Recipes shared = core_recipes();
    std::vector<ClipDraft> out;
    for (const auto id : rows) {
        const auto& row = motion::meta::BUILTIN_CLIPS.at(id);
        const std::string name(row.name);
        // A caller's recipe replaces the shared one of the same name completely; the two are not
        // combined. Clips come out in the order of rows, one for each entry.
        const auto own = recipes.find(name);
        const auto common = shared.find(name);
        const Recipe* recipe = own != recipes.end()     ? &own->second
                               : common != shared.end() ? &common->second
                                                        : nullptr;
        if (recipe == nullptr) {
            out.push_back(generic_clip(body, row));
            continue;
        }
        Draft d(body, name, row.frames, row.loops);
        (*recipe)(d);
        out.push_back(std::move(d).done());
    }
    return out;
}

std::vector<std::size_t> core_rows() {
    // The shared clips every kind plays: rest, moving, sleeping, handling,
    // falling and landing, hanging, moods, hiding and peeking.
    std::vector<std::size_t> rows;
    // Rows 0 to 44 without 17 to 20, which makes 41. The continue acts on the loop, not the
    // switch. These ids are positions in the built-in clip table, so reordering that table changes
    // what is picked here.
    for (std::size_t id = 0; id <= 44; ++id) {
        switch (id) {
            case 17:  // the hoop jump, berry, marble and suds are the jelly's own
            case 18:
            case 19:
            case 20:
                continue;
            default:
                rows.push_back(id);
        }
    }
    return rows;
}

// Both ends are included: 5 and 7 give 5, 6 and 7. If first is greater than last, the list is
// empty.
std::vector<std::size_t> group_rows(std::size_t first, std::size_t last) {
    std::vector<std::size_t> rows;
    for (std::size_t id = first; id <= last; ++id)
        rows.push_back(id);
    return rows;
}

}  // namespace quenlo::maker
