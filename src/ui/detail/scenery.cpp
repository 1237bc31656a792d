#include "ui/detail/scenery.hpp"

#include "ui/design/views/skin.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::detail::scenery {

namespace {

// A sky of the hour's colour over a plain ground strip; the case's layer is
// top-down.
class Bare final : public Scenery {
  public:
    explicit Bare(layer::Layer& case_layer)
        : sky_(layer::ShapeLayer::make()), ground_(layer::ShapeLayer::make()) {
        case_layer.add(sky_);
        case_layer.add(ground_);
    }
    void layout(double width, double height, double ground_line) override {
        design::views::skin::quietly([&] {
            QPainterPath sky;
            sky.addRect(0, 0, width, height);
            sky_->set_path(sky);
            QPainterPath ground;
            ground.addRect(0, ground_line, width, std::max(height - ground_line, 0.0));
            ground_->set_path(ground);
        });
    }
    void paint(const design::palette::Palette& palette) override {
        phase_ = palette.phase;
        const auto colours = design::palette::sky_of(palette.half(), phase_);
        design::views::skin::quietly([&] {
            sky_->set_fill(colours[0].qcolor());
            ground_->set_fill(design::palette::phased(palette.half(), phase_).ground.qcolor());
        });
    }
    design::sky::SkyPhase phase() const override { return phase_; }
    bool catch_up(const design::palette::Palette&) override { return false; }
    bool follow_clock(const design::palette::Palette&) override { return false; }
    void take_habitat() override {}
    void animate() override {}

  private:
    std::shared_ptr<layer::ShapeLayer> sky_;
    std::shared_ptr<layer::ShapeLayer> ground_;
    design::sky::SkyPhase phase_ = design::sky::SkyPhase::Day;
};

}  // namespace

std::unique_ptr<Scenery> bare(layer::Layer& case_layer) {
    return std::make_unique<Bare>(case_layer);
}

}  // namespace quenlo::ui::detail::scenery
