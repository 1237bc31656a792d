// A card's panel inside the pocket window: the panel grows out of the card's
// frame into its own while a black veil dims the other cards and a click
// catcher lies over them, and it shrinks back into the card when closed.
// These are the shell's own operations (declared in shell.hpp).

#include "ui/pocket/hosting.hpp"

#include <QApplication>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {

namespace {

namespace views = design::views;
using views::pebble_view::Pebble;

// Points kept free between the panel and the edges of the visible screen area, and between the
// panel and the window's edges where the window grows for it.
constexpr double PANEL_MARGIN = 28;
// The two widths are for panels that name none; the lowest bit of look_.compact picks the narrow
// one.
constexpr double WIDE = 402;
constexpr double NARROW = 336;

// The radii of a covered view's outline: a pebble's own, else the habitat's
// plainest, scaled down so that no edge's two corners overlap.
design::pebble::Radii radii_of(const QWidget* view, const QSizeF& size) {
    design::pebble::Radii r;
    if (const auto* pebble = dynamic_cast<const Pebble*>(view)) {
        r = pebble->radii();
    } else {
        r = design::habitat::current().forms.pebbles[0][0];
    }
    return design::pebble::fitted(r, size.width(), size.height());
}

panel::Words panel_words(const PanelWords& w) {
    return {w.back, w.settings, w.saved};
}

}  // namespace

// The order matters: build_panel leaves the sheet's two rectangles empty, the layout comes before
// the first frame is applied, and only then does the timer run. Applying a frame drops the sheet
// only in the closing phase, so the opened panel is still there to take the focus.
void Shell::open_panel(std::string_view module, module::ControlKey key, bool keys) {
    if (!build_panel(module, key, keys)) {
        return;
    }
    settle_opening();  // the panel grows out of a card that shows
    layout();
    apply_panel(layer::now());
    start_stepping();
    hosting_->opened->panel->focus(keys);
}

// Makes the sheet and stores it in its opening phase, without placing it: `from` and `to` are
// filled by place_panel. One sheet stands at a time, so a second request is refused even while the
// first is still closing. Each refusal comes before anything is changed.
bool Shell::build_panel(std::string_view module, const module::ControlKey& key, bool keys) {
    if (hosting_->opened || closing_ || in_edit()) {
        return false;
    }
    const auto kept = std::find_if(panels_.begin(), panels_.end(),
                                   [&](const auto& p) { return p.first == module; });
    if (kept == panels_.end() || !poster_) {
        return false;
    }
    const module::ui::Panel chosen = kept->second.for_card(key);
    // The sender holds its own copy of the poster, so it does not depend on the shell's member
    // staying as it is.
    const InputPoster poster = poster_;
    auto send = std::make_shared<const std::function<void(std::string_view, module::Input)>>(
        [poster](std::string_view id, module::Input input) {
            if (poster) {
                poster(id, std::move(input));
            }
        });
    // `module` is only a view of the caller's text, while the handler below lives as long as the
    // panel; it captures this copy.
    const std::string id(module);
    auto view = std::make_unique<panel::PanelView>(
        panel_.get(), id, chosen, panel_words(words_.panel), std::move(send),
        [this] { close_panel(); },
        [this, id] {
            if (handlers_.open_module) {
                handlers_.open_module(id);
            }
        });
    // The panel takes on the card's shape, outline, fill and ghost, so that it can start out
    // looking like the card. The card is settled before they are read. Without a card the panel
    // keeps its own look.
    if (card::CardView* card = card_of(id, key)) {
        card->settle();
        Pebble* p = card->pebble();
        view->pebble()->shape_index = p->shape_index;
        view->pebble()->restyle();
        view->set_card_outline(p->radii(), p->fill_token);
        view->set_ghost(card->ghost());
    }
    show_help(false);
    Opened opened;
    opened.panel = std::move(view);
    opened.keys = keys;
    opened.module = id;
    opened.key = key;
    opened.veil = design::views::painted::Painted::make(card_layer_);
    opened.veil_layer = layer::ShapeLayer::make();
    // The veil starts clear; apply_panel sets its opacity from the sheet's progress. The anchor at
    // the corner goes with the bounds from 0,0 that shape_veil gives the layer.
    layer::quietly([&] {
        opened.veil_layer->set_anchor({0, 0});
        opened.veil_layer->set_fill(QColor(0, 0, 0));
        opened.veil->content().add(opened.veil_layer);
        opened.veil->content().set_opacity(0);
    });
    opened.catcher = design::views::card_switch::CardSwitch::make(
        card_layer_, design::views::card_switch::Role::button);
    // A click on the catcher closes the panel, but the keyboard can't land on it.
    opened.catcher->setFocusPolicy(Qt::NoFocus);
    opened.catcher->set_handlers({}, [this] { close_panel(); });
    // Widgets made under a parent that already shows stay hidden until shown. The raises stack the
    // catcher over the veil, which is what lets it take the clicks. The panel is a child of the
    // window, not of the card layer, so it is raised among the window's children.
    opened.veil->show();
    opened.veil->raise();
    opened.catcher->show();
    opened.catcher->raise();
    opened.panel->pebble()->show();
    opened.panel->pebble()->raise();
    opened.timing = {sheet::Phase::opening, layer::now()};
    hosting_->opened = std::move(opened);
    return true;
}

// Both the module and the key must match, since one module can have several cards. The pointer is
// only borrowed from cards_, and is null when the card is gone, which callers have to expect while
// a sheet is open.
card::CardView* Shell::card_of(std::string_view module, const module::ControlKey& key) const {
    for (const auto& c : cards_) {
        if (c && c->module() == module && c->card().key == key) {
            return c.get();
        }
    }
    return nullptr;
}

// The timer is made on first use and kept for later sheets. Starting it again while it runs would
// restart its interval, hence the check.
void Shell::start_stepping() {
    if (hosting_->stepping == nullptr) {
        hosting_->stepping = new QTimer(panel_.get());
        hosting_->stepping->setInterval(1000 / 60);
        QObject::connect(hosting_->stepping, &QTimer::timeout, panel_.get(),
                         [this] { step_sheet(); });
    }
    if (!hosting_->stepping->isActive()) {
        hosting_->stepping->start();
    }
}

// The step comes first because it may settle the sheet or close it altogether; what is left then
// decides whether the timer has more to do. Opening and closing keep it running.
void Shell::step_sheet() {
    apply_panel(layer::now());
    const auto& o = hosting_->opened;
    if ((!o || o->timing.phase == sheet::Phase::settled) && hosting_->stepping != nullptr) {
        hosting_->stepping->stop();
    }
}

// Draws the sheet as it should stand at `now`: the phase and the time since its start give the
// progress, and the progress gives the panel's frame and the veil's strength. The timer calls it,
// and so does every change of place, so it must work at any moment and with no sheet open.
void Shell::apply_panel(double now) {
    const bool reduced = blocks::reduced();
    if (!hosting_->opened) {
        return;
    }
    Opened& o = *hosting_->opened;
    const sheet::Progress at =
        sheet::progress(o.timing.phase, now - o.timing.start, o.from, o.to, reduced);
    if (o.timing.phase == sheet::Phase::opening && at.done) {
        o.timing.phase = sheet::Phase::settled;
    }
    sheet::Step step = sheet::step_at(at.p, o.from, o.to, reduced);
    // The step's frame is in the card layer's coordinates, the panel's in the window's. A frame at
    // x -128 with the layer at x 128 stands at the window's left edge.
    const QPointF shift = card_layer_->pos();
    step.frame = sheet::snap(step.frame, panel_->devicePixelRatioF()).translated(shift);
    o.panel->apply(step);
    layer::quietly([&] { o.veil->content().set_opacity(step.veil * sheet::VEIL); });
    // close_now destroys what `o` refers to, so nothing below may run after it. The layout that
    // follows already finds no sheet.
    if (o.timing.phase == sheet::Phase::closing && at.done) {
        close_now();
        layout();
        return;
    }
    // Ends a fade still running on a card and shows it whole: under an open sheet the veil alone
    // dims the cards.
    for (const auto& c : cards_) {
        fades_->set(c->pebble(), 1);
    }
    // Grown into place, or laid out anew: what stands under the still
    // pointer hovers.
    if (o.timing.phase == sheet::Phase::settled) {
        o.panel->follow_pointer();
    }
}

// Turns the sheet round from wherever it stands, so a panel closed half open shrinks from there.
// The answer is whether there was a sheet at all, so it is true as well when closing_from_now has
// nothing to turn.
bool Shell::close_panel() {
    if (!hosting_->opened) {
        return false;
    }
    Opened& o = *hosting_->opened;
    if (sheet::closing_from_now(o.timing, layer::now(), o.from, o.to, blocks::reduced())) {
        // Takes the keyboard from whatever holds it in the window, before the panel starts to
        // shrink.
        if (QWidget* focused = QApplication::focusWidget();
            focused != nullptr && panel_->isAncestorOf(focused)) {
            focused->clearFocus();
        }
        // refresh_ghost does something only in the closing phase, so it has to follow the turn
        // above.
        refresh_ghost();
        apply_panel(layer::now());
        start_stepping();
        // The step above may already have finished the closing and dropped the sheet, so it is
        // looked up again instead of going through `o`. The focus goes back only for a sheet
        // opened from the keyboard; a tab reason marks it as keyboard focus.
        if (hosting_->opened && hosting_->opened->keys && visible()) {
            // The keyboard goes back to the card it opened from.
            if (card::CardView* card = card_of(hosting_->opened->module, hosting_->opened->key);
                card != nullptr && card->press_surface() != nullptr) {
                card->press_surface()->setFocus(Qt::TabFocusReason);
            }
        }
    }
    return true;
}

// Ends the sheet without playing anything, whatever its phase. The keyboard is released first,
// while the panel still exists to be asked about its children.
void Shell::close_now() {
    if (hosting_->stepping != nullptr) {
        hosting_->stepping->stop();
    }
    release_panel_keyboard();
    if (!hosting_->opened) {
        return;
    }
    // Moved out before anything is torn down, so code that runs meanwhile and asks for the sheet
    // finds none. The panel view itself goes with this local at the end of the function.
    Opened o = std::move(*hosting_->opened);
    hosting_->opened.reset();
    layer::LayerHost::retire(o.catcher);
    layer::LayerHost::retire(o.veil);
    // The panel view retires its own widgets as it goes.
    for (QWidget* view : covered()) {
        fades_->set(view, 1);
    }
}

// The card may have been drawn anew since the panel opened; the shrinking sheet takes the card's
// present picture, so that it ends as what stands there. In other phases the ghost is left alone.
void Shell::refresh_ghost() {
    if (!hosting_->opened || hosting_->opened->timing.phase != sheet::Phase::closing) {
        return;
    }
    if (card::CardView* card = card_of(hosting_->opened->module, hosting_->opened->key)) {
        hosting_->opened->panel->set_ghost(card->ghost());
    }
}

bool Shell::focus_panel() {
    if (!hosting_->opened) {
        return false;
    }
    hosting_->opened->panel->focus(true);
    return true;
}

void Shell::commit_typing() {
    // A pocket's name being typed is kept as the box's leaving would keep
    // it; that leaving waits for the event loop, which a quit no longer runs.
    if (edit_) {
        edit_->keep_rename();
    }
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && panel_->isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

// Narrower than the release in close_panel: a focus elsewhere in the window, outside the panel, is
// left where it is.
void Shell::release_panel_keyboard() {
    if (!hosting_->opened) {
        return;
    }
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && hosting_->opened->panel->pebble()->isAncestorOf(focused)) {
        focused->clearFocus();
    }
}

// What lies under the veil and the catcher, used for the veil's shape and to make the views whole
// again after closing. The empty view and the chat card exclude each other. Hidden views may be in
// the list; shape_veil skips them.
std::vector<QWidget*> Shell::covered() const {
    std::vector<QWidget*> views;
    for (const auto& c : cards_) {
        views.push_back(c->pebble());
    }
    if (has_empty_ && !chat_shows()) {
        views.push_back(empty_);
    }
    if (chat_shows()) {
        views.push_back(chat_->card());
    }
    views.push_back(hide_button_);
    views.push_back(edit_button_);
    views.push_back(see_all_);
    return views;
}

// The veil is the sum of the views' outlines, not one rectangle, so the gaps between the cards are
// not darkened. The list is taken by value because the ask bar is added to it here.
void Shell::shape_veil(layer::ShapeLayer& veil, const QSizeF& size,
                       std::vector<QWidget*> views) const {
    // The ask bar is dimmed with the cards whenever it stands beside them.
    if (bar_shows()) {
        views.push_back(ask_bar_);
    }
    QPainterPath path;
    for (const QWidget* view : views) {
        if (view->isHidden()) {
            continue;
        }
        // A View's widget reaches beyond its frame by the spill, so its geometry would give too
        // large an outline; other widgets have no frame but their geometry.
        QRectF frame = QRectF(view->geometry());
        if (const auto* v = dynamic_cast<const views::View*>(view)) {
            frame = v->frame();
        }
        const design::pebble::Radii r = radii_of(view, frame.size());
        // The layer is y up in the veil's bounds.
        const QRectF up(frame.x(), size.height() - frame.y() - frame.height(), frame.width(),
                        frame.height());
        design::pebble::add_segments(path, design::pebble::outline(up, r));
    }
    layer::quietly([&] {
        veil.set_bounds({0, 0, size.width(), size.height()});
        veil.set_path(path);
    });
}

// Finds the panel's place and the window's size for it, then applies the current step. `visible`
// is the usable screen area and `content` the card grid, both in screen points, y up, while `from`
// and `to` are measured down from the grid's top left.
void Shell::place_panel(const displays::Rect& visible, const displays::Rect& content) {
    if (!hosting_->opened) {
        return;
    }
    Opened& o = *hosting_->opened;
    const QSizeF grid(content.width, content.height);
    // Over the cards: the veil and the catcher.
    o.veil->set_frame({0, 0, grid.width(), grid.height()});
    o.catcher->set_frame({0, 0, grid.width(), grid.height()});
    o.catcher->raise();
    shape_veil(*o.veil_layer, grid, covered());
    const card::CardView* card = card_of(o.module, o.key);
    // With the card gone, the sheet grows from and shrinks to a tiny square in the middle of the
    // grid.
    o.from = card != nullptr ? card->pebble()->frame()
                             : QRectF(grid.width() / 2 - 1, grid.height() / 2 - 1, 2, 2);

    // Screen points, y up.
    const double x = visible.x;
    const double y = visible.y;
    const double w = visible.width;
    const double h = visible.height;
    const displays::Rect current = window_frame();
    const double wx = current.x;
    const double wy = current.y;
    const double ww = current.width;
    const double wh = current.height;
    const module::ui::Panel& shown = o.panel->panel();
    const double wanted_width = shown.width.value_or((look_.compact & 1) != 0 ? NARROW : WIDE);
    double q = std::min(w - 16, wanted_width);
    // The highest and lowest the panel may reach; the inner max keeps a tiny screen from turning
    // the span negative.
    const double top = y + PANEL_MARGIN + std::max(h - 2 * PANEL_MARGIN, 1.0);
    // The content's own bottom, not the layer's room under it.
    const double bottom = std::max(content.y + around_, y + PANEL_MARGIN);
    double u = std::max(top - bottom, 0.0);
    const double wanted = shown.height.value_or(o.panel->fitted(q, u));
    q = std::max(std::min(q, std::max(w - 2 * PANEL_MARGIN, 1.0)), 1.0);
    // Centred on the card, then pushed inside the margins. On a screen from 0 to 1440 a panel 402
    // wide may start between 28 and 1010, so a card centred at 1300 asks for 1099 and gets 1010.
    // The max in the upper limit keeps it from falling below the lower one, which std::clamp does
    // not allow.
    const double card_x = content.x + o.from.x() + o.from.width() / 2 - q / 2;
    const double px = std::round(std::clamp(
        card_x, x + PANEL_MARGIN,
        std::max(x + PANEL_MARGIN + std::max(w - 2 * PANEL_MARGIN, 1.0) - q, x + PANEL_MARGIN)));
    u = std::max(std::min(u, wanted), 1.0);
    // The panel's bottom edge lines up with the card's and it grows upwards; if that passes the
    // top, it slides down. With the top at 872, a panel 600 high wanting to stand at 500 goes to
    // 272, unless the lowest place is higher.
    double py = std::max(content.top() - o.from.bottom(), bottom);
    if (py + u > top) {
        py = std::max(top - u, bottom);
    }
    py = std::round(py);
    // The window grows to hold the panel with a margin.
    const double nx = std::min(wx, std::max(x, px - PANEL_MARGIN));
    const double ny = std::min(wy, std::max(y, py - PANEL_MARGIN));
    const double right = std::max(wx + ww, std::min(x + w, px + q + PANEL_MARGIN));
    const double upper = std::max(wy + wh, std::min(y + h, py + u + PANEL_MARGIN));
    const displays::Rect frame{nx, ny, right - nx, upper - ny};
    if (frame.x != wx || frame.y != wy || frame.width != ww || frame.height != wh) {
        panel_->setGeometry(displays::qt_geometry(frame));
        // The layer moves against the window's growth, so the cards stay put on the screen: 128
        // points more on the left shift it 128 to the right.
        card_layer_->move(static_cast<int>(std::round(content.x - nx)),
                          static_cast<int>(std::round(upper - content.top())));
    }
    o.panel->set_wanted({q, u});
    o.panel->lay_out(q, u);
    // May be negative, or larger than the grid, since the panel is free to reach beyond the cards.
    o.to = QRectF(px - content.x, content.top() - (py + u), q, u);
    // Stays last: a closing that is done drops the sheet in here, and `o` with it.
    apply_panel(layer::now());
}

}  // namespace quenlo::ui::pocket

namespace quenlo::ui::pocket {

// Carries the open sheet over to new contents. True only when the panel reports that it moved; no
// sheet, a panel that is gone and other changes all give false.
bool Shell::keep_panels(const Shown& shown, const InputPoster& poster) {
    if (!hosting_->opened) {
        return false;
    }
    Opened& o = *hosting_->opened;
    const auto kept = std::find_if(shown.panels.begin(), shown.panels.end(),
                                   [&](const auto& p) { return p.first == o.module; });
    if (kept == shown.panels.end()) {
        // The card has no panel any more: it goes at once.
        close_now();
        return false;
    }
    // The sender made at opening holds the poster of that time, so the panel gets a new one along
    // with its contents.
    auto send = std::make_shared<const std::function<void(std::string_view, module::Input)>>(
        [poster](std::string_view id, module::Input input) {
            if (poster) {
                poster(id, std::move(input));
            }
        });
    return o.panel->update(kept->second.for_card(o.key), std::move(send)) == panel::Change::moved;
}

void Shell::after_render() {
    if (hosting_->opened) {
        // New cards stand under the veil.
        hosting_->opened->veil->raise();
        hosting_->opened->catcher->raise();
        refresh_ghost();
    }
}

bool Shell::opens_here(std::string_view module) const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [&](const auto& p) { return p.first == module; });
}

// The returned function holds a bare pointer to this shell and must not be called after it is
// gone.
card::Opener Shell::opener() {
    return [this](std::string_view module, const module::ControlKey& key, bool keys) {
        open_panel(module, key, keys);
    };
}

std::optional<std::string> Shell::open_panel() const {
    if (!hosting_->opened) {
        return std::nullopt;
    }
    return hosting_->opened->module;
}

void Shell::open_card(std::size_t index) {
    // The app opens it (the profile's open card, the shelf after a carried
    // thing): it stands open at once, without the opening turn, and the
    // keyboard stays where the user left it.
    if (index >= cards_.size() ||
        !build_panel(cards_[index]->module(), cards_[index]->card().key, false)) {
        return;
    }
    // Nothing is to be played. deleteLater leaves the timer alive until the event loop returns, so
    // this also works from within its own tick; the null makes start_stepping create a new one for
    // the closing.
    if (hosting_->stepping != nullptr) {
        hosting_->stepping->stop();
        hosting_->stepping->deleteLater();
        hosting_->stepping = nullptr;
    }
    layout();
    // Replaces the opening phase set by build_panel, so the next step draws the sheet fully grown.
    hosting_->opened->timing = {sheet::Phase::settled, layer::now()};
    apply_panel(layer::now());
}

// The pointer is good only until the sheet closes; null means none is open.
const Opened* Shell::opened() const {
    return hosting_->opened ? &*hosting_->opened : nullptr;
}

QRectF Shell::panel_frame() const {
    if (!hosting_->opened) {
        return {};
    }
    return hosting_->opened->panel->pebble()->frame();
}

void Shell::restring_panel() {
    if (hosting_ && hosting_->opened) {
        hosting_->opened->panel->restring(panel_words(words_.panel));
    }
}

}  // namespace quenlo::ui::pocket
