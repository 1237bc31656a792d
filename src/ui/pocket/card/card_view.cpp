/*
 * Builds one card out of a pebble, a face, press buttons and an optional more part, then keeps it
 * laid out and current. `fit` chooses the text rows and button places for a width and remembers
 * that width; `place` frames the parts from those results, calling `fit` itself when the pebble's
 * width has changed. `update` takes a new card, rewires the buttons, brings the switch to its
 * state and rolls a changed reading. Buttons are made once and matched by position to the card's
 * press actions, so a card with other kinds of buttons needs another view.
 */
#include "ui/pocket/card/card_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/design/icons.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/card/more_part.hpp"
#include "ui/pocket/more/more_view.hpp"

namespace quenlo::ui::pocket::card {

namespace {

namespace views = design::views;
namespace palette = design::palette;
using palette::Token;
using views::button::PebbleButton;

// Where the face, the flood and the dashed outline go in the skin's body:
// above the fill, under the rim and the focus rings.
constexpr std::size_t FACE_INDEX = 1;
constexpr std::size_t FLOOD_INDEX = 2;

// The first switch among the actions decides. An empty result means the card has no switch, which
// is not the same as a switch that is off.
std::optional<bool> switch_state(const module::ui::Card& card) {
    for (const auto& action : card.actions) {
        if (const auto* s = std::get_if<module::ui::menu::Switch>(&action.kind)) {
            return s->on;
        }
    }
    return std::nullopt;
}

}  // namespace

// The buttons must exist before `wire_buttons` runs, since it walks `buttons_`, and the first
// `restyle` comes after all layers and buttons are made. Nothing is laid out here: the pebble
// starts at 1 by 1, and `width_` at -1 makes the first `place` measure.
CardView::CardView(QWidget* parent, std::string module, const module::ui::Card& card,
                   const CardLook& look, bool compact, std::size_t index, InputPoster poster,
                   Opener open, const QString& hint)
    : look_(look), compact_(compact), inner_(std::make_shared<Inner>()) {
    // Neighbouring cards take the largest row's three radius sets in turn; a
    // fix-it card is flat, on the surface colour, with a dashed outline.
    const bool dashed = look.stand_in != 0;
    pebble_ =
        views::pebble_view::Pebble::make(parent, {0, 0, 1, 1}, 2, static_cast<int>(index % 3),
                                         dashed ? Token::Surface : Token::Paper, dashed ? 0 : 4);
    Inner& in = *inner_;
    in.module = std::move(module);
    in.pebble = pebble_;
    in.card = card;
    in.look = look;
    in.compact = compact;
    in.act = std::move(poster);
    in.rows.look = look;
    in.rows.compact = compact;
    in.face = std::make_unique<Face>(look, compact);
    layer::Layer& body = pebble_->skin().body();
    layer::quietly([&] { body.insert(in.face->root(), FACE_INDEX); });
    if (dashed) {
        in.dashed = layer::ShapeLayer::make();
        layer::quietly([&] {
            in.dashed->set_fill(Qt::transparent);
            in.dashed->set_line_width(2);
            in.dashed->set_dashes({5, 4});
            body.add(in.dashed);
        });
    }
    const std::optional<bool> state = switch_state(card);
    if (state) {
        // The flood carries a second face of the same look over its fill, both inside a clipping
        // layer. Uncovering the clip shows the card in its other colours, with the words exactly
        // over those of the face below.
        Flood flood{std::make_unique<Face>(look, compact), layer::Layer::make(),
                    layer::ShapeLayer::make()};
        layer::quietly([&] {
            flood.clip->set_masks_to_bounds(true);
            flood.clip->add(flood.fill);
            flood.clip->add(flood.face->root());
            body.insert(flood.clip, FLOOD_INDEX);
        });
        in.flood = std::move(flood);
        in.press_surface = design::views::card_switch::CardSwitch::make(
            pebble_, design::views::card_switch::Role::toggle);
        // Both start at the card's state, so the first `update` with the same state has nothing to
        // turn.
        in.on = *state;
        in.target = *state;
    } else if (open) {
        in.press_surface = design::views::card_switch::CardSwitch::make(
            pebble_, design::views::card_switch::Role::button);
        in.press_surface->setToolTip(hint);
        in.press_surface->setAccessibleDescription(hint);
        in.open = std::move(open);
    }
    for (std::size_t j = 0; const auto& action : press_actions(card)) {
        PebbleButton* button =
            action.icon ? PebbleButton::icon_only(
                              pebble_, static_cast<design::icons::Icon>(*action.icon), action.label)
                        : PebbleButton::small(pebble_, action.label, std::nullopt, action.label);
        // Neighbouring buttons get different outlines and lean opposite ways, counting on from the
        // card's index: on card 1 the second button (j = 1) has shape 2 and tilt 1, and the third
        // has shape 0 and tilt -1.
        button->shape = static_cast<int>((index + j) % 3);
        button->tilt = (index + j) % 2 == 0 ? 1 : -1;
        button->layout_skin();
        button->set_enabled(action.enabled);
        // The corner is provisional, but the width matters at once: `button_places` reads it back
        // from the button's size.
        button->set_frame(
            {0, 0, action.icon ? ICON_BUTTON_WIDTH : button->fitting_width(), BUTTON_HEIGHT});
        buttons_.push_back(button);
        ++j;
    }
    in.wire();
    wire_buttons();
    restyle();
    palette::watch(pebble_, [this] { restyle(); });
}

CardView::~CardView() {
    // The faces leave the pebble's layers, and the more part its widgets,
    // before the pebble goes.
    more_.reset();
    // The button actions hold weak references to it, so they do not keep it alive past this point.
    inner_.reset();
    delete pebble_;
}

// Each action copies the poster, the module, the key and the enabled state, and does not touch the
// view itself. These copies go stale when the card or the poster changes, so `update` must call
// this again after storing the new card.
void CardView::wire_buttons() {
    const auto actions = press_actions(inner_->card);
    const std::weak_ptr<Inner> weak = inner_;
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        const module::ui::CardAction& action = actions[i];
        // A button without an icon compares unequal here and so rolls up, like one with any icon
        // other than Less.
        const Roll roll = action.icon == static_cast<std::uint8_t>(design::icons::Icon::Less)
                              ? Roll::down
                              : Roll::up;
        buttons_[i]->set_action([send = inner_->act, module = inner_->module, key = action.key,
                                 enabled = action.enabled, roll, weak] {
            // The edit mark is read at the moment of the press, unlike the enabled state, so
            // opening an editor silences the buttons without rewiring them.
            const auto inner = weak.lock();
            if (!send || !enabled || (inner && inner->edit_mark)) {
                return;
            }
            if (inner) {
                // Noted before the input is sent, so that an update arriving during the sending
                // would already find the press and its direction.
                inner->last_press = {layer::now(), roll};
            }
            send(module, module::Input{key, module::Press{}});
        });
    }
}

void CardView::restyle_buttons() {
    for (PebbleButton* button : buttons_) {
        button->on_surface = false;
        button->restyle();
    }
}

// The result depends on whether there is a more part, not just on the width. This is why
// `set_more` discards the measured width when it adds or removes that part.
double CardView::face_width(double width) const {
    // A wide single-row card keeps its face to one cell when its more part
    // shows blocks beside it; without them the face is the whole row.
    const bool beside = look_.columns >= 3 && look_.rows <= 1 && more_ != nullptr;
    // With a more part beside it, a face in a row 400 wide gets 196, or 164 when compact; a row
    // 150 wide still gives 150.
    return beside ? std::min(width, compact_ ? 164.0 : 196.0) : width;
}

// Works from the buttons' current widths, so they must have been sized for their present labels
// before this is called.
ButtonPlaces CardView::button_places(double width) const {
    std::vector<std::pair<double, bool>> items;
    const auto actions = press_actions(inner_->card);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        items.emplace_back(buttons_[i]->size().width(), actions[i].icon.has_value());
    }
    // True when no gauge is shown or the gauge is a bar, line or range; a gauge of another kind
    // makes it false unless the look hides the gauge.
    const bool icon_mode = look_.gauge_hidden != 0 || !inner_->card.gauge ||
                           std::holds_alternative<module::ui::gauge::Bar>(*inner_->card.gauge) ||
                           std::holds_alternative<module::ui::gauge::Line>(*inner_->card.gauge) ||
                           std::holds_alternative<module::ui::gauge::Range>(*inner_->card.gauge);
    return button_places_in(items, icon_mode, std::max(face_width(width) - 2 * pad(compact_), 0.0));
}

// The rows are chosen from the face's width, while the more part is measured against the whole
// width as well. `width_` is stored so that a `place` at the same width does not measure again.
// The card is repainted just when the rows differ from the last ones, because the faces must hold
// the words that were measured.
double CardView::fit(double width) {
    const Rows rows = Rows::with(inner_->card, look_, compact_, face_width(width));
    width_ = width;
    places_ = button_places(width);
    if (rows != inner_->rows) {
        inner_->rows = rows;
        restyle();
    }
    const double plain = height_for(inner_->rows, places_.rows);
    if (!more_) {
        return std::ceil(plain);
    }
    return std::ceil(grown_for_more(more_shape(look_), more_->blocks(), look_, compact_, width,
                                    face_width(width), plain));
}

// Changes the part without laying it out. A width of -1 matches no real one, so the next `place`
// measures again even if the pebble keeps its size. Setting equal blocks again leaves both the
// part and the measurement alone.
void CardView::set_more(const std::vector<module::ui::Block>& blocks) {
    if (blocks.empty() || more_shape(look_) == MoreShape::none) {
        if (more_) {
            more_.reset();
            width_ = -1;  // the face may take the whole width again
        }
        return;
    }
    if (!more_) {
        more_ = std::make_unique<more::MoreView>(pebble_);
        // Under the card's switch, which takes presses over the whole card.
        if (inner_->press_surface) {
            more_->view()->stackUnder(inner_->press_surface);
        }
        more_->view()->show();
    }
    if (more_->blocks() != blocks) {
        more_->set_blocks(blocks);
        width_ = -1;  // measured afresh
    }
}

void CardView::restyle() {
    inner_->restyle();
    restyle_buttons();
}

// Spare height is split evenly and rounded down: rows needing 80 in a card of 121 move down by 20,
// and a card shorter than its rows gives 0. Button rows and the more part are placed against an
// unmoved face, so either of them rules the shift out.
double CardView::shift(const Rows& rows, double height) const {
    const bool one_cell = look_.columns <= 1 && look_.rows <= 1;
    if (one_cell || places_.rows > 0 || more_) {
        return 0;
    }
    return std::floor(std::max((height - height_for(rows, 0)) / 2, 0.0));
}

// The width check has to come first, since everything below reads the rows and button places that
// `fit` leaves behind.
void CardView::place() {
    const QSizeF size = pebble_->size();
    if (size.width() != width_) {
        fit(size.width());
    }
    Inner& in = *inner_;
    const double w = size.width();
    const double h = size.height();
    const double f = face_width(w);
    const double p = pad(compact_);
    const MarkMode mode = mark_mode(in.card, look_);
    const double u = shift(in.rows, h);
    in.face->place(mode, in.rows, f, h, u);
    const design::pebble::Radii radii = pebble_->radii();
    if (in.flood) {
        // The same arguments as for the face below, or the words would jump where the flood's edge
        // crosses them.
        in.flood->face->place(mode, in.rows, f, h, u);
        layer::quietly([&] {
            in.flood->fill->set_frame({0, 0, w, h});
            in.flood->fill->set_path(design::pebble::path({0, 0, w, h}, radii));
        });
    }
    if (in.press_surface) {
        views::place(in.press_surface, {0, 0}, {w, h});
    }
    if (in.dashed) {
        layer::quietly([&] {
            // The outline is inset by 1, half its line width of 2, so the whole stroke stays
            // within the card's frame.
            in.dashed->set_frame({0, 0, w, h});
            in.dashed->set_path(
                design::pebble::path({1, 1, std::max(w - 2, 0.0), std::max(h - 2, 0.0)}, radii));
        });
    }
    // A running turn is left to finish; putting the layers at rest would cut it short.
    if (!in.turning()) {
        in.rest();
    }
    // Buttons: beside the value (row -1), the run of them starting 12 points
    // after the reading's steady width, or in rows along the bottom.
    const Measures m = measures_of(in.rows);
    double steady_width = 0;
    if (!in.rows.value.empty()) {
        steady_width = std::ceil(
            design::views::text_lines::width_of(QString::fromStdString(steady(in.card.value)),
                                                value_style(value_size(in.rows.look, compact_))));
    }
    // Stays infinite when no button is beside the value, which does no harm because it is read
    // just for buttons in row -1.
    double first_beside = std::numeric_limits<double>::infinity();
    for (const auto& [x, row] : places_.places) {
        if (row < 0) {
            first_beside = std::min(first_beside, x);
        }
    }
    for (std::size_t i = 0; i < buttons_.size() && i < places_.places.size(); ++i) {
        const auto [x, row] = places_.places[i];
        // From the top, as child widgets are placed.
        double left = p + x;
        double from_top = 0;
        if (row < 0) {
            // Every button beside the value moves left by the same amount, keeping the gaps
            // between them. If the first is at 120 and the reading is 60 wide, all move by 48 and
            // the run starts at 72, which is 60 + 12. With a reading 115 wide the difference is
            // negative and they stay put.
            left -= std::max(first_beside - steady_width - 12, 0.0);
            from_top = std::round(u + m.head + (m.value_line + m.extra) / 2 - BUTTON_HEIGHT / 2);
        } else {
            // Rows are counted up from the bottom edge in steps of 30. Of two rows, row 1 sits p -
            // 1 above the edge and row 0 sits 30 higher.
            from_top = h - (p - 1 + (places_.rows - 1 - row) * 30) - BUTTON_HEIGHT;
        }
        const double width = std::min(buttons_[i]->fitting_width(), f - 2 * p);
        views::place(buttons_[i], {left, from_top}, {width, BUTTON_HEIGHT});
    }
    if (more_) {
        const MoreFrame mf = more_frame(more_shape(look_), look_, compact_, w, h, f,
                                        height_for(in.rows, 0), places_.rows);
        more_->place(mf.frame.translated(views::View::child_origin()), mf.columns);
    }
}

// Guards `update`, which neither adds nor removes buttons or the flood. Labels, keys and enabled
// states may differ, since `update` refreshes them; a different number of press actions, or an
// icon where a label was, makes this false.
bool CardView::same_shape(std::string_view module, const module::ui::Card& card,
                          const CardLook& look, bool compact) const {
    const auto mine = press_actions(inner_->card);
    const auto theirs = press_actions(card);
    return module == inner_->module && compact == compact_ && look == look_ &&
           card.key == inner_->card.key && has_switch(card) == has_switch(inner_->card) &&
           std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                      [](const auto& a, const auto& b) {
                          return a.icon.has_value() == b.icon.has_value();
                      });
}

bool CardView::update(const module::ui::Card& card, InputPoster poster) {
    Inner& in = *inner_;
    in.act = std::move(poster);
    // Both comparisons need the old card, so they are made before it is replaced below.
    const bool same = card == in.card;
    const bool rolled = card.value != in.card.value || card.note != in.card.note;
    const auto actions = press_actions(card);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        PebbleButton* button = buttons_[i];
        const auto& action = actions[i];
        if (action.icon) {
            button->set_content({{}, {}, static_cast<design::icons::Icon>(*action.icon)});
            button->setToolTip(QString::fromStdString(action.label));
        } else {
            button->set_content({action.label, {}, {}});
            button->setToolTip({});
        }
        button->set_spoken(action.label);
        button->set_enabled(action.enabled);
        const double fitting = action.icon ? ICON_BUTTON_WIDTH : button->fitting_width();
        // Setting the frame also sends the button to the corner until the next `place`, so it is
        // skipped when the width is unchanged.
        if (fitting != button->size().width()) {
            button->set_frame({0, 0, fitting, BUTTON_HEIGHT});
        }
    }
    in.card = card;
    wire_buttons();
    // The new state is compared with the one shown. A visible card turns to it; a hidden one takes
    // it at once, with no turn. If they already agree, nothing moves and the pending mark is
    // cleared.
    if (const auto s = switch_state(card)) {
        if (*s != in.on) {
            in.target = *s;
            if (pebble_->isVisible()) {
                in.turn(*s, std::nullopt, false);
            } else {
                in.on = *s;
                in.pending = false;
                in.restyle();
                in.rest();
            }
        } else {
            in.target = *s;
            in.pending = false;
        }
    }
    // By now even an equal card has passed on its poster and settled its switch; what is skipped
    // is the layout and the roll.
    if (same) {
        return false;
    }
    const double width = pebble_->size().width();
    const Rows rows = Rows::with(card, look_, compact_, face_width(width));
    const Rows was = in.rows;
    const int was_button_rows = places_.rows;
    in.rows = rows;
    std::optional<std::pair<double, double>> leaving;
    if (rolled && in.rolls_now()) {
        // The old value may still be moving from an earlier roll, so its current offset and
        // opacity are kept for the new roll to continue from. This and the copy of the old words
        // must precede `restyle`, which replaces them.
        const layer::Layer& value = *in.face->value().layer();
        leaving = std::pair{design::spring::current(value, "transform.translation.y").value_or(0),
                            design::spring::current(value, "opacity").value_or(1)};
        in.face->keep_leaving();
    }
    restyle();
    // Recorded by hand so that `place` finds a matching width and does not repeat the measuring
    // through `fit`.
    width_ = width;
    places_ = button_places(width);
    place();
    if (rolled) {
        in.roll_changed(leaving);
    }
    // New words on as many lines (a running timer's second) only repaint:
    // the other cards stay where they are.
    return rows.look != was.look ||
           height_for(rows, places_.rows) != height_for(was, was_button_rows);
}

// Painting comes before placing, because painting makes the icon and gauge that placing then
// frames. The copy belongs to the caller, and its root is not yet in any layer.
std::unique_ptr<Face> CardView::ghost() const {
    auto copy = std::make_unique<Face>(look_, compact_);
    inner_->paint(*copy, palette::for_view(pebble_));
    const QSizeF size = pebble_->size();
    copy->place(mark_mode(inner_->card, look_), inner_->rows, face_width(size.width()),
                size.height(), shift(inner_->rows, size.height()));
    return copy;
}

void CardView::settle() {
    Inner& in = *inner_;
    if (!in.press_surface) {
        return;
    }
    in.flags.hovered = 0;
    in.show_flags(false);
}

// A switch card also has a press surface but no opener, so it keeps its own tooltip and
// description.
void CardView::set_hint(const QString& hint) {
    if (inner_->press_surface && inner_->open) {
        inner_->press_surface->setToolTip(hint);
        inner_->press_surface->setAccessibleDescription(hint);
    }
}

}  // namespace quenlo::ui::pocket::card
