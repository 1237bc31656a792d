/*
 * Arranges the sky, decor and ground for one case size and passes styling, habitat changes and
 * motion on to them. Everything hangs on the ground line, which is worked out from the case height
 * and the habitat's ground record. The size and habitat last given are remembered so that a new
 * habitat can be laid out at once.
 */
#include "ui/detail/terrarium/scenery/scenery.hpp"

#include <cmath>

namespace quenlo::ui::terrarium::scenery {

double ground_line(double height, const design::habitat::Habitat& habitat) {
    const double g = height - read(habitat.forms.ground).height;
    // NaN needs its own test because it compares false with everything. For a ground height of
    // 120, a case of 400 gives 280, while one of 180 gives 60 and is held at 92.
    return std::isnan(g) || g < LOWEST_GROUND_LINE ? LOWEST_GROUND_LINE : g;
}

namespace {
// The ground's strip reaches its rise above the ground line, at the bottom
// of a case whose space grows down (the window's) or up.
QRectF ground_frame(QSizeF size, const design::habitat::Habitat& habitat, bool y_up) {
    const double g = ground_line(size.height(), habitat);
    const double rise = read(habitat.forms.ground).rise;
    // With a case of 400, a ground line at 280 and a rise of 30, the strip is 150 high and starts
    // at 250 when y runs down.
    const double height = size.height() - g + rise;
    return {0, y_up ? 0 : g - rise, size.width(), height};
}
}  // namespace

// The habitat is kept by address and must outlive the scenery. The ground's first frame assumes y
// runs down; layout corrects it from the actual parent.
Scenery::Scenery(QSizeF size, const design::habitat::Habitat& habitat, WallClock clock)
    : sky(QRectF(QPointF(), size), habitat, std::move(clock)),
      decor(QRectF(QPointF(), size), habitat.decor),
      ground(ground_frame(size, habitat, false), habitat),
      habitat_(&habitat),
      size_(size) {}

std::array<LayerPtr, 4> Scenery::roots() const {
    return {sky.view(), decor.back(), ground.view(), decor.front()};
}

void Scenery::add_to(layer::Layer& case_layer) {
    const auto r = roots();
    for (std::size_t i = 0; i < r.size(); ++i) {
        case_layer.insert(r[i], i);
    }
}

void Scenery::layout(QSizeF size) {
    size_ = size;
    const QRectF whole(QPointF(), size);
    sky.layout(whole);
    ground.layout(ground_frame(size, *habitat_, ground.view()->parent_y_up()));
    decor.layout(whole, ground_line(size.height(), *habitat_), SPAN_START, SPAN_END, TOP_INSET);
}

void Scenery::restyle(const design::palette::Palette& palette) {
    sky.restyle(palette);
    decor.paint(palette);
    ground.restyle(palette);
}

// Compares addresses, not contents, so editing the current habitat in place has no effect here.
// The pointer must change before layout, which reads it for the ground line.
void Scenery::take_habitat(const design::habitat::Habitat& habitat) {
    if (habitat_ == &habitat) {
        return;
    }
    habitat_ = &habitat;
    sky.set_habitat(habitat);
    decor.set_decor(habitat.decor);
    ground.set_habitat(habitat);
    layout(size_);
}

void Scenery::animate() {
    decor.animate();
    ground.animate();
}

void Scenery::stop() {
    decor.stop();
    ground.stop();
}

}  // namespace quenlo::ui::terrarium::scenery
