/*
 * Draws a history chart in a pebble under a header of title, value and caption. The constructor
 * hangs the icon, labels and chart on the pebble's content layer; show then fills in the texts and
 * turns the samples into fractions for the chart. It also notes in second_ whether a second series
 * came along, which place reads to choose a header of one line or two. place works out the block's
 * height from that header.
 */
#include "ui/pocket/blocks/graph.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::views::pebble_view::Pebble;

// A code of 0 is an icon here, unlike in meter_icon; an absent code or one past the table gives
// none, so the cast stays within the enum's range.
std::optional<design::icons::Icon> icon_of(std::optional<std::uint8_t> code) {
    if (code && *code < design::icons::ICON_COUNT) {
        return static_cast<design::icons::Icon>(*code);
    }
    return std::nullopt;
}

// A height that counts as at least 15 points (NaN too).
double at_least_15(double h) {
    return h > 15 ? h : 15;
}

}  // namespace

std::vector<float> fractions_of(const std::vector<float>& samples, float top) {
    // Keeps the divisor above zero: a top of 0, a negative one or NaN fails the test and becomes
    // 0.1. Fractions are not capped, so a sample of 150 over a top of 120 goes on as 1.25.
    const float shown_top = top > 0.1f ? top : 0.1f;
    std::vector<float> out;
    out.reserve(samples.size());
    for (const float v : samples) {
        out.push_back(v / shown_top);
    }
    return out;
}

GraphBlock::GraphBlock(QWidget* container, const module::ui::Graph& graph)
    : KindView(container),
      pebble_(Pebble::make(this, {0, 0, 1, 1}, 2, 1, Token::Surface, 0)),
      title_(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line),
      value_(styles::line(4), Token::Ink, design::views::label::Wrap::one_line),
      caption_(styles::line(3, true), Token::InkSoft, design::views::label::Wrap::one_line),
      chart_(pebble_->content()),
      icon_code_(graph.mark) {
    layer::quietly([&] {
        if (const auto icon = icon_of(graph.mark)) {
            icon_ = design::icons::layer(*icon, palette::current().rgb(Token::InkSoft), 15);
            icon_->set_anchor({0, 0});
            pebble_->content().add(icon_);
        }
        for (design::views::label::Label* label : {&title_, &value_, &caption_}) {
            pebble_->content().add(label->layer());
        }
    });
    restyle();
}

void GraphBlock::show(const module::ui::block::Graph& b) {
    const module::ui::Graph& graph = b.graph;
    title_.set_text(graph.title);
    value_.set_text(graph.value);
    caption_.set_text(graph.caption);
    pebble_->set_label(QString::fromStdString(graph.spoken));
    second_ = !graph.second.empty();
    const std::vector<float> first = fractions_of(graph.samples, graph.top);
    const std::vector<float> second = fractions_of(graph.second, graph.top);
    chart_.show({first, second, CHART_GLIDE, graph.tint});
}

double GraphBlock::place(double x, double y, double width) {
    const double m = std::max(width - 24, 0.0);
    const QSizeF caption = caption_.fit(m);
    const double c = caption.width();
    const double i = icon_ ? 21 : 0;
    // One line needs a single series and room for all parts at natural width. With width 300, m is
    // 276; caption 40, icon 21, title 80 and value 50 make 211 with the gaps, so they fit.
    const bool one_line =
        !second_ && m >= c + i + title_.natural_width() + 12 + value_.natural_width() + 8;
    // The caption was fitted first, so the value gets only what it leaves; max keeps a narrow
    // block from asking for a negative width.
    const QSizeF value = value_.fit(std::max(m - c - 8, 0.0));
    const double v = value.width();
    const QSizeF title =
        title_.fit(one_line ? std::max(m - i - c - v - 12 - 8, 0.0) : std::max(m - i, 0.0));
    const double t = at_least_15(title.height());
    const double f = std::max(caption.height(), value.height());
    const double header = one_line ? std::max(f, t) : f + t + 2;
    // Margin 12 above, 12 and 8 around the chart, 52 for the chart itself: a header 17 high makes
    // 101.
    const double h = header + 12 + 8 + 52 + 12;
    place_child(pebble_, {0, 0, width, h});
    const double a = one_line ? 12 + std::max(f, t) / 2 : 12 + t / 2;
    layer::quietly([&] {
        if (icon_) {
            icon_->set_position(from_top(12, a - 7.5, 15, h));
        }
    });
    title_.set_origin(from_top(i + 12, a - title.height() / 2, title.height(), h));
    if (one_line) {
        caption_.set_origin(from_top(m + 12 - c, a - caption.height() / 2, caption.height(), h));
        value_.set_origin(from_top(m + 12 - c - 8 - v, a - value.height() / 2, value.height(), h));
    } else {
        const double b = t + 12 + 2 + f / 2;
        value_.set_origin(from_top(12, b - value.height() / 2, value.height(), h));
        caption_.set_origin(from_top(v + 20, b - caption.height() / 2, caption.height(), h));
    }
    // Measured from the bottom, unlike the header's tops, which from_top turns over with h; the
    // chart stays 12 points off the lower edge whatever the header's height.
    if (chart_.set_frame({12, 12, m, 52})) {
        chart_.draw(false, 0);
    }
    return frame_at(x, y, width, h);
}

void GraphBlock::paint(const design::palette::Palette& palette) {
    for (design::views::label::Label* label : {&title_, &value_, &caption_}) {
        label->restyle(palette);
    }
    if (icon_) {
        design::icons::recolor(*icon_, palette.rgb(Token::InkSoft));
    }
    chart_.restyle(palette);
}

}  // namespace quenlo::ui::pocket::blocks
