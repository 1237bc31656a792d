/*
 * Runs the pocket window, a panel of cards that stands beside or above a body on the screen and
 * fades in and out. render turns the given cards into views, lay_out arranges and measures them,
 * layout sizes the panel round the result, and place_over puts it where content_frame says.
 * room_for and holds work out what fits from plain data, without touching the views. Screen
 * rectangles here count y upwards and widgets downwards. closing_ and generation_ keep the late
 * end of a hide from closing a window that was shown again.
 */
#include "ui/pocket/shell.hpp"

#include <QEvent>
#include <QPropertyAnimation>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/key_panel/key_panel.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/more_part.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/opening.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::pocket {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;

constexpr double BUTTON_GAP = 10;
constexpr double EDGE = 8;  // kept free inside the visible frame

// Tells the owner when the panel stops being the active window.
class Resigns final : public QObject {
  public:
    Resigns(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate && action_) {
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

double card_width(const Cells& c, std::uint32_t columns) {
    const double n = std::max<std::uint32_t>(columns, 1);
    return c.width * n + c.gap * (n - 1);
}

}  // namespace

// Positions 1 and 2 try their own side, then the other, then go above. Position 3 goes above when
// the height fits, and otherwise tries only the roomier side, since a width too great for that one
// fits neither. Other positions go above untested, and content_frame then pushes the content back
// into the visible frame.
Side side_for(std::uint8_t position, layout::Size content, double above, double left,
              double right) {
    const double w = content.width;
    switch (position) {
        case 1:
            return w <= left ? Side::left : w <= right ? Side::right : Side::above;
        case 2:
            return w <= right ? Side::right : w <= left ? Side::left : Side::above;
        case 3:
            if (above >= content.height) {
                return Side::above;
            }
            if (left <= right) {
                return w <= right ? Side::right : Side::above;
            }
            return w <= left ? Side::left : Side::above;
        default:
            return Side::above;
    }
}

// Measures the room above, left and right, less the gaps, edges and fixed strips, and returns one
// of the three. A negative height is reported as 0 but still with one row, so the cell count alone
// does not prove that a card fits; holds tests the height.
Measured room_for(const Look& look, const displays::Rect& visible, const displays::Rect& body,
                  double y, bool editing) {
    const bool compact = (look.compact & 1) != 0;
    const Cells c = cells(compact);
    const double cw = c.width + c.gap;
    const double ch = c.height + c.gap;
    const double ask = look.talk == 1 ? c.gap + 52 : 0;
    const double narrower = editing ? 28 : 0;
    const double above = visible.top() - EDGE - y - CREATURE_GAP;
    const double left = body.x - visible.x - EDGE - CREATURE_GAP - narrower;
    const double right = visible.right() - EDGE - body.right() - CREATURE_GAP - narrower;
    const double full = visible.width - 16 - narrower;
    const double beside = (visible.height - 16) - (c.gap + 28) - ask;
    const double over = above - (c.gap + 28) - ask;
    const auto fits = [&](double v, double cell) {
        // n cells need n pitches less one gap, hence the added gap: with cells 100 wide and a gap
        // of 10, a room of 320 gives 330 / 110 = 3. The clamp comes before the cast because a
        // negative or large value would not fit eight bits.
        return static_cast<std::uint8_t>(std::clamp(std::floor((v + c.gap) / cell), 1.0, 255.0));
    };
    const auto columns = [&](double v) { return std::min<std::uint8_t>(fits(v, cw), 5); };
    const Measured up{std::max(over, 0.0), columns(full), fits(over, ch), compact};
    const Measured on_left{std::max(beside, 0.0), columns(left), fits(beside, ch), compact};
    const Measured on_right{std::max(beside, 0.0), columns(right), fits(beside, ch), compact};
    const auto cells_of = [](const Measured& m) { return m.columns * m.rows; };
    switch (look.position) {
        case 1:
            return left >= c.width ? on_left : right >= c.width ? on_right : up;
        case 2:
            return right >= c.width ? on_right : left >= c.width ? on_left : up;
        case 3: {
            Measured chosen = up;
            // Strictly greater, so a tie stays above, and a tie between the sides goes to the
            // left.
            if (cells_of(on_left) > cells_of(chosen)) {
                chosen = on_left;
            }
            if (cells_of(on_right) > cells_of(chosen)) {
                chosen = on_right;
            }
            return chosen;
        }
        default:
            return up;
    }
}

// Works from data, not from card views, so a set of cards can be tried before render. Without
// spots n is 0, and the loop that reads them does not run. Only the height is compared, not the
// width.
bool holds(const Measured& room, const Shown& shown) {
    const Cells c = cells(room.compact);
    const std::size_t n = std::min({shown.cards.size(), shown.looks.size(),
                                    shown.spots ? shown.spots->size() : std::size_t{0}});
    std::vector<layout::Spot> spots;
    std::vector<double> heights;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& s = (*shown.spots)[i];
        spots.push_back({s.column, s.row, s.width, s.height});
        const std::vector<module::ui::Block> none;
        heights.push_back(card::height_with(shown.cards[i].second, shown.looks[i], room.compact,
                                            i < shown.blocks.size() ? shown.blocks[i] : none,
                                            card_width(c, s.width)));
    }
    if (shown.grid.chat) {
        const auto& s = *shown.grid.chat;
        spots.push_back({s.column, s.row, s.width, s.height});
        // The chat counts as at least two rows: a compact one of height 1 gives 125 * 2 = 250, one
        // of height 3 gives 375.
        heights.push_back(
            std::round((room.compact ? 125.0 : 145.0) * std::max<double>(s.height, 2)));
    }
    const layout::Arrangement a = layout::arrange_grid(
        spots, heights, std::nullopt,
        {shown.grid.columns, shown.grid.rows, c.height, shown.grid.whole}, c.width, c.gap);
    return a.height <= room.height + 0.5;
}

// Above, the content is centred on x with its bottom CREATURE_GAP over y; at a side it is centred
// on y. The origin is rounded to whole units, the size is left as it is.
layout::Rect content_frame(const displays::Rect& visible, const displays::Rect& body, double x,
                           double y, layout::Size content, std::uint8_t position) {
    const double above = visible.top() - EDGE - y - CREATURE_GAP;
    const double left = body.x - visible.x - EDGE - CREATURE_GAP;
    const double right = visible.right() - EDGE - body.right() - CREATURE_GAP;
    // Content 400 wide at x = 1400 starts at 1200; in a visible frame from 0 to 1440 the limit
    // below brings it to 1440 - 8 - 400 = 1032.
    double x0 = x - content.width / 2;
    double y0 = y + CREATURE_GAP;
    switch (side_for(position, content, above, left, right)) {
        case Side::left:
            x0 = body.x - CREATURE_GAP - content.width;
            y0 = y - content.height / 2;
            break;
        case Side::right:
            x0 = body.right() + CREATURE_GAP;
            y0 = y - content.height / 2;
            break;
        case Side::above:
            break;
    }
    // Inside the visible frame; the bottom left edge wins on a small screen.
    x0 = std::max(std::min(x0, visible.right() - EDGE - content.width), visible.x + EDGE);
    y0 = std::max(std::min(y0, visible.top() - EDGE - content.height), visible.y + EDGE);
    return {std::round(x0), std::round(y0), content.width, content.height};
}

// The panel comes first because the card layer is its child, and the buttons are made on that
// layer. Their texts start empty; restring fills them and also lays out, so it can run only once
// the buttons and the empty pebble exist.
Shell::Shell(const i18n::Tr& tr, Handlers handlers) : handlers_(std::move(handlers)) {
    panel_ = std::make_unique<key_panel::KeyPanel>([cancel = handlers_.cancel] {
        if (cancel) {
            cancel();
        }
    });
    floating::dress(*panel_, floating::Kind::Other);
    panel_->installEventFilter(new Resigns(panel_.get(), handlers_.key_changed));
    card_layer_ = new QWidget(panel_.get());

    see_all_ = PebbleButton::small(card_layer_, "", design::icons::Icon::More, "");
    see_all_->set_action([open = handlers_.settings] {
        if (open) {
            open();
        }
    });
    hide_button_ = PebbleButton::small(card_layer_, "", std::nullopt, "");
    hide_button_->hide();
    edit_button_ = PebbleButton::icon_only(card_layer_, design::icons::Icon::Edit, "");
    edit_button_->hide();
    empty_ = views::pebble_view::Pebble::make(card_layer_, {0, 0, EMPTY_WIDTH, 60}, 0, 2,
                                              Token::Paper, 4);
    empty_text_ =
        views::paragraph::Paragraph::make(empty_, "", views::styles::body(), Token::InkSoft, true);
    restring(tr);
    layout();
}

Shell::~Shell() = default;

bool Shell::visible() const {
    return panel_->isVisible();
}

bool Shell::is_key() const {
    return panel_->isVisible() && panel_->isActiveWindow();
}

void Shell::restring(const i18n::Tr& tr) {
    const std::string see_all(tr.get("core.pocket.see_all"));
    see_all_->set_content({see_all, {}, design::icons::Icon::More});
    see_all_->set_spoken(see_all);
    const std::string hide(tr.get("core.pocket.hide"));
    hide_button_->set_content({hide, {}, {}});
    hide_button_->set_spoken(hide);
    edit_button_->set_spoken(std::string(tr.get("core.editor.edit_pocket")));
    empty_text_->set_text(std::string(tr.get("core.pocket.empty")));
    const QString label = QString::fromStdString(tr.with("core.pocket.label"));
    card_layer_->setAccessibleName(label);
    panel_->setWindowTitle(label);
    layout();
}

void Shell::set_hide(std::function<void()> action) {
    hide_button_->set_action(std::move(action));
    hide_wired_ = true;
    layout();
}

void Shell::set_edit(std::function<void()> action) {
    edit_button_->set_action(std::move(action));
    edit_wired_ = true;
    layout();
}

void Shell::set_look(const Look& look) {
    if (look == look_) {
        return;
    }
    const bool recut = look.compact != look_.compact;
    look_ = look;
    if (recut) {
        // The cards' pads and type follow the density: made afresh.
        cards_.clear();
    }
    layout();
}

// A view is kept when the card at the same index still has its shape; a card that moves is
// compared with whatever stood at its new place. Kept views are moved out of cards_, and those
// left there are destroyed when the new list replaces it.
void Shell::render(const Shown& shown, const InputPoster& poster) {
    const bool compact = (look_.compact & 1) != 0;
    std::vector<std::unique_ptr<card::CardView>> kept;
    for (std::size_t i = 0; i < shown.cards.size(); ++i) {
        const auto& [module, card] = shown.cards[i];
        const CardLook look = i < shown.looks.size() ? shown.looks[i] : CardLook{};
        if (i < cards_.size() && cards_[i] && cards_[i]->same_shape(module, card, look, compact)) {
            cards_[i]->update(card, poster);
            kept.push_back(std::move(cards_[i]));
        } else {
            kept.push_back(std::make_unique<card::CardView>(card_layer_, module, card, look,
                                                            compact, i, poster));
        }
        kept.back()->set_more(i < shown.blocks.size() ? shown.blocks[i]
                                                      : std::vector<module::ui::Block>{});
    }
    cards_ = std::move(kept);
    spots_.clear();
    // Spots are taken all or none: if their count differs from the cards', spots_ stays empty and
    // lay_out falls back to flow.
    if (shown.spots && shown.spots->size() == shown.cards.size()) {
        for (const auto& s : *shown.spots) {
            spots_.push_back({s.column, s.row, s.width, s.height});
        }
    }
    grid_ = shown.grid;
    layout();
}

layout::Size Shell::lay_out() {
    const Cells c = cells((look_.compact & 1) != 0);
    if (cards_.empty()) {
        see_all_->hide();
        hide_button_->hide();
        edit_button_->hide();
        empty_->show();
        const double h = empty_text_->fit(EMPTY_WIDTH - 32);
        empty_->set_frame({0, 0, EMPTY_WIDTH, h + 32});
        views::place(empty_text_, {16, 16}, empty_text_->size());
        return {EMPTY_WIDTH, h + 32};
    }
    empty_->hide();
    const std::vector<layout::Spot> spots =
        spots_.size() == cards_.size() ? spots_ : layout::flow(cards_.size());
    std::vector<double> heights;
    std::vector<layout::HeightKey> keys;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const double w = card_width(c, spots[i].columns);
        heights.push_back(cards_[i]->fit(w));
        const module::ControlKey key = cards_[i]->card().key;
        // The item number keeps cards with the same id apart, as in a#1 and a#2, and the width in
        // the key keeps apart heights measured at different widths.
        keys.emplace_back(cards_[i]->module(), std::string(key.id) + "#" + std::to_string(key.item),
                          std::lround(w));
    }
    // Has to run before arrange_grid, which reads the same heights; heights_ outlives this call
    // and is emptied when the pocket opens.
    layout::steady(heights, keys, heights_);
    see_all_->show();
    const QSizeF see = {see_all_->fitting_width(), see_all_->size().height()};
    const layout::Arrangement a =
        layout::arrange_grid(spots, heights, layout::Size{see.width(), see.height()},
                             {grid_.columns, grid_.rows, c.height, grid_.whole}, c.width, c.gap);
    // The arrangement counts y from the bottom, widgets from the top: in a height of 300, a card
    // at y 0 and 100 high goes to 300 - 0 - 100 = 200.
    const auto from_top = [&](const layout::Rect& r) {
        return QRectF(r.x, a.height - r.y - r.height, r.width, r.height);
    };
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->pebble()->set_frame(from_top(a.cards[i]));
        cards_[i]->place();
        cards_[i]->pebble()->show();
    }
    const QRectF see_at = from_top(*a.extra);
    see_all_->set_frame(see_at);
    const double edit_x = see_at.x() - BUTTON_GAP - edit_button_->size().width();
    const bool edit_fits = edit_wired_ && edit_x >= 0;
    edit_button_->setVisible(edit_fits);
    if (edit_fits) {
        edit_button_->set_frame(
            {edit_x, see_at.y(), edit_button_->size().width(), edit_button_->size().height()});
    }
    const double hide_width = hide_button_->fitting_width();
    // The hide button starts at 0 and must leave a gap before its neighbour: with edit_x at 82 it
    // may be at most 72 wide. When the edit button is not shown, see_all_ is the neighbour.
    const bool hide_fits =
        hide_wired_ && hide_width + BUTTON_GAP <= (edit_fits ? edit_x : see_at.x());
    hide_button_->setVisible(hide_fits);
    if (hide_fits) {
        hide_button_->set_frame({0, see_at.y(), hide_width, hide_button_->size().height()});
    }
    return {a.width, a.height};
}

// Sizes are rounded up so that a fraction of the content is not cut off. A visible panel is placed
// again from the last x_ and y_, since a new size moves its centre and edges.
void Shell::layout() {
    content_ = lay_out();
    card_layer_->setGeometry(static_cast<int>(MARGIN), static_cast<int>(MARGIN),
                             static_cast<int>(std::ceil(content_.width)),
                             static_cast<int>(std::ceil(content_.height)));
    panel_->resize(static_cast<int>(std::ceil(content_.width + 2 * MARGIN)),
                   static_cast<int>(std::ceil(content_.height + 2 * MARGIN)));
    if (visible()) {
        place_over(x_, y_);
    }
}

// Stores the room that holds_in tests against, so it has to run before holds_in, and again when
// the look or the place changes. With no body set, a square of 110 is taken, centred on x with its
// top at y.
Room Shell::room_in(const Look& look, const displays::Rect& visible, double x, double y) {
    const displays::Rect body = body_.value_or(displays::Rect{x - 55, y - 110, 110, 110});
    room_ = room_for(look, visible, body, y, in_edit());
    return {room_.columns, room_.rows};
}

bool Shell::holds_in(const Shown& shown) const {
    return holds(room_, shown);
}

displays::Rect Shell::visible_at(double x, double y) const {
    const auto screens = displays::current();
    for (const auto& d : screens) {
        if (x >= d.frame.x && x < d.frame.right() && y >= d.frame.y && y < d.frame.top()) {
            return d.visible;
        }
    }
    return screens.empty() ? displays::Rect{0.0, 0.0, 1440.0, 900.0} : screens.front().visible;
}

// The limits of the visible frame apply to the content alone; MARGIN is added round it afterwards,
// so the panel itself may reach past them.
void Shell::place_over(double x, double y) {
    const displays::Rect body = body_.value_or(displays::Rect{x - 55, y - 110, 110, 110});
    const layout::Rect content =
        content_frame(visible_at(x, y), body, x, y, content_, look_.position);
    panel_->setGeometry(
        displays::qt_geometry({content.x - MARGIN, content.y - MARGIN, content.width + 2 * MARGIN,
                               content.height + 2 * MARGIN}));
}

void Shell::show(double x, double y) {
    x_ = x;
    y_ = y;
    const bool opening = !visible() || closing_;
    closing_ = false;
    if (opening) {
        heights_.clear();
        // Makes the end of a hide still under way a stale one, so that it cannot close this
        // window.
        ++generation_;
        layout();
    }
    place_over(x, y);
    if (opening) {
        // Has to come before the panel is shown, or it would appear for a moment at its old
        // opacity.
        panel_->setWindowOpacity(0.0);
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    if (QWindow* window = panel_->windowHandle()) {
        x11::raise(*window);
    }
    if (opening) {
        fade(1.0, {});
    }
}

// The window stays visible until the fade ends; closing_ marks that time and makes a second hide
// do nothing.
void Shell::hide() {
    if (!visible() || closing_) {
        return;
    }
    closing_ = true;
    const std::uint64_t generation = ++generation_;
    fade(0.0, [this, generation] {
        // A show since this hide keeps the window.
        if (generation != generation_) {
            return;
        }
        closing_ = false;
        panel_->hide();
        panel_->setWindowOpacity(1.0);
        layout();
    });
}

// Starts from the present opacity, so a hide halfway through an opening fades from there without a
// jump. Stopping the old animation early does not emit finished, so its done is dropped.
void Shell::fade(double to, std::function<void()> done) {
    if (fading_) {
        fading_->stop();
        delete fading_;
    }
    auto* animation = new QPropertyAnimation(panel_.get(), "windowOpacity", panel_.get());
    animation->setStartValue(panel_->windowOpacity());
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(opening::FADE * 1000));
    QObject::connect(animation, &QPropertyAnimation::finished, panel_.get(),
                     [done = std::move(done)] {
                         if (done) {
                             done();
                         }
                     });
    fading_ = animation;
    // The default policy keeps the animation alive after its end, so fading_ stays valid for the
    // next call to delete.
    animation->start();
}

bool Shell::escape() {
    // Nothing opens inside the pocket yet: Escape closes it.
    return false;
}

// Searches from index and wraps round, past cards without buttons: with four cards and index 2 the
// order is 2, 3, 0, 1. An index out of range starts at 0; if no card has a button, the focus stays
// where it was.
void Shell::focus_card(std::size_t index) {
    if (cards_.empty()) {
        return;
    }
    const std::size_t at = index < cards_.size() ? index : 0;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const auto& buttons = cards_[(at + i) % cards_.size()]->buttons();
        if (!buttons.empty()) {
            buttons.front()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace quenlo::ui::pocket
