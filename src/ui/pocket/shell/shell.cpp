/*
 * Builds the pocket's window and keeps its pieces laid out and placed. A change goes through
 * layout(): lay_out() and lay_grid() give the pieces their frames and return the content's size,
 * then place_over() puts a visible window on screen and apply_input() sets where it takes the
 * pointer. Frames inside the card layer have y down and start around_ points in, while screen
 * rectangles have y up; place_over() and window_frame() convert between them. lay_grid() sets
 * around_, so it has to run before the layer is sized or placed. content_, room_ and origin_ carry
 * results from one step to later ones.
 */
#include "ui/pocket/shell/shell.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/opening.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/hosting.hpp"
#include "ui/window/first_frame.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/window_watch.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::pocket {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;

constexpr double BUTTON_GAP = 10;
static_assert(SPILL_ROOM >= views::View::SPILL, "the card layer holds its views' spill");

// Shared edges count as inside, so a window that fits exactly is not set again.
bool contains(const displays::Rect& outer, const displays::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.top() <= outer.top();
}

// The key panel whose Tab asks the shell first: Qt moves the focus on Tab
// before any key handler sees it. A Tab key press is offered to `tab_key`
// as the window gets it, before the focused widget does; what it leaves
// goes on to Qt's focus chain, which asks `tab` (as do the focus moves Qt
// makes on its own, when the focused widget hides).
class PocketPanel final : public key_panel::KeyPanel {
  public:
    using KeyPanel::KeyPanel;
    std::function<bool()> tab;
    std::function<bool(QKeyEvent&)> tab_key;
    // Asked first, for either way.
    std::function<bool(bool)> kept_tab;

  protected:
    // The native window may not exist when the panel is constructed, so the filter goes on at a
    // show, and again when the handle has changed.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Show && windowHandle() != watched_) {
            watched_ = windowHandle();
            if (watched_ != nullptr) {
                watched_->installEventFilter(this);
            }
        }
        return KeyPanel::event(event);
    }
    // Returning true ends the delivery, so neither the focused widget nor Qt's focus chain sees
    // that Tab. Shift+Tab, which Qt normally reports as Key_Backtab, is not offered here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_ && event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            if (key.key() == Qt::Key_Tab && tab_key) {
                const auto offer = tab_key;  // it may replace the panel's handlers
                if (offer(key)) {
                    key.accept();
                    return true;
                }
            }
        }
        return KeyPanel::eventFilter(watched, event);
    }
    // Returning true tells Qt that the move is dealt with. kept_tab is asked in both directions,
    // tab for forward moves alone; what both leave follows Qt's own order.
    bool focusNextPrevChild(bool next) override {
        if (kept_tab && kept_tab(next)) {
            return true;
        }
        if (next && tab && tab()) {
            return true;
        }
        return KeyPanel::focusNextPrevChild(next);
    }

  private:
    // Becomes null when the window is destroyed, so a handle made later compares as new and gets
    // the filter.
    QPointer<QWindow> watched_;
};

}  // namespace

Shell::Shell(const i18n::Tr& tr, Handlers handlers)
    : handlers_(std::move(handlers)),
      hosting_(std::make_unique<Hosting>()),
      fades_(std::make_unique<fade::Fades>()) {
    auto* panel = new PocketPanel([cancel = handlers_.cancel] {
        if (cancel) {
            cancel();
        }
    });
    panel->tab = [this] { return tab(); };
    panel->kept_tab = [this](bool next) { return tab_kept(next); };
    // The editor's Tab takes the keyboard to its bar.
    panel->tab_key = [this](QKeyEvent& event) { return edit_ && edit_->key(event); };
    panel_.reset(panel);
    first_frame_ = std::make_unique<first_frame::FirstFrame>(panel_.get(), "pocket");
    floating::dress(*panel_, floating::Kind::Other);
    window_watch::WindowWatch::watch(*panel_, handlers_.key_changed);
    panel_->set_on_key([this](QKeyEvent& event) { return key(event); });
    card_layer_ = new QWidget(panel_.get());
    emerging_ = std::make_unique<emerging::Emerging>(*panel_, *card_layer_);

    // The bottom row is made in the order it reads, Hide, the pencil, See
    // all: Tab follows the order the controls were made in.
    hide_button_ = PebbleButton::small(card_layer_, "", std::nullopt, "");
    hide_button_->hide();
    edit_button_ = PebbleButton::icon_only(card_layer_, design::icons::Icon::Edit, "");
    edit_button_->hide();
    // Its chevron stands after the title, pointing on.
    see_all_ = PebbleButton::small(card_layer_, "", std::nullopt, "");
    see_all_->trailing_icon = design::icons::Icon::More;
    see_all_->rebuild();
    see_all_->set_action([open = handlers_.settings] {
        if (open) {
            open();
        }
    });
    // The height of 100 is provisional; lay_grid() sets the real one from the fitted text.
    empty_ = views::pebble_view::Pebble::make(card_layer_, {0, 0, EMPTY_WIDTH, 100}, 2, 0,
                                              Token::Paper, 4);
    empty_state_ = views::empty_state::EmptyState::make(empty_, design::icons::Icon::YourDay, "");
    empty_->hide();
    make_talk();
    // The buttons were made with empty titles. restring() writes to them, to the layer and to the
    // panel, so it has to come after all of these exist.
    restring(tr);
    layout();
}

Shell::~Shell() {
    // Views that go with the shell may hand the focus on as they hide; the
    // panel must not ask a shell half taken apart where Tab goes.
    static_cast<PocketPanel&>(*panel_).tab = nullptr;
    static_cast<PocketPanel&>(*panel_).tab_key = nullptr;
}

bool Shell::visible() const {
    return panel_->isVisible();
}

bool Shell::is_key() const {
    return panel_->isVisible() && panel_->isActiveWindow();
}

// Until an action is wired, lay_grid() keeps the button hidden, so the flag is set before layout()
// runs. set_edit() works the same way.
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
        restyle_talk();
    }
    show_talk();
    layout();
}

layout::Size Shell::lay_out() {
    ++layouts_;
    layout::Size size = lay_grid();
    // The key help (the pocket's, or the editor's) over everything else, at
    // least as big as it.
    if (design::views::key_help::HelpView* help = help_.get()) {
        // The help is fitted to the size of what lies under it, and its own size then becomes the
        // content's, so the window grows if the help needs more.
        const QSizeF fitted = help->fit(size.width, size.height);
        size = {fitted.width(), fitted.height()};
        help->card()->set_frame({content_origin(), fitted});
        help->card()->raise();
    }
    return size;
}

// Gives the pieces their frames in the card layer and returns the content's size without the spill
// room around it. The editor, when open, lays itself out instead, with no spill room.
layout::Size Shell::lay_grid() {
    if (edit_) {
        around_ = 0;
        return lay_edit();
    }
    around_ = SPILL_ROOM;
    const double in = around_;
    const Cells c = cells((look_.compact & 1) != 0);
    const bool chat = chat_shows();
    // The ask bar under the grid lifts the grid over it.
    const double bar = bar_shows() ? c.gap + bar_height() : 0;
    // When ask_at is 1 the grid is not lifted, but the bar still adds to the total height, so the
    // room for it opens at the top.
    const double lift = look_.ask_at == 1 ? 0 : bar;
    if (cards_.empty() && !chat) {
        see_all_->hide();
        hide_button_->hide();
        edit_button_->hide();
        empty_->setVisible(has_empty_);
        // Neither cards nor an empty state, as before the first rendering: the size is the ask
        // bar's need alone.
        if (!has_empty_) {
            return place_bar({EMPTY_WIDTH, 0}, std::nullopt, bar);
        }
        const double h = empty_state_->fit(EMPTY_WIDTH - 32);
        // Padding is 16 on each side, hence the 32. With a bar of 62 the pebble's top is at 8 + 62
        // = 70 when the bar goes above it, and at 8 when the bar goes below.
        empty_->set_frame({in, in + bar - lift, EMPTY_WIDTH, h + 32});
        views::place(empty_state_, {16, 16}, {EMPTY_WIDTH - 32, h});
        return place_bar({EMPTY_WIDTH, h + 32}, std::nullopt, h + 32 + bar);
    }
    empty_->hide();
    // Spots count only if there is one for each card; after the cards are cleared, old spots may
    // still be held here.
    std::vector<layout::Spot> spots =
        spots_.size() == cards_.size() ? spots_ : layout::flow(cards_.size());
    std::vector<double> heights;
    std::vector<layout::HeightKey> keys;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const double w = card_width(c, spots[i].columns);
        heights.push_back(cards_[i]->fit(w));
        const module::ControlKey key = cards_[i]->card().key;
        // The rounded width is part of the key, so a card that spans more columns gets a key of
        // its own. An id "a" with item 2 becomes "a#2".
        keys.emplace_back(cards_[i]->module(), std::string(key.id) + "#" + std::to_string(key.item),
                          std::lround(w));
    }
    // Runs before the chat's height is added, while heights and keys still pair one to one.
    layout::steady(heights, keys, heights_);
    if (chat) {
        const auto& s = *grid_.chat;
        // The chat goes last, which is why a.cards.back() is its place further down.
        spots.push_back({s.column, s.row, s.width, s.height});
        heights.push_back(
            std::round(((look_.compact & 1) != 0 ? 125.0 : 145.0) * std::max<double>(s.height, 2)));
    }
    const QSizeF see(see_all_->fitting_width(), see_all_->size().height());
    see_all_->show();
    const layout::Arrangement a =
        layout::arrange_grid(spots, heights, layout::Size{see.width(), see.height()},
                             {grid_.columns, grid_.rows, c.height, grid_.whole}, c.width, c.gap);
    const double total = a.height + bar;
    // Flips the arrangement's y, counted from the bottom, into the layer's y, counted from the
    // top. With a total of 400, a rectangle at y 100 that is 88 high and lifted by 62 gets 8 + 400
    // - 100 - 62 - 88 = 158.
    const auto from_top = [&](const layout::Rect& r, double up) {
        return QRectF(in + r.x, in + total - r.y - up - r.height, r.width, r.height);
    };
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->pebble()->set_frame(from_top(a.cards[i], lift));
        cards_[i]->place();
        cards_[i]->pebble()->show();
    }
    if (chat) {
        chat_->card()->set_frame(from_top(a.cards.back(), lift));
        chat_->layout();
    }
    // The bottom row is not lifted: it stays at the foot while the grid makes room for the bar
    // above it. a.extra is dereferenced because a size for See all was passed in.
    const QRectF see_at = from_top(*a.extra, 0);
    see_all_->set_frame(see_at);
    // The row is filled from the right. With See all at x 200 and a pencil 28 wide, the pencil
    // starts at 200 - 10 - 28 = 162; it is dropped if it would start left of the content.
    const double edit_x = see_at.x() - BUTTON_GAP - edit_button_->size().width();
    const bool edit_fits = edit_wired_ && edit_x >= in;
    edit_button_->setVisible(edit_fits);
    if (edit_fits) {
        edit_button_->set_frame(
            {edit_x, see_at.y(), edit_button_->size().width(), edit_button_->size().height()});
    }
    const double hide_width = hide_button_->fitting_width();
    // Hide must end 10 points before the pencil, or before See all where the pencil is dropped. A
    // width of 60 ends at 8 + 60 + 10 = 78, well before 162, so it shows.
    const bool hide_fits =
        hide_wired_ && in + hide_width + BUTTON_GAP <= (edit_fits ? edit_x : see_at.x());
    hide_button_->setVisible(hide_fits);
    if (hide_fits) {
        hide_button_->set_frame({in, see_at.y(), hide_width, hide_button_->size().height()});
    }
    return place_bar({a.width, a.height}, a.extra->y + a.extra->height, total);
}

void Shell::layout() {
    const layout::Size before = content_;
    content_ = lay_out();
    if (emerging_->playing() && !closing_ && !(content_ == before)) {
        settle_opening();  // the pictures no longer show the pieces
    }
    // Rounded up, so that a fractional size does not cut the last row or column of pixels.
    const QSize size(static_cast<int>(std::ceil(content_.width + 2 * around_)),
                     static_cast<int>(std::ceil(content_.height + 2 * around_)));
    if (visible()) {
        card_layer_->resize(size);
        // The input boxes are offset by the layer's position, which place_over() moves, so
        // apply_input() has to follow it.
        place_over(x_, y_);
        apply_input();
    } else {
        // The content starts MARGIN points in either way: the layer stands at 16 - 8 = 8 with its
        // spill room, at 16 in the editor, where around_ is 0.
        const int at = static_cast<int>(MARGIN - around_);
        card_layer_->setGeometry({QPoint(at, at), size});
        panel_->resize(static_cast<int>(std::ceil(content_.width + 2 * MARGIN)),
                       static_cast<int>(std::ceil(content_.height + 2 * MARGIN)));
    }
    if (edit_) {
        edit_->after_layout();
    }
}

Room Shell::room_in(const Look& look, const displays::Rect& visible, double x, double y) {
    // Without a known body, a square of 110 is assumed, centred on x with its top edge at y.
    // place_over() assumes the same one, so that measuring and placing agree.
    const displays::Rect body = body_.value_or(displays::Rect{x - 55, y - 110, 110, 110});
    room_ = room_for(look, visible, body, y, in_edit());
    return {room_.columns, room_.rows};
}

// Answers for the room that room_in() measured last, so room_in() has to be called first for the
// look and place in question.
bool Shell::holds_in(const Shown& shown) const {
    return holds(room_, shown);
}

// Right and top edges are left out, so a point on the border of two screens belongs to one of
// them: with screens meeting at x 1440, 1440 is on the right one. A point on no screen takes the
// first screen listed.
displays::Rect Shell::visible_at(double x, double y) const {
    const auto screens = displays::current();
    for (const auto& d : screens) {
        if (x >= d.frame.x && x < d.frame.right() && y >= d.frame.y && y < d.frame.top()) {
            return d.visible;
        }
    }
    return screens.empty() ? displays::Rect{0.0, 0.0, 1440.0, 900.0} : screens.front().visible;
}

void Shell::place_over(double x, double y) {
    const displays::Rect body = body_.value_or(displays::Rect{x - 55, y - 110, 110, 110});
    const displays::Rect screen = visible_at(x, y);
    const Placed placed = place_content(screen, body, x, y, content_, look_.position);
    const layout::Rect& content = placed.content;
    // Room for the pieces' overshoot and lean as they grow out of the point.
    const design::opening::Around around =
        design::opening::around({content.x, content.y, content.width, content.height},
                                design::habitat::current().emergence, placed.from_x, placed.from_y);
    const displays::Rect wanted{around.window.x, around.window.y, around.window.width,
                                around.window.height};
    displays::Rect frame = window_frame();
    // While the wanted frame still lies inside the window, the window stays put and just the layer
    // moves within it. It is not shrunk here either.
    if (!visible() || !contains(frame, wanted)) {
        panel_->setGeometry(displays::qt_geometry(wanted));
        frame = wanted;
    }
    // The layer holds its room around the content.
    const double a = around_;
    const displays::Rect layer{content.x - a, content.y - a, content.width + 2 * a,
                               content.height + 2 * a};
    // Both tops are measured upwards, so their difference is the offset down from the window's
    // top: 900 - 860 = 40.
    card_layer_->move(static_cast<int>(std::round(layer.x - frame.x)),
                      static_cast<int>(std::round(frame.top() - layer.top())));
    // The point the pocket grows out of, in the layer's own coordinates with y down.
    origin_ = QPointF(placed.from_x - layer.x, layer.top() - placed.from_y);
    place_panel(screen, layer);
}

displays::Rect Shell::window_frame() const {
    const QRect g = panel_->geometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // from_qt() gets the primary screen's geometry for the change to y up; without a primary
    // screen it gets an empty rectangle.
    return displays::from_qt(g.x(), g.y(), g.width(), g.height(),
                             primary != nullptr ? primary->geometry() : QRect());
}

}  // namespace quenlo::ui::pocket
