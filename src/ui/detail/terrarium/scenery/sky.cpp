/*
 * Draws the sky and two banks behind the scenery and keeps their colours in step with the time of
 * day. A clock reading becomes a local hour, then one of four phases, and change applies a new
 * phase to the fills and to the shared palette. Outlines depend only on size and habitat, colours
 * only on palette and phase, so each can be redone alone. The constructor sets shapes but no
 * fills, so restyle or paint must follow.
 */
#include "ui/detail/terrarium/scenery/sky.hpp"

#include <chrono>
#include <ctime>
#include <limits>

#include "ui/design/motion.hpp"
#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::terrarium::scenery {

namespace palette = design::palette;

std::optional<std::int64_t> system_seconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

SkyPhase phase_of_hour(int hour) {
    // The remainder of a negative number is negative in C++, so 24 is added and the remainder
    // taken again: -3 becomes 21 (night) and 25 becomes 1.
    const int h = ((hour % 24) + 24) % 24;
    if (h >= 21 || h < 6) {
        return SkyPhase::Night;
    }
    if (h < 9) {
        return SkyPhase::Dawn;
    }
    if (h < 17) {
        return SkyPhase::Day;
    }
    return SkyPhase::Dusk;
}

// Day is the answer whenever the time can't be told: no reading, one too large for time_t, or a
// failed conversion. Times before the epoch count as the epoch itself.
SkyPhase phase_at(std::optional<std::int64_t> seconds) {
    if (!seconds) {
        return SkyPhase::Day;
    }
    const std::int64_t clamped = std::max<std::int64_t>(*seconds, 0);
    if (clamped > std::numeric_limits<std::time_t>::max()) {
        return SkyPhase::Day;
    }
    const auto t = static_cast<std::time_t>(clamped);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr || local.tm_hour < 0 || local.tm_sec < 0) {
        return SkyPhase::Day;
    }
    return phase_of_hour(local.tm_hour);
}

// A missing clock counts as no reading, so the sky starts in the day phase. The habitat is held by
// address and must outlive this object.
Sky::Sky(QRectF frame, const design::habitat::Habitat& habitat, WallClock clock)
    : view_(layer_view(frame)),
      sky_(layer::ShapeLayer::make()),
      far_(layer::ShapeLayer::make()),
      near_(layer::ShapeLayer::make()),
      habitat_(&habitat),
      clock_(std::move(clock)),
      phase_(phase_at(clock_ ? clock_() : std::nullopt)) {
    // Still scenery: drawn once, shown as a picture behind what moves.
    view_->set_cached(true);
    // Added back to front, so the near bank covers the far one.
    view_->add(sky_);
    view_->add(far_);
    view_->add(near_);
    palette::set_phase(phase_);
    layout(frame);
}

void Sky::layout(QRectF frame) {
    layer::quietly([&] {
        // The view is placed first because shape takes its size from the view's bounds.
        place(*view_, frame);
        shape();
    });
}

void Sky::set_habitat(const design::habitat::Habitat& habitat) {
    if (habitat_ == &habitat) {
        return;
    }
    habitat_ = &habitat;
    layer::quietly([&] { shape(); });
}

void Sky::shape() {
    const QSizeF size = view_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    const GroundReading g = read(habitat_->forms.ground);
    const QRectF whole(0, 0, w, h);
    for (const ShapePtr& l : {sky_, far_, near_}) {
        l->set_anchor({0, 0});
        l->set_frame(whole);
    }
    QPainterPath rect;
    rect.addRect(whole);
    sky_->set_path(rect);
    // Strata points serve as the polygon, foliage and shore lists as the outlines bank prefers
    // over it. With all three empty the bank is a rounded mound.
    far_->set_path(
        bank(g.strata_far, g.foliage_far, g.shore_far, w, h, FAR_BANK_CUT, g.far_bank, g.shape));
    near_->set_path(bank(g.strata_near, g.foliage_near, g.shore_near, w, h, NEAR_BANK_CUT,
                         g.near_bank, g.shape));
}

void Sky::paint(const std::array<design::color::Rgb, 3>& colours) {
    layer::quietly([&] {
        sky_->set_fill(colours[0].qcolor());
        far_->set_fill(colours[1].qcolor());
        near_->set_fill(colours[2].qcolor());
    });
}

void Sky::restyle(const palette::Palette& p) {
    paint(palette::sky_of(p.half(), phase_));
}

// Returns whether the phase changed, and does nothing when it did not. The phase must be stored
// before restyle, which picks the colours by it.
bool Sky::change(SkyPhase phase, const palette::Palette& p, bool fade) {
    if (phase == phase_) {
        return false;
    }
    if (fade) {
        const double duration = design::motion::reduced() ? PHASE_FADE_REDUCED : PHASE_FADE;
        // The fade sits on the view holding all three layers, so sky and banks change together.
        view_->add_transition(layer::Transition{duration}, "phase");
    }
    phase_ = phase;
    restyle(p);
    palette::set_phase(phase_);
    return true;
}

bool Sky::follow_clock(const palette::Palette& p) {
    if (frozen_) {
        return false;
    }
    return change(phase_at(clock_ ? clock_() : std::nullopt), p, true);
}

// Differs from follow_clock only in switching at once, without a fade.
bool Sky::catch_up(const palette::Palette& p) {
    if (frozen_) {
        return false;
    }
    return change(phase_at(clock_ ? clock_() : std::nullopt), p, false);
}

// A given phase is applied even when another is already frozen, since change does not look at the
// flag. Passing none only releases the hold: the old phase stays until follow_clock or catch_up
// next runs.
void Sky::freeze(std::optional<SkyPhase> phase, const palette::Palette& p) {
    frozen_ = phase.has_value();
    if (phase) {
        change(*phase, p, false);
    }
}

}  // namespace quenlo::ui::terrarium::scenery
