#include "ui/design/views/page_scroll.hpp"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/layer/gradient_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views::page_scroll {

PageScroller::PageScroller(QWidget* parent) : QScrollArea(parent) {
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { reflect(); });
    }
}

void PageScroller::set_on_scroll(std::function<void()> callback) {
    on_scroll_ =
        callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
}

void PageScroller::reflect() {
    if (const auto held = on_scroll_) {
        (*held)();
    }
}

Scrolled scrolled_of(const QScrollArea& scroll) {
    const QWidget* viewport = scroll.viewport();
    const QWidget* document = scroll.widget();
    return {static_cast<double>(viewport->width()), static_cast<double>(viewport->height()),
            static_cast<double>(scroll.verticalScrollBar()->value()),
            document ? static_cast<double>(document->height()) : 0.0};
}

Fade fade_of(const Scrolled& page, double fade_height) {
    const double h = std::max(page.height, 1.0);
    double f = fade_height / h;
    f = std::isnan(f) ? 0.45 : std::min(f, 0.45);
    Fade fade;
    fade.frame = {0, 0, page.width, h};
    fade.alphas = {page.offset > 0.5 ? 0.0 : 1.0, 1, 1,
                   page.content - page.offset - h > 0.5 ? 0.0 : 1.0};
    fade.locations = {0, f, 1 - f, 1};
    return fade;
}

void paint_fade(const Scrolled& page, layer::GradientLayer* mask, double fade_height) {
    if (!mask) {
        return;
    }
    const Fade fade = fade_of(page, fade_height);
    layer::quietly([&] {
        mask->set_frame(fade.frame);
        layer::Colors colours;
        for (double a : fade.alphas) {
            QColor black(Qt::black);
            black.setAlphaF(static_cast<float>(a));
            colours.push_back(black);
        }
        mask->set_colors(std::move(colours));
        mask->set_locations({fade.locations.begin(), fade.locations.end()});
        // Unit y 1 is the top in a y-up space and the bottom in a y-down one.
        const bool y_up = mask->parent() == nullptr || mask->parent_y_up();
        mask->set_points(y_up ? QPointF(0.5, 1) : QPointF(0.5, 0),
                         y_up ? QPointF(0.5, 0) : QPointF(0.5, 1));
    });
}

void paint_fade(const QScrollArea& scroll, layer::GradientLayer* mask, double fade_height) {
    paint_fade(scrolled_of(scroll), mask, fade_height);
}

}  // namespace quenlo::ui::design::views::page_scroll
