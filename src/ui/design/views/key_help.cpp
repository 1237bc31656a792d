/*
 * Builds a hidden card of key chips with their meanings and lays it out by hand. The constructor
 * makes the widgets under the card, with a click catcher over them that runs the close action.
 * Fitting then works in two passes: it measures the texts to find the shared chip width and the
 * row heights, then sizes the card and places everything. Run it again after a change of width,
 * since nothing here follows a resize.
 */
#include "ui/design/views/key_help.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/keys_text.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::ui::design::views::key_help {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

constexpr double PAD = 16;
constexpr double CHIP_HEIGHT = 26;
constexpr double CHIP_PAD = 16;  // inside a chip, both sides together
constexpr double COLUMN_GAP = 12;
constexpr double ROW_GAP = 8;
constexpr double LEAST_MEANING = 60;

typography::TextStyle meaning_style() {
    return views::styles::text(14.5, 21, 2, 14);  // the habitat's third weight
}

// A number, else the fallback.
double or_else(double value, double fallback) {
    return std::isnan(value) ? fallback : value;
}

}  // namespace

HelpView::HelpView(QWidget* parent, const std::string& title, const std::vector<KeyLine>& lines,
                   std::function<void()> close)
    : card_(Pebble::make(parent, {0, 0, LEAST_WIDTH, 100}, 2, 2, Token::Paper, 4)) {
    card_->set_label(QString::fromStdString(title));
    card_->hide();
    title_ = Paragraph::make(card_, title, views::styles::heading(), Token::Ink, false);
    title_->silent = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The chips take the smallest row's three radius sets in turn.
        Pebble* chip = Pebble::make(card_, {0, 0, 40, CHIP_HEIGHT}, 0, static_cast<int>(i % 3),
                                    Token::Surface, 0);
        KeysText* keys = KeysText::make(
            chip, lines[i].keys, views::styles::figures(design::habitat::role::BADGE), Token::Ink);
        Paragraph* what = Paragraph::make(card_, lines[i].what, meaning_style(), Token::Ink, true);
        rows_.push_back({chip, keys, what});
    }
    // Over everything: a click on a chip or a text closes too.
    // It only catches clicks: the card speaks the title, Escape closes it.
    catcher_ = design::views::card_switch::CardSwitch::make(
        card_, design::views::card_switch::Role::button);
    catcher_->setFocusPolicy(Qt::NoFocus);
    catcher_->set_handlers({}, std::move(close));
    catcher_->raise();
}

// The card must still exist here, as card_ is a plain pointer. Hiding takes it off the screen at
// once, while the deletion waits for the event loop, so a press still on the stack returns into
// live widgets.
HelpView::~HelpView() {
    // The close action may be running inside the card's own press.
    card_->hide();
    card_->deleteLater();
}

QSizeF HelpView::fit(double width, double least_height) {
    width = std::max(or_else(width, LEAST_WIDTH), LEAST_WIDTH);
    // A width of 340 leaves 308 for text; 600 would leave 568 and is cut to 460.
    const double text = std::min(or_else(width - 2 * PAD, WIDEST_TEXT), WIDEST_TEXT);
    double chip = 0;
    for (const Row& row : rows_) {
        // The widest keys set one width for all chips, so the meanings start at the same x: keys
        // 51.2 wide give 68.
        chip = std::max(chip, std::ceil(row.keys->natural_width() + CHIP_PAD));
    }
    const double title_height = title_->fit(text);
    // With 308 for text and chips of 68, 228 is left.
    const double meaning = std::max(text - chip - COLUMN_GAP, LEAST_MEANING);
    // Tops from the card's top: 16 above the title, 12 below it.
    std::vector<double> tops;
    std::vector<double> heights;
    std::vector<double> keys_heights;
    std::vector<double> meaning_heights;
    double top = title_height + PAD + 12;
    for (const Row& row : rows_) {
        keys_heights.push_back(row.keys->fit(chip - CHIP_PAD));
        meaning_heights.push_back(row.what->fit(meaning));
        const double h = std::max(meaning_heights.back(), CHIP_HEIGHT);
        tops.push_back(top);
        heights.push_back(h);
        top += h + ROW_GAP;
    }
    // The last row added a gap that nothing follows, so it is swapped for the bottom padding. A
    // title 24 high and two rows of 26 have tops 52 and 86, and a content height of 128.
    const double content = std::ceil(top - ROW_GAP + PAD);
    const double height = std::max(or_else(least_height, 0), content);
    // Never negative, since height is at least content; 200 over 128 moves everything down 36.
    const double offset = std::floor((height - content) / 2);
    card_->set_size({width, height});
    views::place(catcher_, {0, 0}, {width, height});
    views::place(title_, {PAD, offset + PAD}, title_->size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const double middle = offset + tops[i] + heights[i] / 2;
        // A chip keeps its height and sits at the middle of a taller, wrapped meaning: in a row of
        // 42 it starts 8 below the row's top.
        const double chip_top = std::round(middle - CHIP_HEIGHT / 2);
        views::place(row.chip, {PAD, chip_top}, {chip, CHIP_HEIGHT});
        // Measured from the chip, the parent of the keys, so neither offset nor the row's top
        // enters here.
        views::place(row.keys,
                     {std::round((chip - row.keys->size().width()) / 2),
                      std::round((CHIP_HEIGHT - keys_heights[i]) / 2)},
                     row.keys->size());
        views::place(row.what,
                     {PAD + chip + COLUMN_GAP, std::round(middle - meaning_heights[i] / 2)},
                     row.what->size());
    }
    return {width, height};
}

}  // namespace quenlo::ui::design::views::key_help
