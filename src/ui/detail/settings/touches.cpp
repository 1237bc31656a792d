/*
 * Describes small motions as pure functions of time, samples them into keyframe tracks and plays
 * those on layers. The looping ones go through keep_looping, which also registers a callback that
 * replays or removes the tracks by the reduced motion setting, and returns a handle that ends
 * both. Two lookups stand apart from this: the paint of a status dot and the step between
 * swatches.
 */
#include "ui/detail/settings/touches.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::settings_page::touches {

namespace keyframes = design::keyframes;
using design::palette::Token;

double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    // Gives 0, 0.5 and 1 at 0, 0.5 and 1, with no slope at either end. Callers rely on the clamp
    // and pass values outside the range.
    return x * x * (3 - 2 * x);
}

std::pair<double, double> blink_at(double t) {
    const double u = std::clamp(t / BLINK, 0.0, 1.0);
    // Rises over the first 40% of the time and falls over the other 60%. At 20% the layer is 1.03
    // wide and 0.95 high; at both ends it has its own size.
    const double p = std::clamp(u < 0.4 ? u / 0.4 : (1 - u) / 0.6, 0.0, 1.0);
    const double s = smoothstep(p);
    return {1 + (1.06 - 1) * s, 1 + (0.9 - 1) * s};
}

std::pair<double, double> pulse_at(double t) {
    const double u = std::fmod(t, PULSE) / PULSE;
    // The last 40% of each period is a rest, with the halo at its own size and invisible.
    if (!(u < 0.6))
        return {1, 0};
    const double m = 1 - u / 0.6;
    const double m3 = m * m * m;
    // Fast at first, then slowing: at 30% of the period m is 0.5, the scale 2.225 and the opacity
    // about 0.056. The opacity reaches 0 as the scale nears 2.4, so the jump back to 1 is not
    // seen.
    return {1 + 1.4 * (1 - m3), 0.45 * m3};
}

double breath_at(double t) {
    // Swings from 1 up to 1.02 at half the period and back, so 1.01 is the middle and not the
    // peak, and the loop closes without a step.
    return 1 + (1.01 - 1) * (1 - std::cos(2 * std::numbers::pi * t / BREATH));
}

// The three phases meet without a jump: the entry ends at full opacity, scale 1 and shift 4, the
// hold keeps these, and the exit starts from them and ends at 0, 0.9 and 10.
BubbleFrame bubble_at(double t) {
    const double u = std::clamp(t / BUBBLE, 0.0, 1.0);
    if (u < 0.25) {
        const double s = smoothstep(4 * u);
        return {s, 0.4 + 0.6 * s, -6 + 10 * s};
    }
    if (u < 0.7)
        return {1, 1, 4};
    const double s = smoothstep((u - 0.7) / 0.3);
    return {1 - s, 1 - 0.1 * s, 4 + 6 * s};
}

double scene_scale_at(double t, bool set) {
    const double s = smoothstep(t / SCENE);
    // With set the scale falls from 1 to 0.7, otherwise it climbs from 0.7 to 1; halfway both are
    // at 0.85.
    return set ? 0.7 + (1 - 0.7) * (1 - s) : 0.7 + (1 - 0.7) * s;
}

std::vector<Track> blink_tracks() {
    return {{"transform.scale.x",
             keyframes::sample_with(BLINK, [](double t) { return blink_at(t).first; })},
            {"transform.scale.y",
             keyframes::sample_with(BLINK, [](double t) { return blink_at(t).second; })}};
}

std::vector<Track> pulse_tracks() {
    return {
        {"transform.scale",
         keyframes::sample_with(PULSE, [](double t) { return pulse_at(t).first; })},
        {"opacity", keyframes::sample_with(PULSE, [](double t) { return pulse_at(t).second; })}};
}

std::vector<Track> breath_tracks() {
    return {{"transform.scale", keyframes::sample_with(BREATH, breath_at)}};
}

std::vector<Track> bubble_tracks() {
    return {
        {"opacity", keyframes::sample_with(BUBBLE, [](double t) { return bubble_at(t).opacity; })},
        {"transform.scale",
         keyframes::sample_with(BUBBLE, [](double t) { return bubble_at(t).scale; })},
        {"transform.translation.y",
         keyframes::sample_with(BUBBLE, [](double t) { return bubble_at(t).shift; })},
    };
}

std::vector<Track> scene_tracks(bool set) {
    return {{"transform.scale",
             keyframes::sample_with(SCENE, [set](double t) { return scene_scale_at(t, set); })}};
}

namespace {
std::vector<layer::Value> values_of(const std::vector<double>& numbers) {
    return {numbers.begin(), numbers.end()};
}
}  // namespace

void blink_once(layer::Layer& layer) {
    if (design::motion::reduced())
        return;
    layer::quietly([&layer] {
        for (const Track& track : blink_tracks())
            keyframes::play(layer, track.key_path, values_of(track.values), false, BLINK);
    });
}

void play(layer::Layer& layer, const std::vector<Track>& tracks, double period, double frame_rate) {
    const bool reduced = design::motion::reduced();
    layer::quietly([&] {
        for (const Track& track : tracks) {
            // Removing the tracks here lets the same call serve a change of the setting in either
            // direction.
            if (reduced)
                layer.remove_animation(std::string(track.key_path));
            else
                keyframes::play(layer, track.key_path, values_of(track.values), true, period,
                                frame_rate);
        }
    });
}

void Looping::stop() const {
    // The callback registered in keep_looping shares this flag; without clearing it, the next
    // change of the setting could start the loop again.
    if (alive)
        *alive = false;
    if (!layer)
        return;
    for (const std::string_view key : key_paths)
        layer->remove_animation(std::string(key));
}

Looping keep_looping(const std::shared_ptr<layer::Layer>& layer, std::vector<Track> tracks,
                     double period, double frame_rate) {
    play(*layer, tracks, period, frame_rate);
    auto alive = std::make_shared<bool>(true);
    // Collected before the tracks are moved into the callback, because stop needs the key paths
    // later.
    std::vector<std::string_view> keys;
    for (const Track& track : tracks)
        keys.push_back(track.key_path);
    // The weak pointer keeps the registration from holding the layer alive. The callback answers
    // false once the layer is gone or the loop has been stopped.
    design::motion::add([weak = std::weak_ptr<layer::Layer>(layer), tracks = std::move(tracks),
                         alive, period, frame_rate](bool) {
        const auto held = weak.lock();
        if (!held)
            return false;
        if (*alive)
            play(*held, tracks, period, frame_rate);
        return *alive;
    });
    return Looping{layer, std::move(alive), std::move(keys)};
}

Looping keep_pulsing(const std::shared_ptr<layer::Layer>& layer) {
    return keep_looping(layer, pulse_tracks(), PULSE);
}

Looping keep_breathing(const std::shared_ptr<layer::Layer>& layer) {
    return keep_looping(layer, breath_tracks(), BREATH, BREATH_RATE);
}

DotPaint dot_paint(module::ui::Status status, bool dark) {
    switch (status) {
        case module::ui::Status::Off:
            return {true, Token::Muted, std::nullopt, Token::Gold};
        case module::ui::Status::On:
            return {false, Token::Accent, std::nullopt, Token::Gold};
        case module::ui::Status::Waiting:
            // Waiting is the only status with a stroke, and only on a light palette.
            return {false, Token::Gold, dark ? std::nullopt : std::optional(Token::OnGold),
                    Token::Gold};
    }
    return {};
}

std::optional<std::size_t> swatch_step(std::size_t current, std::size_t count, int key) {
    // The sign of the key gives the direction, and the ends do not wrap: of 5 swatches, 0 has no
    // step back and 4 none forward. The upper check also covers a current index beyond the list: 5
    // steps back to 4, while 7 gives nothing.
    if (key < 0)
        return current > 0 && current - 1 < count ? std::optional(current - 1) : std::nullopt;
    if (key > 0)
        return current + 1 < count ? std::optional(current + 1) : std::nullopt;
    return std::nullopt;
}

}  // namespace quenlo::ui::settings_page::touches
