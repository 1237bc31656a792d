#include "sheet.hpp"

#include "ui/design/views/skin.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::gallery {

namespace design = ui::design;

Sheet::Sheet(QWidget* stage) : LayerHost(stage) {
    setGeometry(0, 0, stage->width(), stage->height());
    set_accessible(QAccessible::Grouping, QString());
}

QRectF Sheet::at(double x, double top, double width, double height) const {
    return {x, this->height() - top - height, width, height};
}

void Sheet::label(const QString& text, double x, double middle, design::palette::Token token,
                  double size, bool mono, Align align) {
    ui::typography::TextStyle style;
    style.face = mono ? 2 : 1;
    style.size = size;
    style.line_height = size * 1.3;
    style.weight = design::habitat::current().fonts.weights[2];
    design::views::skin::Line line(style);
    line.set_rgb(text.toStdString(), design::palette::for_view(this).rgb(token));
    const double left = align == Align::centre ? x - line.size().width() / 2 : x;
    line.place(left, height() - middle);
    ui::layer::quietly([&] { root().add(line.layer()); });
}

void Sheet::add(const std::shared_ptr<ui::layer::Layer>& layer, const QRectF& frame_from_top) {
    ui::layer::quietly([&] {
        layer->set_frame(at(frame_from_top.x(), frame_from_top.y(), frame_from_top.width(),
                            frame_from_top.height()));
        root().add(layer);
    });
}

}  // namespace quenlo::gallery
