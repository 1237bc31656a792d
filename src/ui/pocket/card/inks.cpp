/*
 * Turns tints and card states into colours by reading palette tokens and, for tints, shifting them
 * until they stand out enough from the paper. toward_contrast does the search, tint_ink picks its
 * starting colour, and gauge_inks and base_mark ask tint_ink for a contrast of 3. No state is kept
 * between calls.
 */
#include "ui/pocket/card/inks.hpp"

#include "ui/pocket/card/rows.hpp"

namespace quenlo::ui::pocket::card {

namespace palette = design::palette;
using design::Rgb;
using palette::Token;

Rgb toward_contrast(Rgb from, Rgb to, Rgb ground, double minimum_contrast) {
    // The scan starts at k = 0, so a colour that already has the contrast comes back unchanged; at
    // k = 6 the share of `to` is 0.3.
    for (int k = 0; k <= 20; ++k) {
        const Rgb candidate = Rgb::mix(from, to, k * 0.05);
        if (Rgb::contrast(candidate, ground) >= minimum_contrast) {
            return candidate;
        }
    }
    return to;
}

std::optional<Rgb> tint_ink(Tint tint, const palette::Palette& p, double minimum_contrast) {
    if (tint == 0) {
        return std::nullopt;
    }
    const Token base = tint == 1   ? Token::Accent
                       : tint == 2 ? Token::Highlight
                       : tint == 3 ? Token::Leaf
                                   : Token::Ground;
    return toward_contrast(p.rgb(base), p.rgb(Token::Ink), p.rgb(Token::Paper), minimum_contrast);
}

GaugeInks gauge_inks(Tint tint, Tint gauge_tint, const palette::Palette& p) {
    // With tint 0 and gauge tint 2 the first call gives none and the highlight is used. The last
    // fallback may be dereferenced because only tint 0 gives none.
    const Rgb fill = tint_ink(tint, p, 3)
                         .or_else([&] { return tint_ink(gauge_tint, p, 3); })
                         .value_or(*tint_ink(1, p, 3));
    return {fill, Rgb::mix(p.rgb(Token::Paper), p.rgb(Token::Ink), 0.12), p.rgb(Token::Paper),
            p.rgb(Token::InkSoft)};
}

Mark base_mark(const module::ui::Card& card, Tint tint, const palette::Palette& p) {
    Mark mark;
    mark.ring = p.rgb(Token::OnHighlight);
    const MarkForm first = p.dark() ? MarkForm::plain : MarkForm::ringed;
    if (has_switch(card)) {
        return mark;
    }
    if (card.urgent == 0) {
        if (const auto ink = tint_ink(tint, p, 3)) {
            mark.form = MarkForm::plain;
            mark.dot = *ink;
        }
    } else if (card.urgent == 1) {
        mark.form = first;
        mark.dot = p.rgb(Token::Highlight);
    } else {
        mark.form = MarkForm::plain;
        mark.dot = p.rgb(Token::Accent);
    }
    return mark;
}

}  // namespace quenlo::ui::pocket::card
