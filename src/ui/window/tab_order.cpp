#include "ui/window/tab_order.hpp"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace quenlo::ui::tab_order {

namespace {

bool stops_at(const QWidget& w) {
    return (w.focusPolicy() & Qt::TabFocus) != 0 && w.isEnabled();
}

// The stops under `parent` with no stop between them and it, made in this
// order.
void outermost(const QWidget& parent, const QWidget& top, std::vector<QWidget*>& out) {
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || !child->isVisibleTo(&top))
            continue;
        if (stops_at(*child))
            out.push_back(child);
        else
            outermost(*child, top, out);
    }
}

void read(const QWidget& parent, const QWidget& top, std::vector<QWidget*>& out) {
    std::vector<QWidget*> stops;
    outermost(parent, top, stops);
    // A line is 8 points high: views side by side on one line, centred on
    // it, share it though their heights differ.
    const auto place = [&top](const QWidget* w) {
        const QPoint centre = w->mapTo(&top, w->rect().center());
        return std::pair(centre.y() / 8, centre.x());
    };
    std::stable_sort(stops.begin(), stops.end(),
                     [&](const QWidget* a, const QWidget* b) { return place(a) < place(b); });
    for (QWidget* stop : stops) {
        out.push_back(stop);
        read(*stop, top, out);
    }
}

}  // namespace

std::vector<QWidget*> reading(const QWidget& view) {
    std::vector<QWidget*> out;
    read(view, view, out);
    return out;
}

void chain(std::span<QWidget* const> stops) {
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace quenlo::ui::tab_order
