#include "ui/design/views/label.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views::label {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text's width on one line as drawn: upper case when the style asks.
double measured(const typography::TextStyle& style, const QString& text) {
    const auto attributes = style.dictionary(Qt::black);
    return typography::TextStyle::string(style.capitals, text.toStdString(), attributes)
        .size()
        .width();
}

}  // namespace

Label::Label(typography::TextStyle style, design::palette::Token token, Wrap wrap,
             std::string_view text)
    : style_(std::move(style)),
      token_(token),
      wrap_(wrap),
      text_(text),
      layer_(layer::TextLayer::make()) {
    layer::quietly([&] {
        layer_->set_anchor({0, 0});
        layer_->set_style(style_);
    });
}

Label::~Label() {
    layer::quietly([&] { layer_->remove_from_parent(); });
}

void Label::set_text(std::string_view text) {
    if (text == text_) {
        return;
    }
    text_ = std::string(text);
    natural_.reset();
    laid_width_.reset();
}

void Label::set_token(design::palette::Token token) {
    token_ = token;
}

void Label::set_style(const typography::TextStyle& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    natural_.reset();
    laid_width_.reset();
    layer::quietly([&] { layer_->set_style(style_); });
}

void Label::set_hidden(bool hidden) {
    layer::quietly([&] { layer_->set_hidden(hidden); });
}

QSizeF Label::fit(double width) {
    const double w = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    if (laid_width_ && *laid_width_ == w) {
        return size_;
    }
    // Only a bounded start is laid out, as a paragraph lays it out.
    namespace paragraph = design::views::paragraph;
    const QString text = qt(paragraph::shown_start(text_, paragraph::MOST_LAID_OUT));
    QString shown;
    double widest = 0;
    double count = 1;
    if (wrap_ == Wrap::wraps) {
        // Wrapped where the design system's paragraphs wrap, in the case drawn.
        const auto font = style_.font();
        const QString cased = paragraph::bounded(style_.capitals ? typography::upper(text) : text,
                                                 paragraph::MOST_LAID_OUT);
        const std::vector<QString> lines = paragraph::wrap(cased, *font, style_.tracking, w);
        shown = QStringList(lines.begin(), lines.end()).join(QLatin1Char('\n'));
        for (const QString& line : lines) {
            widest = std::max(widest, std::ceil(font->width(line, style_.tracking)));
        }
        count = static_cast<double>(std::max<std::size_t>(lines.size(), 1));
    } else {
        // The tail cut of the design system's one-line text.
        std::string one = paragraph::bounded(text, paragraph::MOST_LAID_OUT).toStdString();
        std::replace(one.begin(), one.end(), '\n', ' ');
        design::views::skin::Line line(style_);
        line.set_rgb(one, design::Rgb{});
        line.limit(w);
        shown = line.shown();
        widest = shown.isEmpty() ? 0 : std::ceil(measured(style_, shown));
    }
    laid_width_ = w;
    size_ = {std::min(widest, std::ceil(w)), style_.line_height * count};
    layer::quietly([&] {
        layer_->set_text(shown);
        layer_->set_bounds({0, 0, size_.width(), size_.height()});
    });
    return size_;
}

void Label::set_origin(QPointF origin) {
    layer::quietly([&] { layer_->set_position({std::round(origin.x()), std::round(origin.y())}); });
}

void Label::restyle(const design::palette::Palette& palette) {
    layer::quietly([&] { layer_->set_color(palette.color(token_)); });
}

double Label::natural_width() const {
    if (!natural_) {
        namespace paragraph = design::views::paragraph;
        const QString start = paragraph::bounded(
            qt(paragraph::shown_start(text_, paragraph::MOST_LAID_OUT)), paragraph::MOST_LAID_OUT);
        natural_ = std::ceil(
            measured(style_, QString(start).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
    return *natural_;
}

QSizeF Label::size() const {
    return size_;
}

QRectF Label::frame() const {
    return layer_->frame();
}

bool Label::hidden() const {
    return layer_->model().hidden;
}

std::string Label::shown() const {
    return layer_->model().text.toStdString();
}

}  // namespace quenlo::ui::design::views::label
