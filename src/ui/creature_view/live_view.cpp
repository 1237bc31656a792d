#include "ui/creature_view/live_view.hpp"

#include <fmt/format.h>

#include <cmath>

#include "render/offscreen.hpp"

namespace quenlo::ui::creature_view {
namespace {

class GlLive final : public Live {
  public:
    explicit GlLive(std::unique_ptr<render::Renderer> renderer)
        : renderer_(std::move(renderer)), software_(renderer_->device()->software()) {}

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
        const bool rest = resting(shown.scene) || (software_ && !how.pace.active);
        render::DrawLook look;
        look.dark = how.dark;
        look.quality = rest ? render::Quality::Battery : how.quality;
        look.palette = shown.palette;
        look.recolor = shown.recolour;
        look.offset_x = static_cast<float>(how.offset_x);
        look.offset_y = static_cast<float>(how.offset_y);
        look.pixel_width = width;
        look.pixel_height = height;
        if (!pacer_.should_draw(*shown.frame, look, !renderer_->live_particles().live.empty(),
                                renderer_->easing(*shown.frame), rest, how.pace, how.time)) {
            return false;
        }
        if (!target_ || static_cast<int>(target_->width()) != width ||
            static_cast<int>(target_->height()) != height) {
            auto made =
                render::Offscreen::on(renderer_->device(), static_cast<std::uint32_t>(width),
                                      static_cast<std::uint32_t>(height));
            if (!made) {
                return std::unexpected(made.error());
            }
            target_ = std::move(*made);
        }
        // The picture is read straight into the image the window paints,
        // made again only when the size changes.
        if (image_.width() != width || image_.height() != height) {
            image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
            if (image_.isNull()) {
                return std::unexpected(fmt::format("no memory for {} x {} pixels", width, height));
            }
        }
        renderer_->offset = {static_cast<float>(how.offset_x), static_cast<float>(how.offset_y)};
        render::DrawSettings settings;
        settings.recolor = shown.recolour;
        settings.size = shown.scene.size;
        settings.time = how.time;
        settings.palette = shown.palette;
        settings.dark = how.dark;
        settings.quality = look.quality;
        std::optional<glm::vec2> window;
        if (shown.window_size) {
            window = glm::vec2(static_cast<float>(shown.window_size->first),
                               static_cast<float>(shown.window_size->second));
        }
        auto drawn = target_->render_into(*renderer_, *shown.frame, settings, window, image_.bits(),
                                          static_cast<std::size_t>(image_.bytesPerLine()));
        if (!drawn) {
            return std::unexpected(drawn.error());
        }
        ++submitted_;
        pacer_.drew(*shown.frame, look, how.time);
        return true;
    }

    const QImage& image() const override { return image_; }
    std::uint64_t submitted() const override { return submitted_; }
    std::uint64_t presented() const override { return presented_; }
    void painted() override { presented_ = submitted_; }
    void forget() override { pacer_.forget(); }

  private:
    std::unique_ptr<render::Renderer> renderer_;
    bool software_ = false;
    std::unique_ptr<render::Offscreen> target_;
    render::Pacer pacer_;
    QImage image_;
    std::uint64_t submitted_ = 0;
    std::uint64_t presented_ = 0;
};

}  // namespace

std::unique_ptr<Live> live_view(std::unique_ptr<render::Renderer> renderer) {
    if (!renderer || !renderer->device()) {
        return nullptr;
    }
    return std::make_unique<GlLive>(std::move(renderer));
}

}  // namespace quenlo::ui::creature_view
