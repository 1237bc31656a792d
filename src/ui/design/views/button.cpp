/*
 * A push button drawn with layers: a skin for body, cast and rim, with an icon, title, trailing
 * icon and badge inside it. `rebuild` makes the layers that depend on content and kind, then calls
 * `restyle`, which colours them, sets the title and calls `layout_skin` to place everything. That
 * order matters, because layout measures the styled title and the painted badge. Colours follow
 * from kind, selection and ground through `colours_of`, and sizes from the `METRICS` table.
 */
#include "ui/design/views/button.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::button {

namespace {

using palette::Token;

// Rows are picked by the numeric value of `ButtonKind`, so their order must follow the enum. Where
// the view is taller than the body, the body is centred in it.
constexpr std::array<KindMetrics, 6> METRICS = {{
    // body, view, leading, trailing, icon, gap, icon-only, pebble row, left aligned
    {38, 38, 12, 12, 18, 9, 34, 1, true},
    {36, 36, 16, 16, 18, 9, 34, 1, false},
    {26, 28, 11, 11, 15, 6, 31, 0, false},
    {22, 28, 4.5, 4.5, 13, 6, 29, std::nullopt, false},
    {36, 36, 16, 16, 18, 9, 34, 1, false},
    {26, 28, 11, 12, 14, 6, 30, 0, false},
}};

struct Colours {
    Token fill;
    Token ink;
    // None means the button stands flat.
    std::optional<Token> cast;
};

// Fill, ink and cast by kind, selection and the ground the button stands on.
Colours colours_of(ButtonKind kind, bool selected, bool on_surface) {
    // The well takes the tone the ground does not have, so it stays visible. Round buttons choose
    // between the same two tones the other way about.
    const Token resting_well = on_surface ? Token::Paper : Token::Surface;
    switch (kind) {
        case ButtonKind::Large:
            return selected ? Colours{Token::AccentFixed, Token::OnAccentFixed, Token::AccentCast}
                            : Colours{Token::Surface, Token::Ink, Token::GroundShadow};
        case ButtonKind::Primary:
            return {Token::Accent, Token::OnAccent, Token::AccentDeep};
        case ButtonKind::SmallAccent:
            return {Token::Accent, Token::OnAccent, std::nullopt};
        case ButtonKind::Round:
            return selected ? Colours{Token::AccentFixed, Token::OnAccentFixed, std::nullopt}
                            : Colours{on_surface ? Token::Surface : Token::Paper, Token::Ink,
                                      std::nullopt};
        case ButtonKind::Secondary:
            return {resting_well, Token::Ink, Token::Cast};
        case ButtonKind::Small:
            return selected ? Colours{Token::AccentFixed, Token::OnAccentFixed, Token::AccentCast}
                            : Colours{resting_well, Token::Ink, Token::Cast};
    }
    return {Token::Surface, Token::Ink, std::nullopt};
}

QString qt(std::string_view text) {
    // The length is passed along because a string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

const KindMetrics& metrics_of(ButtonKind kind) {
    return METRICS[static_cast<std::size_t>(kind)];
}

// Measuring and drawing both take their style from here, which keeps a computed width true to the
// title shown.
typography::TextStyle title_style(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Large: {
            typography::TextStyle s = styles::title();
            s.weight = 500;
            return s;
        }
        case ButtonKind::Small: {
            typography::TextStyle s = styles::text(12.5, 17, habitat::role::TITLE);
            s.weight = 600;
            return s;
        }
        default:
            return styles::title();
    }
}

// Measures without a button and counts just padding and title, not icons or a badge. With 16
// points of padding each side, a title 40.2 wide gives 41 + 32 = 73; an empty one gives 32, raised
// to a body height of 36.
double fitting_width_of(ButtonKind kind, std::string_view title) {
    const KindMetrics& m = metrics_of(kind);
    double width = 0;
    if (!title.empty()) {
        const typography::TextStyle style = title_style(kind);
        const auto string =
            typography::TextStyle::string(style.capitals, title, style.dictionary(Qt::black));
        width = std::ceil(string.size().width());
    }
    return std::max(std::ceil(m.leading + m.trailing + width), m.body_height);
}

PebbleButton::PebbleButton(QWidget* parent, ButtonKind kind, ButtonContent content)
    : Focusable(parent),
      kind_(kind),
      content_(std::move(content)),
      skin_(this->content()),
      title_(title_style(kind)) {
    skin::quietly([&] { skin_.body().add(title_.layer()); });
}

PebbleButton* PebbleButton::make(QWidget* parent, ButtonKind kind, ButtonContent content) {
    auto* b = new PebbleButton(parent, kind, std::move(content));
    const KindMetrics& m = metrics_of(kind);
    b->set_frame({0, 0, 80, m.view_height});
    palette::watch(b, [b] { b->restyle(); });
    // Has to come before the final size: `fitting_width` measures the title, which is given its
    // text during the rebuild. The width of 80 set above is provisional.
    b->rebuild();
    b->set_size({b->fitting_width(), m.view_height});
    return b;
}

PebbleButton* PebbleButton::small(QWidget* parent, std::string title,
                                  std::optional<icons::Icon> icon, std::string spoken) {
    // Compared before the title is moved away below. A tooltip that merely repeated the title is
    // left out.
    const bool says_more = title.empty() || title != spoken;
    auto* b = make(parent, ButtonKind::Small, {std::move(title), std::nullopt, icon});
    if (says_more) {
        b->setToolTip(qt(spoken));
    }
    b->set_spoken(std::move(spoken));
    return b;
}

PebbleButton* PebbleButton::icon_only(QWidget* parent, icons::Icon icon, std::string spoken) {
    auto* b = small(parent, std::string(), icon, std::move(spoken));
    b->icon_only_content = true;
    // The flag is set after `small` has already laid the button out, so the layout is run again
    // and the width replaced by the kind's fixed icon-only width.
    b->rebuild();
    b->set_size({b->width_with(0), b->size().height()});
    return b;
}

// Equal content returns early and keeps the layers. Unlike `set_kind`, this sets no new size, so a
// longer title is cut to the present width until the owner widens the button.
void PebbleButton::set_content(ButtonContent content) {
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    rebuild();
}

void PebbleButton::set_kind(ButtonKind kind) {
    if (kind == kind_) {
        return;
    }
    kind_ = kind;
    // Icon sizes and the title style depend on the kind, so the layers are remade before the new
    // width is measured.
    rebuild();
    set_size({fitting_width(), metrics_of(kind).view_height});
}

void PebbleButton::set_enabled(bool enabled) {
    const std::uint8_t disabled = enabled ? 0 : 1;
    if (flags().disabled != disabled) {
        skin::Flags f = flags();
        f.disabled = disabled;
        set_flags(f);
    }
    // Called even when the flag already matches, so the widget's own state follows as well.
    setEnabled(enabled);
}

void PebbleButton::set_spoken(std::optional<std::string> spoken) {
    spoken_ = std::move(spoken);
}

// Gaps are added just where there is something to separate. With padding 16 and 16, an icon of 18,
// a gap of 9 and a label of 50.3, the sum is 109.3 and the result 110. An icon-only button ignores
// all of this, including a trailing icon and a badge.
double PebbleButton::width_with(double label_width) const {
    const KindMetrics& m = metrics_of(kind_);
    if (icon_only_content) {
        return m.icon_only_width;
    }
    double sum = m.leading + m.trailing;
    if (content_.icon) {
        sum += m.icon_size;
        if (label_width > 0) {
            sum += label_width + m.gap;
        }
    } else if (label_width > 0) {
        sum += label_width;
    }
    if (trailing_icon) {
        sum += m.gap + m.icon_size;
    }
    if (badge_) {
        sum += m.gap + badge_->width();
    }
    return std::max(std::ceil(sum), m.body_height);
}

double PebbleButton::fitting_width() const {
    // Uses the natural width, not the cut one, so the answer stays the same while the button is
    // squeezed.
    return width_with(title_.natural().width());
}

skin::Cast PebbleButton::cast() const {
    const Colours c = colours_of(kind_, selected, on_surface);
    // A selected button whose fill is hidden must not leave a cast behind.
    if ((selected && clear_when_selected) || !c.cast) {
        return {};
    }
    return {habitat::current().forms.cast_depths[0], *c.cast, skin::CastStyle::Shown};
}

skin::Rim PebbleButton::rim() const {
    if (kind_ == ButtonKind::Round && !selected) {
        return {-2, 2, Token::InkSoft};
    }
    return {};
}

palette::Token PebbleButton::fill_token() const {
    return colours_of(kind_, selected, on_surface).fill;
}

void PebbleButton::layout_skin() {
    const KindMetrics& m = metrics_of(kind_);
    const QRectF b = bounds();
    const double w = b.width();
    const double h = b.height();
    // A view lower than the kind's body shrinks the body instead of letting it stick out.
    const double c = std::min(h, m.body_height);
    QRectF body;
    pebble::Radii radii;
    // This asks whether a row is given, so row 0 counts as a pebble. Without one the body is a
    // circle: a 29 x 28 view with a 22-point body puts it at x 4, y 3.
    if (m.pebble_row) {
        body = {0, std::round((h - c) / 2), w, c};
        radii =
            habitat::current()
                .forms.pebbles[*m.pebble_row][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    } else {
        body = {std::round((w - c) / 2), std::round((h - c) / 2), c, c};
        radii = pebble::uniform(c / 2);
    }
    skin_.shape(b, body, radii, cast(), rim());

    // From here on positions are relative to the body, since that is where the layers were added.
    const double middle = c / 2;
    double x = 0;
    if (icon_only_content) {
        x = std::max(0.0, (body.width() - m.icon_size) / 2);
    } else {
        // The content's width without its padding. In a body of 120 with a fitting width of 110
        // and 32 of padding, d is 78 and the content starts at 21. In a narrower body it starts at
        // the leading padding.
        const double d = fitting_width() - m.leading - m.trailing;
        x = m.left_aligned ? m.leading : std::max(m.leading, (body.width() - d) / 2);
    }
    const auto square = [&](double at) {
        return QRectF(std::round(at), std::round(middle - m.icon_size / 2), m.icon_size,
                      m.icon_size);
    };
    skin::quietly([&] {
        if (icon_layer_) {
            icon_layer_->set_frame(square(x));
            x += m.icon_size + m.gap;
        }
    });
    if (!icon_only_content && m.pebble_row) {
        // A button narrowed below its fitting width cuts its title, so the
        // trailing icon and the badge keep their gap and the padding.
        const double room = body.width() - (fitting_width() - title_.natural().width());
        // The second test catches a title cut earlier, which has to be limited anew when the
        // button grows again.
        if (title_.natural().width() > room || title_.size() != title_.natural()) {
            title_.limit(room);
        }
    }
    title_.place(x, middle);
    // Moves on by the width the title has now, possibly cut, so what follows sits close behind it.
    x += title_.size().width();
    skin::quietly([&] {
        if (trailing_layer_) {
            x += m.gap;
            trailing_layer_->set_frame(square(x));
            x += m.icon_size;
        }
    });
    if (badge_) {
        badge_->place(x + m.gap, middle);
    }
    // Puts the current state's look onto the new shape at once, so a layout does not set off a
    // movement.
    show_skin(false);
}

void PebbleButton::rebuild() {
    const KindMetrics& m = metrics_of(kind_);
    const auto ink = palette::for_view(this).rgb(Token::Ink);
    skin::quietly([&] {
        // The old layers are detached before the pointers are dropped; otherwise the body would go
        // on showing them beside the new ones.
        for (auto* held : {&icon_layer_, &trailing_layer_}) {
            if (*held) {
                (*held)->remove_from_parent();
                held->reset();
            }
        }
        if (content_.icon) {
            // The ink is provisional, as `restyle` recolours the icons for kind and selection.
            icon_layer_ = icons::layer(*content_.icon, ink, m.icon_size);
            skin_.body().add(icon_layer_);
        }
        if (trailing_icon) {
            trailing_layer_ = icons::layer(*trailing_icon, ink, m.icon_size);
            skin_.body().add(trailing_layer_);
        }
        // Destroying the old badge also takes its root out of the body.
        badge_.reset();
        // Tests for a count being given, so a count of 0 still shows a badge.
        if (content_.badge) {
            badge_ = std::make_unique<badge::BadgeLayers>(*content_.badge);
            skin_.body().add(badge_->root());
        }
    });
    restyle();
}

void PebbleButton::restyle() {
    const palette::Palette p = palette::for_view(this);
    const Colours c = colours_of(kind_, selected, on_surface);
    skin_.paint(p, c.fill, cast(), rim());
    skin::quietly([&] { skin_.fill().set_hidden(selected && clear_when_selected); });
    title_.set_style(title_style(kind_));
    // Title and badge are both set before `layout_skin`, which needs their widths.
    title_.set_rgb(content_.title, p.rgb(c.ink));
    for (const auto& icon : {icon_layer_, trailing_layer_}) {
        if (icon) {
            icons::recolor(*icon, p.rgb(c.ink));
        }
    }
    if (badge_) {
        badge_->paint(p);
    }
    layout_skin();
    announce_changes();
}

void PebbleButton::show_skin(bool animated) {
    skin_.show(flags(), focusable::lifting(tilt), palette::for_view(this).dark(), animated);
}

void PebbleButton::show_state() {
    // Hidden (a page not shown, a window still opening), the button takes
    // its new look at once: nothing is there to see it move, and the clock
    // would step it for nothing.
    show_skin(isVisible());
}

focusable::Spoken PebbleButton::spoken() const {
    focusable::Spoken s;
    s.role = role_;
    // A spoken text set by the owner replaces the whole label, count included.
    if (spoken_) {
        s.label = qt(*spoken_);
    } else {
        if (!content_.title.empty()) {
            s.label = qt(content_.title);
        } else if (content_.icon) {
            s.label = qt(icons::spoken_name(*content_.icon));
        }
        // Zero is not spoken. Other counts are given in full, so 120 is read as 120 where the
        // badge shows "99+".
        if (content_.badge && *content_.badge != 0) {
            s.label += QStringLiteral(", %1").arg(*content_.badge);
        }
    }
    s.selected = selected;
    s.checkable = role_ == QAccessible::RadioButton;
    // Selection is reported in both forms, while `checkable` is set for the radio button role
    // alone.
    s.checked = selected;
    return s;
}

}  // namespace quenlo::ui::design::views::button
