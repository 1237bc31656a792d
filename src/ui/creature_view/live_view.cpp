/*
 * Turns the creature's current frame into a picture through a drawer that takes jobs and gives
 * pictures back in separate steps. A tick is first put to the pacer, which may turn it down;
 * otherwise the frame is copied into a numbered job and handed over. A finished picture is fetched
 * later, and its number counts as presented only once the widget has painted it, so the submitted
 * and presented numbers can differ for a while.
 */
#include "ui/creature_view/live_view.hpp"

#include <cmath>

#include "ui/creature_view/drawer.hpp"

namespace quenlo::ui::creature_view {
namespace {

class GlLive final : public Live {
  public:
    explicit GlLive(std::unique_ptr<Drawer> drawer) : drawer_(std::move(drawer)) {}

    [[nodiscard]] std::expected<bool, std::string> present(const Shown& shown,
                                                           const Present& how) override {
        if (!shown.frame) {
            return false;
        }
        // A panel of no size still gives a job of at least one pixel each way.
        const int width = std::max(how.width, 1);
        const int height = std::max(how.height, 1);
        // On a software renderer a creature whose only motion is its idle
        // breathing, gaze and blinks draws as a resting one does: at the low
        // rate, not every tick, which would keep a processor core busy.
        const bool rest = resting(shown.scene) || (drawer_->software() && !how.pace.active);
        // The same look goes to should_draw and, after a submit, to drew, so the pacer judges both
        // in the same terms.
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
        job_.settings.scale = drawer_->scale();
        // The job outlives the frame, so a window size left by an earlier one must go before this
        // frame's is set.
        job_.window.reset();
        if (shown.window_size) {
            job_.window = glm::vec2(static_cast<float>(shown.window_size->first),
                                    static_cast<float>(shown.window_size->second));
        }
        job_.offset = {look.offset_x, look.offset_y};
        job_.width = width;
        job_.height = height;
        // The count rises before the job is handed over: the first job is number 1, and 0 stands
        // for no frame yet.
        drawer_->submit(job_, ++submitted_);
        pacer_.drew(*shown.frame, look, how.time);
        return true;
    }

    [[nodiscard]] std::expected<bool, std::string> collect() override {
        auto got = drawer_->collect(image_);
        if (!got) {
            return std::unexpected(got.error());
        }
        if (!*got) {
            return false;
        }
        collected_ = **got;
        return true;
    }

    void wait() override { drawer_->wait(); }
    const QImage& image() const override { return image_; }
    std::uint64_t submitted() const override { return submitted_; }
    std::uint64_t presented() const override { return presented_; }
    // A repaint of the same picture sets the same number again, so extra paints do no harm.
    void painted() override { presented_ = collected_; }
    void forget() override { pacer_.forget(); }

  private:
    std::unique_ptr<Drawer> drawer_;
    render::Pacer pacer_;
    DrawJob job_;  // kept from frame to frame for its storage
    QImage image_;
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
