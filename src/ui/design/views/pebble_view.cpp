/*
 * Turns a pebble's fields into what its skin draws. Each restyle picks the cast and rim, shapes
 * the skin with the radii, paints the token colours, then lays any morph and tint mixes over them.
 * Creation, size changes and palette changes run it; owners that set a field must call it
 * themselves. A flag keeps one restyle from running inside another.
 */
#include "ui/design/views/pebble_view.hpp"

#include <QRegion>
#include <algorithm>

#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::views::pebble_view {

namespace {

// The cast kinds' default tokens; kind 0 has none.
constexpr palette::Token KIND_TOKENS[] = {palette::Token::Cast, palette::Token::Cast,
                                          palette::Token::GroundLine, palette::Token::GroundShadow,
                                          palette::Token::Cast};

double unit(double t) {
    return std::clamp(t, 0.0, 1.0);
}

}  // namespace

Pebble::Pebble(QWidget* parent) : View(parent), skin_(content()) {
    set_accessible(QAccessible::Grouping, QString());
}

Pebble* Pebble::make(QWidget* parent, const QRectF& frame, int size, int shape, palette::Token fill,
                     int cast_kind) {
    auto* p = new Pebble(parent);
    p->size_index = size;
    p->shape_index = shape;
    p->fill_token = fill;
    p->cast_kind = cast_kind;
    // The fields are set before the frame, since a frame change restyles and reads them.
    p->set_frame(frame);
    // Held weakly: the restyle runs only while the pebble lives.
    palette::watch(p, [p] { p->restyle(); });
    p->restyle();
    return p;
}

// Indexes outside 0 to 2 take the nearest entry: a size of 5 reads row 2. A morph blends towards
// whichever radii were chosen, explicit or from the table.
pebble::Radii Pebble::radii() const {
    const auto& table = habitat::current().forms.pebbles;
    const pebble::Radii own =
        explicit_radii.value_or(table[static_cast<std::size_t>(std::clamp(size_index, 0, 2))]
                                     [static_cast<std::size_t>(std::clamp(shape_index, 0, 2))]);
    return morph ? pebble::toward(morph->radii, own, morph->amount) : own;
}

std::pair<Cast, Rim> Pebble::cast_of(bool dark) const {
    const int kind = std::clamp(cast_kind, 0, 4);
    if (kind == 0) {
        return {Cast{0, palette::Token::Cast, CastStyle::None}, Rim{}};
    }
    const auto& depths = habitat::current().forms.cast_depths;
    const palette::Token token = cast_token.value_or(KIND_TOKENS[kind]);
    // Kind 0 has returned above, so kind 1 reads depths[0] and kind 4 reads depths[3].
    const Cast cast{depths[static_cast<std::size_t>(kind - 1)], token, CastStyle::Shown};
    Rim rim;
    if (kind == 4 && dark) {
        rim = Rim{0, 1, token};
    }
    return {cast, rim};
}

void Pebble::restyle() {
    // A restyle reached again from inside itself (a resize it caused) does
    // nothing.
    if (restyling_) {
        return;
    }
    restyling_ = true;
    const palette::Palette p = palette::for_view(this);
    const auto [cast, rim] = cast_of(p.dark());
    const QRectF b = bounds();
    skin_.shape(b, b, radii(), cast, rim);
    skin_.paint(p, fill_token, cast, rim);
    if (spill_below_only) {
        const QRectF frame(child_origin(), size());
        const double depth = cast.style == CastStyle::None ? 0 : cast.depth;
        // The mask grows downwards only: a frame 40 high at y 8 with a cast 3 deep keeps y 8 to
        // 51. Fractions round outwards, so edge pixels stay in.
        setMask(QRegion(frame.adjusted(0, 0, 0, depth).toAlignedRect()));
    }
    skin::quietly([&] {
        // These mixes come after paint, so that they replace the plain token colours. A morph
        // amount of 0.25 gives a fill a quarter of the way from the morph's token to the pebble's
        // own.
        if (morph) {
            skin_.fill().set_fill(
                Rgb::mix(p.rgb(morph->token), p.rgb(fill_token), unit(morph->amount)).qcolor());
        }
        if (cast_tint && cast.style != CastStyle::None) {
            const Rgb tinted =
                Rgb::mix(p.rgb(cast_tint->token), p.rgb(cast.token), unit(cast_tint->amount));
            skin_.cast().set_fill(tinted.qcolor());
            skin_.rim().set_fill(tinted.qcolor());
        }
    });
    // No path returns between raising the flag and here; one that did would turn every later
    // restyle into nothing.
    restyling_ = false;
}

void Pebble::ease_cast(palette::Token token, double hold, double start, double duration) {
    const palette::Palette p = palette::for_view(this);
    skin_.ease_cast(p.rgb(token), p.rgb(cast_token.value_or(palette::Token::Cast)), hold, start,
                    duration);
}

void Pebble::set_label(const QString& text) {
    set_accessible(QAccessible::Grouping, text);
}

}  // namespace quenlo::ui::design::views::pebble_view
