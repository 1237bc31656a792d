/*
 * Drives one live view from tick to tick and tells the panel whether to show its picture or the
 * placeholder. `present` creates the view when needed, collects the picture finished since the
 * last tick, then hands over the next frame with its quality and pixel size. The host's paint
 * takes the result from `picture` and reports back through `painted`, which is how repeated
 * pictures are recognised. A failure lasts until the model generation changes.
 */
#include "ui/creature/panels/live_presenter.hpp"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "base/log.hpp"
#include "ui/window/power.hpp"

namespace quenlo::ui::creature_window {

namespace {

// A ratio that is not finite, or is 1 or less, counts as 1, so the pixel sizes computed from it
// stay usable.
double backing_scale(const QWidget& widget) {
    const double s = widget.devicePixelRatioF();
    return std::isfinite(s) && s > 1.0 ? s : 1.0;
}

// A breathing creature's frames often repeat; comparing a picture's bytes
// costs far less than painting and compositing it again.
std::size_t picture_hash(const QImage& image) {
    if (image.isNull()) {
        return 0;
    }
    const auto* bytes = reinterpret_cast<const char*>(image.constBits());
    const std::size_t h = std::hash<std::string_view>{}(
        std::string_view(bytes, static_cast<std::size_t>(image.sizeInBytes())));
    // The size is mixed in because blank 20 by 10 and 10 by 20 pictures can have identical bytes.
    return h ^ (static_cast<std::size_t>(image.width()) << 32U) ^
           static_cast<std::size_t>(image.height());
}

}  // namespace

void LivePresenter::release(std::uint64_t generation, QWidget& host) {
    if (generation != generation_) {
        drop(host);
        failed_ = false;
        generation_ = generation;
    }
}

void LivePresenter::drop(QWidget& host) {
    // Both hashes go with the view; otherwise a new view's first picture could match an old one
    // and not be painted.
    collected_hash_.reset();
    painted_hash_.reset();
    if (live_) {
        live_.reset();
        host.update();
    }
}

void LivePresenter::forget() {
    if (live_) {
        live_->forget();
    }
}

std::optional<Counters> LivePresenter::counters() const {
    if (!live_) {
        return std::nullopt;
    }
    return Counters{live_->submitted(), live_->presented()};
}

const QImage* LivePresenter::picture() const {
    return live_ && !live_->image().isNull() ? &live_->image() : nullptr;
}

void LivePresenter::painted() {
    painted_hash_ = collected_hash_;
    if (live_) {
        live_->painted();
    }
}

bool LivePresenter::present(const creature_view::Shown& shown, const StageView& stage,
                            QWidget& host, Origin shift, double alpha) {
    // A new generation clears the failure as well, so each model gets a fresh attempt at a live
    // view.
    if (stage.generation != generation_) {
        drop(host);
        failed_ = false;
        generation_ = stage.generation;
    } else if (failed_) {
        return false;
    }
    if (!live_) {
        if (!stage.live) {
            return false;
        }
        auto answer = stage.live();
        // Waiting is not a failure: `failed_` stays unset and the next tick asks again.
        if (std::holds_alternative<creature_view::Waiting>(answer)) {
            return false;
        }
        if (auto* made = std::get_if<std::unique_ptr<creature_view::Live>>(&answer);
            made && *made) {
            live_ = std::move(*made);
        } else {
            // An answer without a usable view, a null pointer included, stops further attempts for
            // this generation.
            failed_ = true;
            return false;
        }
    }
    // A picture drawn since the last tick shows now.
    const auto collected = live_->collect();
    if (!collected) {
        return fail(collected.error(), host);
    }
    if (*collected) {
        collected_hash_ = picture_hash(live_->image());
        if (host.isVisible() && collected_hash_ == painted_hash_) {
            // No paint event will follow for this picture, so the view is told here that it has
            // been dealt with.
            live_->painted();  // the same picture is on screen already
        } else {
            host.update();
        }
    }
    // Consumed only once a live view exists: the earlier returns leave the request standing for a
    // later tick. It serves a single frame.
    const bool forced = std::exchange(force_, false);
    const bool seen = host.isVisible() && alpha > alpha_step;
    if (!forced && !seen) {
        live_->forget();  // draw as soon as the window shows
        return true;
    }
    if (forced) {
        live_->forget();
    }
    power::watch();
    const double scale = backing_scale(host);
    creature_view::Present how;
    how.quality = choose_quality(stage.forced, stage.quality, stage.battery_on_low_power,
                                 power::thermal() == power::Thermal::Critical,
                                 power::LOW_POWER.load(std::memory_order_relaxed));
    how.pace = stage.pace;
    how.offset_x = shift.x;
    how.offset_y = shift.y;
    how.time = stage.time;
    // At least one pixel each way, even for a host of zero size; 101 points at scale 1.25 give 126
    // pixels.
    how.width = std::max(1, static_cast<int>(std::lround(scale * host.width())));
    how.height = std::max(1, static_cast<int>(std::lround(scale * host.height())));
    if (const auto handed = live_->present(shown, how); !handed) {
        return fail(handed.error(), host);
    }
    // Until the first picture arrives the placeholder shows.
    return !live_->image().isNull();
}

bool LivePresenter::fail(const std::string& why, QWidget& host) {
    log::warn("drawing the creature: {}; drawing the placeholder", why);
    // `drop` asks the host to repaint, which brings the placeholder up, but leaves `failed_`
    // alone, so it is set here.
    drop(host);
    failed_ = true;
    return false;
}

}  // namespace quenlo::ui::creature_window
