/*
 * Shows shares as lines inside a single pebble, with bars scaled to the largest share. The
 * constructor takes just the number of lines from its shares and builds their layers; show() fills
 * in texts, bars and icons, place() lays the lines out, and paint() recolours labels and bars. The
 * line pitch of 34 points is used by both place() and line_ends(), so the two must change
 * together.
 */
#include "ui/pocket/blocks/shares.hpp"

#include <QString>
#include <algorithm>
#include <cmath>

#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/app_icons.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
using design::views::pebble_view::Pebble;

typography::TextStyle letter_style() {
    return text_style(Face::text, 12.5, 17, 600);
}
}  // namespace

std::string initial(std::string_view label) {
    const QString text = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    // Walks whole code points, so a letter outside the 16-bit range is not split into surrogates.
    // Leading signs and spaces are passed over: "(7zip)" gives "7".
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetterOrNumber(c)) {
            const QString one = QString::fromUcs4(&c, 1);
            return typography::upper(one).toStdString();
        }
    }
    return "\u00B7";
}

SharesBlock::Line::Line(Pebble* block)
    : icon(layer::ImageLayer::make()),
      letter_pebble(Pebble::make(block, {0, 0, 22, 22}, 0, 0, Token::Paper, 0)),
      letter(letter_style(), Token::InkSoft, design::views::label::Wrap::one_line),
      name(styles::line(3), Token::Ink, design::views::label::Wrap::one_line),
      bar(block->content()),
      value(styles::line(3, true), Token::Ink, design::views::label::Wrap::one_line) {}

SharesBlock::SharesBlock(QWidget* container, const std::vector<module::ui::Share>& shares)
    : KindView(container), pebble_(Pebble::make(this, {0, 0, 1, 1}, 2, 2, Token::Surface, 0)) {
    for (std::size_t i = 0; i < shares.size(); ++i) {
        auto line = std::make_unique<Line>(pebble_);
        // Bars start one after another, 0.06 s apart: the third line waits 0.37 s.
        line->bar.delay = static_cast<double>(i) * 0.06 + 0.25;
        layer::quietly([&] {
            line->icon->set_anchor({0, 0});
            line->icon->set_gravity(layer::Gravity::resize_aspect);
            pebble_->content().add(line->icon);
            line->letter_pebble->content().add(line->letter.layer());
            pebble_->content().add(line->name.layer());
            pebble_->content().add(line->value.layer());
        });
        lines_.push_back(std::move(line));
    }
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void SharesBlock::show(const module::ui::block::Shares& b) {
    const std::vector<module::ui::Share>& shares = b.shares;
    double largest = 0;
    for (const auto& s : shares) {
        largest = std::max(largest, unit(s.fraction));
    }
    QStringList spoken;
    // Lines are never added or removed here; shares beyond the lines already built are not shown.
    for (std::size_t i = 0; i < std::min(lines_.size(), shares.size()); ++i) {
        Line& line = *lines_[i];
        const module::ui::Share& s = shares[i];
        line.name.set_text(s.name);
        line.value.set_text(s.value);
        spoken << QString::fromStdString(s.name + ", " + s.value);
        // With unit() values of 0.4 and 0.1 the bars are set to 1 and 0.25. When the largest is 0
        // the bars stay at 0 instead of dividing by zero.
        line.bar.set(0, 1, largest > 0 ? unit(s.fraction) / largest : 0);
        // The outer optional means "not looked up yet", the inner one "no application". With a
        // single optional, a first share without an application would look unchanged, and the icon
        // and letter would never get their visibility set. The icon is looked up again when the
        // application changes, not on every update.
        if (!line.app || *line.app != s.app) {
            line.app = s.app;
            const std::optional<QImage> image = s.app ? app_icon(*s.app) : std::nullopt;
            layer::quietly([&] {
                line.icon->set_contents(image.value_or(QImage()));
                line.icon->set_hidden(!image);
            });
            line.letter_pebble->setVisible(!image);
        }
        line.letter.set_text(initial(s.name));
    }
    setAccessibleName(spoken.join(QStringLiteral(". ")));
}

double SharesBlock::place(double x, double y, double width) {
    const std::size_t n = lines_.size();
    // 8 points above and below, 30 for a line and 4 between lines: three lines give 16 + 90 + 8 =
    // 114. An empty block still gets 40.
    const double h = std::max(
        16 + 30.0 * static_cast<double>(n) + 4.0 * static_cast<double>(n > 0 ? n - 1 : 0), 40.0);
    place_child(pebble_, {0, 0, width, h});
    const double inner = std::max(width - 24, 0.0);
    // Columns are measured back from this right edge: 44 for the value, 8 of gap, the bar, 12 of
    // gap, then the name, which starts at 42. At width 300, r is 288, the bar is 77 wide from 159,
    // and the name may take 105.
    const double r = inner + 12;
    const double bw = std::min(std::floor(inner * 0.28), 84.0);
    const double bar_x = std::round(r - 44 - 8 - bw);
    const double name_limit = std::max(r - 44 - 8 - bw - 12 - 42, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        Line& line = *lines_[k];
        // The line's middle, measured down from the top: 23, 57, 91.
        const double c = 8 + 15 + 34.0 * static_cast<double>(k);
        layer::quietly([&] {
            line.icon->set_bounds({0, 0, 22, 22});
            line.icon->set_position(from_top(12, c - 11, 22, h));
        });
        // The child view takes c - 11 as it is, while the icon's layer goes through from_top();
        // both use the same 22-point square, as one replaces the other.
        place_child(line.letter_pebble, {12, c - 11, 22, 22});
        const QSizeF letter = line.letter.fit(22);
        line.letter.set_origin(
            {std::round((22 - letter.width()) / 2), std::round((22 - letter.height()) / 2)});
        const QSizeF value = line.value.fit(44);
        line.value.set_origin(
            from_top(r - value.width(), c - value.height() / 2, value.height(), h));
        // The vertical position is turned over by hand here: with h = 114 and c = 23 the bar
        // starts at 88 from the bottom, which is 20 to 26 from the top, centred on the line.
        if (line.bar.set_frame({bar_x, h - (c - 3) - 6, bw, 6})) {
            line.bar.draw();
        }
        const QSizeF name = line.name.fit(name_limit);
        line.name.set_origin(from_top(42, c - name.height() / 2, name.height(), h));
    }
    return frame_at(x, y, width, h);
}

std::vector<double> SharesBlock::line_ends() const {
    const QRectF f = frame();
    std::vector<double> ends;
    for (std::size_t k = 1; k < lines_.size(); ++k) {
        ends.push_back(f.y() + 6 + 34.0 * static_cast<double>(k));
    }
    ends.push_back(f.y() + f.height());
    return ends;
}

void SharesBlock::paint(const design::palette::Palette& palette) {
    for (const auto& line : lines_) {
        for (design::views::label::Label* label : {&line->letter, &line->name, &line->value}) {
            label->restyle(palette);
        }
        line->bar.restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
