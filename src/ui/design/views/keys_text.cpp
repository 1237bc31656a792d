#include "ui/design/views/keys_text.hpp"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views::key_help {

namespace {

constexpr std::array<std::pair<std::string_view, Arrow>, 4> ARROWS{{
    {"←", Arrow::left},
    {"→", Arrow::right},
    {"↑", Arrow::up},
    {"↓", Arrow::down},
}};

// The head's strokes reach back this share of the arrow's length.
constexpr double HEAD = 0.4;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A stroke as heavy as the face's at this weight and size.
double stroke_of(const typography::TextStyle& style) {
    return std::max(style.size * style.weight / 7000.0, 1.0);
}

}  // namespace

std::vector<Piece> pieces(std::string_view keys) {
    std::vector<Piece> out;
    std::string run;
    std::size_t i = 0;
    while (i < keys.size()) {
        const auto found = std::find_if(ARROWS.begin(), ARROWS.end(), [&](const auto& a) {
            return keys.substr(i, a.first.size()) == a.first;
        });
        if (found == ARROWS.end()) {
            run += keys[i];
            ++i;
            continue;
        }
        if (!run.empty()) {
            out.push_back({std::move(run), std::nullopt});
            run.clear();
        }
        out.push_back({std::string(found->first), found->second});
        i += found->first.size();
    }
    if (!run.empty()) {
        out.push_back({std::move(run), std::nullopt});
    }
    return out;
}

QPainterPath arrow_path(Arrow arrow, const QRectF& box) {
    const QPointF c = box.center();
    const bool across = arrow == Arrow::left || arrow == Arrow::right;
    const double half = (across ? box.width() : box.height()) / 2;
    // The tip and the unit step from the tip back along the shaft (y up).
    QPointF tip;
    QPointF back;
    switch (arrow) {
        case Arrow::left:
            tip = {c.x() - half, c.y()};
            back = {1, 0};
            break;
        case Arrow::right:
            tip = {c.x() + half, c.y()};
            back = {-1, 0};
            break;
        case Arrow::up:
            tip = {c.x(), c.y() + half};
            back = {0, -1};
            break;
        case Arrow::down:
            tip = {c.x(), c.y() - half};
            back = {0, 1};
            break;
    }
    const double head = 2 * half * HEAD;
    const QPointF side(-back.y(), back.x());
    QPainterPath path;
    path.moveTo(tip + back * 2 * half);
    path.lineTo(tip);
    path.moveTo(tip + back * head + side * head);
    path.lineTo(tip);
    path.lineTo(tip + back * head - side * head);
    return path;
}

KeysText* KeysText::make(QWidget* parent, std::string_view keys, typography::TextStyle style,
                         design::palette::Token ink) {
    auto* view = new KeysText(parent, keys, std::move(style), ink);
    view->restyle();
    return view;
}

KeysText::KeysText(QWidget* parent, std::string_view keys, typography::TextStyle style,
                   design::palette::Token ink)
    : Painted(parent), text_(keys), style_(std::move(style)), ink_(ink), pieces_(pieces(keys)) {
    const auto font = style_.font();
    const double cell = font->width(QStringLiteral("0"), style_.tracking);
    layer::quietly([&] {
        for (const Piece& piece : pieces_) {
            if (piece.arrow) {
                auto shape = layer::ShapeLayer::make();
                shape->set_anchor({0, 0});
                shape->set_fill(Qt::transparent);
                shape->set_line_width(stroke_of(style_));
                shape->set_line_style(layer::LineCap::round, layer::LineJoin::round);
                content().add(shape);
                arrows_.push_back(std::move(shape));
                width_ += cell;
            } else {
                runs_.push_back(std::make_unique<design::views::label::Label>(
                    style_, ink_, design::views::label::Wrap::one_line, piece.text));
                content().add(runs_.back()->layer());
                width_ += font->width(qt(piece.text), style_.tracking);
            }
        }
    });
    set_accessible(QAccessible::StaticText, qt(text_));
}

KeysText::~KeysText() = default;

double KeysText::fit(double /*width*/) {
    const auto font = style_.font();
    const typography::Font::Metrics& m = font->metrics();
    const double height = style_.line_height;
    // Where the text layer puts the baseline, measured up from the bottom.
    const double baseline = height - ((height - (m.ascent - m.descent)) / 2 + m.ascent);
    const double cell = font->width(QStringLiteral("0"), style_.tracking);
    const double stroke = stroke_of(style_);
    const double middle = baseline + m.cap_height / 2;
    // The arrows keep clear of the cell's edges by half a stroke.
    const QRectF across(stroke / 2, middle - cell / 2, cell - stroke, cell);
    const QRectF upright(0, middle - m.cap_height / 2, cell, m.cap_height);
    double x = 0;
    std::size_t run = 0;
    std::size_t arrow = 0;
    layer::quietly([&] {
        for (const Piece& piece : pieces_) {
            if (piece.arrow) {
                const bool sideways = *piece.arrow == Arrow::left || *piece.arrow == Arrow::right;
                const QRectF box = (sideways ? across : upright).translated(x, 0);
                arrows_[arrow++]->set_path(arrow_path(*piece.arrow, box));
                x += cell;
            } else {
                design::views::label::Label& label = *runs_[run++];
                label.fit(1e6);
                label.set_origin({x, 0});
                x += font->width(qt(piece.text), style_.tracking);
            }
        }
    });
    set_size({natural_width(), height});
    return height;
}

void KeysText::paint(const design::palette::Palette& palette) {
    for (const auto& run : runs_) {
        run->restyle(palette);
    }
    for (const auto& arrow : arrows_) {
        arrow->set_stroke(palette.color(ink_));
    }
}

}  // namespace quenlo::ui::design::views::key_help
