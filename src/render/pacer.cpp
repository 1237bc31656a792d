/*
 * Decides at each tick whether a new picture is due. should_draw compares the frame and look with
 * those kept by the last drew, picks a rate from motion, heat and quality, and turns it into a
 * waiting time. Drawing must be followed by drew, or later questions are measured against an older
 * picture.
 */
#include "render/pacer.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::render {

float rate_of(Quality quality) {
    switch (quality) {
        case Quality::Battery:
            return 6.0f;
        case Quality::Balanced:
            return 15.0f;
        case Quality::Effects:
            return 30.0f;
    }
    return 15.0f;
}

int shader_motion(const creature::frame::CreatureFrame& frame) {
    switch (creature::frame::shader_motion(frame)) {
        case creature::frame::ShaderMotion::Always:
            return 0;
        case creature::frame::ShaderMotion::Some:
            return 1;
        case creature::frame::ShaderMotion::None:
            break;
    }
    return 2;
}

bool Pacer::should_draw(const creature::frame::CreatureFrame& frame, const DrawLook& look,
                        bool particles_alive, bool easing, bool resting, const Pace& pace,
                        float now) const {
    if (!frame_ || !(look == look_) || !frame.particles.empty())
        return true;
    const float e = now - drawn_at_;
    // A clock that went backwards or a gap over ten seconds draws at once.
    if (e < 0.0f || e > 10.0f)
        return true;
    const bool moving = particles_alive || easing || !creature::frame::same_motion(*frame_, frame);
    const float table = rate_of(look.quality);
    std::optional<float> rate;  // none: every tick
    if (moving) {
        // Resting outranks heat: Battery moves at 6 frames per second, the other qualities at 15.
        if (resting)
            rate = std::min(table, 15.0f);
        else if (pace.hot)
            rate = pace.active ? std::nullopt : std::optional<float>(15.0f);
        else if (look.quality == Quality::Battery && !pace.active)
            rate = 15.0f;
    } else {
        const int own = render::shader_motion(frame);
        if (own == 2)
            return false;
        if (own == 1)
            rate = pace.hot ? std::min(table, 15.0f) : table;
    }
    const float i = pace.interval;
    float wait = 0.5f * i;
    if (rate) {
        // The rate becomes whole ticks, less half a tick so a slightly early one still counts: 15
        // per second at 1/60 s gives n = 4 and a wait of 3.5 ticks, drawing on the fourth.
        const float n = std::round(1.0f / (*rate * i));
        if (n > 1.0f)
            wait = (n - 0.5f) * i;
    }
    return e >= wait;
}

void Pacer::drew(const creature::frame::CreatureFrame& frame, const DrawLook& look, float now) {
    if (frame_)
        *frame_ = frame;  // copy assignment keeps the lists' storage
    else
        frame_ = frame;
    look_ = look;
    drawn_at_ = now;
}

}  // namespace quenlo::render
