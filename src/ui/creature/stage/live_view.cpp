#include "ui/creature/stage/live_view.hpp"

#include <fmt/format.h>

#include <cmath>

#include "base/log.hpp"
#include "ui/creature/stage/drawer.hpp"
#include "ui/creature/stage/rest_pictures.hpp"

namespace quenlo::ui::creature_view {
namespace {

class GlLive final : public Live {
  public:
    explicit GlLive(std::unique_ptr<Drawer> drawer) : drawer_(std::move(drawer)) {}
    GlLive(const GlLive&) = delete;
    GlLive& operator=(const GlLive&) = delete;
    ~GlLive() override {
        if (reused_ > 0) {
            log::note(fmt::format("render: {} frames shown again from kept pictures", reused_));
        }
    }

    [[nodiscard]] std::expected<bool, std::string> present(const Shown& shown,
                                                           const Present& how) override {
        if (!shown.frame) {
            return false;
        }
        const int width = std::max(how.width, 1);
        const int height = std::max(how.height, 1);
        // On a software renderer a creature whose only motion is its idle
        // breathing, gaze and blinks draws as a resting one does: at the low
        // rate, not every tick, which would keep a processor core busy.
        const bool rest = resting(shown.scene) || (drawer_->software() && !how.pace.active);
        render::DrawLook look;
        look.dark = how.dark;
        look.quality = rest ? render::Quality::Battery : how.quality;
        look.palette = shown.palette;
        look.recolor = shown.recolour;
        look.offset_x = static_cast<float>(how.offset_x);
        look.offset_y = static_cast<float>(how.offset_y);
        look.pixel_width = width;
        look.pixel_height = height;
        const Drawn drawn = drawer_->drawn();
        if (!pacer_.should_draw(*shown.frame, look, drawn.particles_alive,
                                drawn.easing(*shown.frame), rest, how.pace, how.time)) {
            return false;
        }
        copy_frame(job_.frame, *shown.frame);
        job_.settings.recolor = shown.recolour;
        job_.settings.size = shown.scene.size;
        job_.settings.time = how.time;
        job_.settings.palette = shown.palette;
        job_.settings.dark = how.dark;
        job_.settings.quality = look.quality;
        // A lively creature on a software renderer is drawn with fewer
        // pixels; at rest (and on a GPU) with the usual.
        job_.settings.scale = rest ? drawer_->scale() : drawer_->moving_scale();
        job_.window.reset();
        if (shown.window_size) {
            job_.window = glm::vec2(static_cast<float>(shown.window_size->first),
                                    static_cast<float>(shown.window_size->second));
        }
        job_.offset = {look.offset_x, look.offset_y};
        job_.width = width;
        job_.height = height;
        pacer_.drew(*shown.frame, look, how.time);
        // A resting creature on a software renderer (where drawing costs the
        // processor) shows a picture it drew already for the same frame; its
        // frames come back while its animator steps on the resting cycle. A
        // stone's crystal light is the frame's once it has eased to it.
        drawing_key_.reset();
        if (rest || !rested_at_)
            rested_at_ = how.time;
        const float lively_for = how.time - *rested_at_;
        if (!drawer_->software() || !(lively_for >= 0.0f && lively_for <= lively_keep)) {
            pictures_.clear();
        } else if (!rest) {
            // Lively a short while: what was kept stays for the rest after.
        } else if (shown.cycling && !drawn.particles_alive && !drawn.easing(*shown.frame)) {
            if (auto key = rest_key(job_)) {
                if (auto kept = pictures_.find(*key)) {
                    reused_picture_ = std::move(*kept);
                    reused_number_ = ++submitted_;
                    ++reused_;
                    return true;
                }
                if (!shown.settling) {
                    drawing_key_ = std::move(key);
                }
            }
        }
        drawer_->submit(job_, ++submitted_);
        drawing_number_ = submitted_;
        return true;
    }

    [[nodiscard]] std::expected<bool, std::string> collect() override {
        auto got = drawer_->collect(incoming_);
        if (!got) {
            return std::unexpected(got.error());
        }
        bool changed = false;
        if (*got) {
            const std::uint64_t number = **got;
            if (drawing_key_ && number == drawing_number_) {
                pictures_.keep(*drawing_key_, incoming_);
                drawing_key_.reset();
            }
            // A picture drawn for a frame older than a reused one shown is
            // late: it is not shown.
            if (number > collected_ && number > reused_number_) {
                std::swap(image_, incoming_);
                collected_ = number;
                changed = true;
            }
        }
        if (reused_number_ > collected_) {
            image_ = std::exchange(reused_picture_, QImage());
            collected_ = reused_number_;
            changed = true;
        }
        reused_picture_ = QImage();
        return changed;
    }

    void wait() override { drawer_->wait(); }
    const QImage& image() const override { return image_; }
    std::uint64_t submitted() const override { return submitted_; }
    std::uint64_t presented() const override { return presented_; }
    std::uint64_t reused() const override { return reused_; }
    void painted() override { presented_ = collected_; }
    void forget() override { pacer_.forget(); }

  private:
    std::unique_ptr<Drawer> drawer_;
    render::Pacer pacer_;
    DrawJob job_;  // kept from frame to frame for its storage
    QImage image_;
    QImage incoming_;  // the drawing thread's newest picture
    RestPictures pictures_;
    std::optional<RestKey> drawing_key_;  // the key of the frame handed over
    std::optional<float> rested_at_;      // the time of the last frame at rest
    std::uint64_t drawing_number_ = 0;
    QImage reused_picture_;  // a kept picture to show on the next collect
    std::uint64_t reused_number_ = 0;
    std::uint64_t reused_ = 0;
    std::uint64_t submitted_ = 0;
    std::uint64_t collected_ = 0;  // the number of the frame in image_
    std::uint64_t presented_ = 0;
};

}  // namespace

std::unique_ptr<Live> live_view(std::unique_ptr<render::Renderer> renderer) {
    auto drawer = Drawer::start(std::move(renderer));
    if (!drawer) {
        return nullptr;
    }
    return std::make_unique<GlLive>(std::move(drawer));
}

}  // namespace quenlo::ui::creature_view
