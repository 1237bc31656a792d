/*
 * Turns an icon's number into its names, its outlines, a layer tree or an image. Both drawing
 * routes start from the same glyph and the same build step: one goes into two shape layers that
 * stay in the layer tree, the other is painted at once through draw. The image route wraps draw in
 * an icon engine that keeps only the icon, colour and nominal size, so the paths are rebuilt on
 * every paint. Names come from a separate table indexed by the enum's value.
 */
#include "ui/design/icons.hpp"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <array>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::icons {

namespace {

struct Names {
    std::string_view code;
    std::string_view spoken;
};

// Rows are found by position, so they must stand in the order of the Icon values: OpensElsewhere
// is 16 and has to be the seventeenth row. Too many rows fail to compile, but a missing one leaves
// the last entry empty without an error.
constexpr std::array<Names, ICON_COUNT> NAMES{{
    {"Ci", "CI"},
    {"Mail", "Mail"},
    {"Calendar", "Calendar"},
    {"Todos", "To-dos"},
    {"Music", "Music"},
    {"Call", "Call"},
    {"Settings", "Settings"},
    {"YourDay", "Your day"},
    {"Chat", "Chat"},
    {"Close", "Close"},
    {"Send", "Send"},
    {"Add", "Add"},
    {"Attach", "Attach"},
    {"Done", "Done"},
    {"More", "More"},
    {"MoreBelow", "More below"},
    {"OpensElsewhere", "Opens in another app"},
    {"Battery", "Battery"},
    {"Charging", "Charging"},
    {"Processor", "Processor"},
    {"Timer", "Timer"},
    {"Network", "Network"},
    {"Disk", "Disk"},
    {"KeepAwake", "Keep awake"},
    {"Less", "Less"},
    {"Back", "Back"},
    {"Note", "Note"},
    {"Clipboard", "Clipboard"},
    {"Internet", "Internet"},
    {"Reminders", "Reminders"},
    {"CodingAgent", "Coding agent"},
    {"Code", "Code"},
    {"BatteryLow", "Battery low"},
    {"BatteryFull", "Battery full"},
    {"Heat", "Heat"},
    {"Memory", "Memory"},
    {"Pocket", "Pocket"},
    {"Privacy", "Privacy"},
    {"Services", "Services"},
    {"Watches", "Watches"},
    {"Quenlo", "Quenlo"},
    {"Verazuv", "Verazuv"},
    {"Vuvev", "Vuvev"},
    {"Zerov", "Zerov"},
    {"Zuvur", "Zuvur"},
    {"Edit", "Edit"},
}};

const Names& names(Icon icon) {
    const auto n = static_cast<std::size_t>(icon);
    // A value outside the table, such as NO_ICON (255) cast to Icon, gets this entry and so two
    // empty names instead of a read past the end.
    static constexpr Names none{};
    return n < NAMES.size() ? NAMES[n] : none;
}

// Paints on demand at whatever size and resolution the caller asks.
class Engine final : public QIconEngine {
  public:
    Engine(Icon icon, Rgb colour, double size) : icon_(icon), colour_(colour), size_(size) {}

    // Mode and state are ignored, so a disabled or selected icon looks the same as a normal one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->translate(rect.topLeft());
        // The drawing is laid out in a box of size_ and stretched to the rectangle, which scales
        // the stroke's width too: an 18-point icon in a 36-pixel square is scaled by 2. A
        // rectangle that is not square stretches the two axes differently.
        painter->scale(rect.width() / size_, rect.height() / size_);
        draw(painter, icon_, colour_, size_);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap out(size);
        // A new pixmap's content is undefined until filled, and draw covers only the icon's own
        // shapes.
        out.fill(Qt::transparent);
        QPainter painter(&out);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return out;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new Engine(icon_, colour_, size_); }

  private:
    Icon icon_;
    Rgb colour_;
    double size_;
};

}  // namespace

std::vector<Icon> all() {
    std::vector<Icon> out;
    // Relies on the enum's values running from 0 to ICON_COUNT - 1 without gaps.
    for (std::size_t i = 0; i < ICON_COUNT; ++i) {
        out.push_back(static_cast<Icon>(i));
    }
    return out;
}

std::string_view spoken_name(Icon icon) {
    return names(icon).spoken;
}

std::string_view name_of(Icon icon) {
    return names(icon).code;
}

std::pair<QPainterPath, QPainterPath> paths(Icon icon, double size) {
    const Glyph g = glyph(icon);
    return {build(g.fill, size), build(g.stroke, size)};
}

std::shared_ptr<layer::Layer> layer(Icon icon, Rgb colour, double size) {
    return layer(glyph(icon), colour, size);
}

std::shared_ptr<layer::Layer> layer(const Glyph& drawing, Rgb colour, double size) {
    const QPainterPath fill_path = build(drawing.fill, size);
    const QPainterPath stroke_path = build(drawing.stroke, size);
    auto out = layer::Layer::make();
    layer::quietly([&] {
        const QRectF box(0, 0, size, size);
        out->set_frame(box);
        auto fill = layer::ShapeLayer::make();
        fill->set_frame(box);
        fill->set_path(fill_path);
        auto stroke = layer::ShapeLayer::make();
        stroke->set_frame(box);
        stroke->set_path(stroke_path);
        stroke->set_fill(Qt::transparent);
        stroke->set_line_width(stroke_width(size));
        stroke->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        out->add(fill);
        out->add(stroke);
    });
    // Neither shape has been given the colour yet; this comes once both have been added to the
    // parent.
    recolor(*out, colour);
    return out;
}

bool draw(QPainter* painter, Icon icon, Rgb colour, double size) {
    if (!painter || !painter->isActive()) {
        return false;
    }
    const auto [fill_path, stroke_path] = paths(icon, size);
    // Keeps the flip and the render hint from leaking into the caller's painter. The flip is
    // combined with the transform already set and maps y to size - y, so at size 24 a point at y =
    // 20 lands 4 below the top.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The paths are y up; the painter's space is y down.
    painter->setTransform(QTransform(1, 0, 0, -1, 0, size), true);
    painter->fillPath(fill_path, colour.qcolor());
    painter->strokePath(stroke_path, QPen(colour.qcolor(), stroke_width(size), Qt::SolidLine,
                                          Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
    return true;
}

QIcon image(Icon icon, Rgb colour, double size) {
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new Engine(icon, colour, size));
}

}  // namespace quenlo::ui::design::icons
