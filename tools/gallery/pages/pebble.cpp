// The pebble view: its cast kinds, the habitat's nine shapes, a morph from
// a chip to a card, a tinted cast, and cards.

#include <QLabel>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/pebble_view.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
using design::palette::Token;
using design::views::pebble_view::Pebble;

void casts(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    // Goes through the cast kinds 0 to 4. The shape cycles along with them as 0, 1, 2, 0, 1, so
    // neighbours differ in outline as well as in cast.
    for (int kind = 0; kind <= 4; ++kind) {
        const double x = 20 + kind * 128;
        Pebble::make(stage, {x, 20, 104, 72}, 1, kind % 3, Token::Surface, kind);
        sheet->label(QStringLiteral("cast %1").arg(kind), x, 116);
    }
}

void shapes(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    for (int size = 0; size < 3; ++size) {
        for (int shape = 0; shape < 3; ++shape) {
            const double x = 20 + shape * 170;
            const double top = 20 + size * 104;
            // Size picks the row and shape the column; fill and cast stay fixed, so only the form
            // changes across the nine.
            Pebble::make(stage, {x, top, 140, 70}, size, shape, Token::Surface, 1);
            sheet->label(QStringLiteral("size %1, shape %2").arg(size).arg(shape), x, top + 88);
        }
    }
}

void morphs(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    // Read once from the current habitat, so the five pebbles head for the same form and differ
    // only in how far they have gone.
    const auto chip = design::habitat::current().forms.pebbles[0][1];
    for (int i = 0; i <= 4; ++i) {
        // Dividing by 4.0 gives 0, 0.25, 0.5, 0.75 and 1; with whole numbers the first four would
        // all be 0.
        const double amount = i / 4.0;
        const double x = 20 + i * 128;
        auto* p = Pebble::make(stage, {x, 20, 104, 72}, 2, 0, Token::Surface, 1);
        p->morph = Pebble::Morph{chip, Token::Accent, amount};
        // The morph is set after make has built the pebble, so it has to be styled again to show
        // it.
        p->restyle();
        sheet->label(QStringLiteral("morph %1").arg(amount), x, 116);
    }
}

void tints(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    for (int i = 0; i <= 4; ++i) {
        const double amount = i / 4.0;
        const double x = 20 + i * 128;
        // Size, shape and cast are the same for all five, which leaves the tint's amount as the
        // only difference.
        auto* p = Pebble::make(stage, {x, 20, 104, 72}, 1, 2, Token::Surface, 3);
        p->cast_tint = Pebble::Tint{Token::Accent, amount};
        p->restyle();
        sheet->label(QStringLiteral("tint %1").arg(amount), x, 116);
    }
}

void cards(QWidget* stage) {
    for (int n = 0; n < 3; ++n) {
        // The result carries both parts used below: the content widget that owns the label, and
        // the pebble whose palette gives the ink.
        const auto card = design::views::card::make(stage, {20.0 + n * 190, 20, 170, 110}, n);
        auto* text = new QLabel(QStringLiteral("Card %1").arg(n + 1), card.content);
        // A widget's palette can't be changed in place: this copies it, changes the role QLabel
        // draws its text with, and sets it back.
        QPalette colours = text->palette();
        colours.setColor(QPalette::WindowText,
                         design::palette::for_view(card.pebble).color(Token::Ink));
        text->setPalette(colours);
        // A label put in without a layout sits at the corner of its parent, so it is moved to
        // where card content begins.
        text->move(design::views::card::CardContent::origin());
    }
}

// The sizes are fixed to match the loops: the fifth pebble of a row ends at 20 + 4 * 128 + 104 =
// 636 of 660, and the third card at 570 of 610.
const Registration registration{"pebble",
                                {{"casts", {660, 136}, casts},
                                 {"shapes", {540, 336}, shapes},
                                 {"morph", {660, 136}, morphs},
                                 {"tint", {660, 136}, tints},
                                 {"cards", {610, 150}, cards}}};

}  // namespace
}  // namespace quenlo::gallery
