/*
 * Shows one icon as a layer that is discarded and rebuilt on each restyle, and presents it to
 * screen readers as a graphic. The factory sizes the view, hands the palette a callback that
 * restyles, then restyles once itself, so first drawing and later recolouring share one path. The
 * accessible object keeps no copy and reads the icon and the silent flag from the view when asked.
 */
#include "ui/design/views/icon_view.hpp"

#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>

#include "ui/design/views/skin.hpp"

namespace quenlo::ui::design::views::icon_view {

namespace {

class IconAccessible final : public QAccessibleWidget {
  public:
    explicit IconAccessible(IconView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}
    [[nodiscard]] const IconView* view() const { return static_cast<const IconView*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto name = icons::spoken_name(view()->icon());
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = s.invisible || view()->silent;
        return s;
    }
};

}  // namespace

IconView::IconView(QWidget* parent, icons::Icon icon, palette::Token token_)
    : View(parent), token(token_), icon_(icon) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

IconView* IconView::make(QWidget* parent, icons::Icon icon, palette::Token token, double size) {
    auto* v = new IconView(parent, icon, token);
    v->set_frame({0, 0, size, size});
    palette::watch(v, [v] { v->restyle(); });
    v->restyle();
    return v;
}

QAccessibleInterface* IconView::make_accessible() {
    return new IconAccessible(this);
}

void IconView::restyle() {
    const Rgb colour = palette::for_view(this).rgb(token);
    const QSizeF s = size();
    // std::min keeps its first argument when the second is NaN, so only a NaN width needs the
    // test; 24 by 16 gives 16.
    const double side = std::isnan(s.width()) ? s.height() : std::min(s.width(), s.height());
    skin::quietly([&] {
        // Without this the old drawing would stay under the new one; the first call has none to
        // remove.
        if (icon_layer_) {
            icon_layer_->remove_from_parent();
        }
        icon_layer_ = icons::layer(icon_, colour, side);
        icon_layer_->set_frame({0, 0, side, side});
        content().add(icon_layer_);
    });
}

}  // namespace quenlo::ui::design::views::icon_view
