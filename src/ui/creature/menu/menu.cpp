#include "ui/creature/menu/menu.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "ui/creature/menu/sheet.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/window/cursor.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::creature_menu {

namespace {

// Sheets slide in with a 0.36 s response and a damping ratio of 0.7; the
// main sheet from 8 points toward the body, a submenu from 24 behind the
// main sheet.
constexpr double SLIDE_RESPONSE = 0.36;
constexpr double SLIDE_RATIO = 0.7;
constexpr double MAIN_SLIDE = 8;
constexpr double SUB_SLIDE = 24;
// Letters typed within a second of each other make one search.
constexpr double TYPING_PAUSE = 1.0;
// Swatches take a click this far beside their dots.
constexpr double SWATCH_SLACK = 4;

void slide_in(sheet::Sheet& sheet, double offset) {
    layer::Layer& layer = sheet.content();
    design::spring::set(layer, "transform.translation.x", offset);
    design::spring::set(layer, "opacity", 0);
    design::spring::animate(layer, "transform.translation.x", 0, SLIDE_RESPONSE, SLIDE_RATIO);
    design::spring::animate(layer, "opacity", 1, SLIDE_RESPONSE, SLIDE_RATIO);
}

void still(sheet::Sheet& sheet) {
    layer::Layer& layer = sheet.content();
    layer.remove_all_animations();
    design::spring::set(layer, "transform.translation.x", 0);
    design::spring::set(layer, "opacity", 1);
}

bool contains(const displays::Rect& r, QPointF p) {
    return p.x() >= r.x && p.x() < r.x + r.width && p.y() >= r.y && p.y() < r.y + r.height;
}

bool contains(const QRectF& r, QPointF p) {
    return p.x() >= r.x() && p.x() < r.right() && p.y() >= r.y() && p.y() < r.bottom();
}

// The pop-up window: it hands every key and pointer event to the menu.
class Window final : public QWidget {
  public:
    explicit Window(Menu& menu) : menu_(menu) {
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_QuitOnClose, false);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Menu"));
    }
    // Set while the menu itself hides the window.
    bool closing = false;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const double time = static_cast<double>(event->timestamp()) / 1000.0;
        switch (event->key()) {
            case Qt::Key_Up:
                return menu_.key(Key::Up, time);
            case Qt::Key_Down:
                return menu_.key(Key::Down, time);
            case Qt::Key_Right:
                return menu_.key(Key::Right, time);
            case Qt::Key_Left:
                return menu_.key(Key::Left, time);
            case Qt::Key_Home:
                return menu_.key(Key::Home, time);
            case Qt::Key_End:
                return menu_.key(Key::End, time);
            case Qt::Key_Return:
            case Qt::Key_Enter:
                return menu_.key(Key::Return, time);
            case Qt::Key_Space:
                return menu_.key(Key::Space, time);
            case Qt::Key_Escape:
                return menu_.key(Key::Escape, time);
            default:
                break;
        }
        QString kept;
        for (const QChar c : event->text()) {
            if (c.isLetterOrNumber() || c.isSurrogate()) {
                kept += c;
            }
        }
        if (!kept.isEmpty()) {
            menu_.typed(kept.toStdString(), time);
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF at = view_point(*event);
        if (event->buttons() != Qt::NoButton) {
            menu_.pointer_drag(at);
        } else {
            menu_.pointer_move(at);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press outside the window closes the pop-up through Qt.
        if (!rect().contains(event->position().toPoint())) {
            QWidget::mousePressEvent(event);
            return;
        }
        menu_.pointer_down(view_point(*event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override { menu_.pointer_up(view_point(*event)); }
    void leaveEvent(QEvent*) override { menu_.pointer_leave(); }
    void hideEvent(QHideEvent*) override {
        if (!closing) {
            menu_.closed_from_outside();
        }
    }

  private:
    [[nodiscard]] QPointF view_point(const QMouseEvent& event) const {
        return {event.position().x(), height() - event.position().y()};
    }
    Menu& menu_;
};

}  // namespace

struct Menu::Staged {
    sheet::Sheet* sheet = nullptr;
    placement::Placed placed;
};

struct Menu::Sub {
    sheet::Sheet* sheet = nullptr;
    std::size_t row = 0;
    placement::Placed placed;
};

Menu::Menu(std::function<void()> on_focus_moved, Screens screens)
    : on_focus_moved_(std::move(on_focus_moved)),
      screens_(std::move(screens)),
      window_(std::make_unique<Window>(*this)) {}

Menu::~Menu() {
    static_cast<Window&>(*window_).closing = true;
}

QWidget& Menu::window() const {
    return *window_;
}

sheet::Sheet* Menu::main_sheet() const {
    return main_ ? main_->sheet : nullptr;
}

sheet::Sheet* Menu::submenu_sheet() const {
    return sub_ ? sub_->sheet : nullptr;
}

displays::Rect Menu::frame() const {
    return panel_;
}

QPointF Menu::origin() const {
    return {panel_.x, panel_.y};
}

void Menu::open(const displays::Rect& body, double x, double y) {
    close();
    visible_ = {};
    const std::vector<displays::Display> screens = screens_ ? screens_() : displays::current();
    bool found = false;
    for (const displays::Display& d : screens) {
        const displays::Rect& f = d.frame;
        if (x >= f.x && x <= f.right() && y >= f.y && y <= f.top()) {
            visible_ = d.visible;
            found = true;
            break;
        }
    }
    if (!found && !screens.empty()) {
        visible_ = screens.front().visible;
    }
    if (!stage(visible_, body, y)) {
        return;
    }
    open_ = true;
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->setFocus(Qt::PopupFocusReason);
    // The pop-up keeps the keyboard but not the pointer: a click on another
    // program reaches that program, and its raw press closes the menu. A
    // press on the program's own windows still comes to the pop-up first.
    if (QWindow* handle = window_->windowHandle(); handle != nullptr && cursor::hearing()) {
        outside_ = std::make_unique<QObject>();
        QObject* watch = outside_.get();
        if (cursor::on_press(watch, [this, watch](std::uint32_t) {
                if (QGuiApplication::topLevelAt(QCursor::pos()) == nullptr) {
                    QTimer::singleShot(0, watch, [this] { closed_from_outside(); });
                }
            })) {
            handle->setMouseGrabEnabled(false);
        }
    }
    slide_in(*main_->sheet, main_->placed.left ? MAIN_SLIDE : -MAIN_SLIDE);
}

sheet::Sheet* Menu::make_sheet(std::vector<model::Item> items, bool in_sub) {
    // An assistive technology's press chooses the row as a click would.
    return new sheet::Sheet(window_.get(), std::move(items), in_sub,
                            [this, in_sub](std::size_t row) { choose(in_sub, row, false); });
}

bool Menu::stage(const displays::Rect& visible, const displays::Rect& body, double pointer_y) {
    remove_sub();
    if (main_) {
        layer::LayerHost::retire(main_->sheet);
        main_.reset();
    }
    if (items_.empty()) {
        return false;
    }
    auto* made = make_sheet(items_, false);
    const QSizeF size = made->size_wanted();
    main_ = std::make_unique<Staged>(
        Staged{made, placement::main_sheet(visible, body, pointer_y, size.width(), size.height())});
    made->show();
    focus_in_sub_ = false;
    layout();
    return true;
}

void Menu::layout() {
    if (!main_) {
        return;
    }
    displays::Rect covered = main_->placed.frame;
    if (sub_) {
        const displays::Rect& s = sub_->placed.frame;
        const double left = std::min(covered.x, s.x);
        const double bottom = std::min(covered.y, s.y);
        const double right = std::max(covered.right(), s.right());
        const double top = std::max(covered.top(), s.top());
        covered = {left, bottom, right - left, top - bottom};
    }
    const double grow = placement::EDGE;
    panel_ = {covered.x - grow, covered.y - grow, covered.width + 2 * grow,
              covered.height + 2 * grow};
    window_->setGeometry(displays::qt_geometry(panel_));
    const auto put = [&](sheet::Sheet& sheet, const displays::Rect& f) {
        sheet.set_frame({f.x - panel_.x, panel_.top() - f.top(), f.width, f.height});
    };
    put(*main_->sheet, main_->placed.frame);
    if (sub_) {
        put(*sub_->sheet, sub_->placed.frame);
    }
}

Menu::Located Menu::locate(QPointF at) const {
    const auto in = [&](const sheet::Sheet& sheet, const displays::Rect& f,
                        Where where) -> std::optional<Located> {
        const displays::Rect local{f.x - panel_.x, f.y - panel_.y, f.width, f.height};
        if (!contains(local, at)) {
            return std::nullopt;
        }
        const QPointF p(at.x() - local.x, at.y() - local.y);
        const auto& rows = sheet.rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].selectable && contains(rows[i].frame, p)) {
                return Located{where, i};
            }
        }
        return Located{where, std::nullopt};
    };
    if (main_) {
        if (auto found = in(*main_->sheet, main_->placed.frame, Where::Main)) {
            return *found;
        }
    }
    if (sub_) {
        if (auto found = in(*sub_->sheet, sub_->placed.frame, Where::Submenu)) {
            return *found;
        }
    }
    return {};
}

sheet::Sheet* Menu::of(bool in_sub) const {
    return in_sub ? submenu_sheet() : main_sheet();
}

sheet::Sheet* Menu::focused() const {
    return of(focus_in_sub_ && sub_);
}

void Menu::focus(bool in_sub, std::optional<std::size_t> row) {
    focus_in_sub_ = in_sub;
    if (sheet::Sheet* s = of(in_sub)) {
        s->set_hot(row, true, true);
    }
}

void Menu::leave() {
    if (sub_) {
        sub_->sheet->set_hot(std::nullopt, false, true);
    } else if (main_) {
        main_->sheet->set_hot(std::nullopt, false, true);
    }
}

void Menu::remove_sub() {
    if (!sub_) {
        return;
    }
    layer::LayerHost::retire(sub_->sheet);
    sub_.reset();
    focus_in_sub_ = false;
    layout();
}

void Menu::open_sub(std::size_t row) {
    if (sub_ && sub_->row == row) {
        return;
    }
    remove_sub();
    if (!main_ || row >= items_.size()) {
        return;
    }
    const auto* parent = std::get_if<model::kind::Submenu>(&items_[row].kind);
    std::vector<model::Item> items = parent != nullptr ? parent->items : std::vector<model::Item>{};
    auto* made = make_sheet(std::move(items), true);
    const QSizeF size = made->size_wanted();
    const QRectF row_rect = main_->sheet->rows()[row].frame;
    sub_ = std::make_unique<Sub>(
        Sub{made, row,
            placement::submenu(visible_, main_->placed, row_rect, size.width(), size.height())});
    made->stackUnder(main_->sheet);
    made->show();
    layout();
    slide_in(*made, sub_->placed.left ? SUB_SLIDE : -SUB_SLIDE);
}

void Menu::enter_sub(std::size_t row) {
    open_sub(row);
    if (!sub_ || !main_) {
        return;
    }
    main_->sheet->set_hot(row, false, true);
    focus_in_sub_ = true;
    sub_->sheet->set_hot(model::end(sub_->sheet->items(), false), true, true);
}

void Menu::key(Key key, double time) {
    if (!main_) {
        return;
    }
    if (key == Key::Space && !typed_.empty() && time - typed_at_ < TYPING_PAUSE) {
        typed(" ", time);
        return;
    }
    typed_.clear();
    sheet::Sheet* sheet = focused();
    const bool in_sub = sheet == submenu_sheet();
    const std::optional<std::size_t> hot = sheet->hot();
    const auto go = [&](std::optional<std::size_t> row) {
        if (!row) {
            return;
        }
        if (!in_sub) {
            remove_sub();
        }
        focus(in_sub, row);
    };
    switch (key) {
        case Key::Up:
            return go(model::step(sheet->items(), hot, false));
        case Key::Down:
            return go(model::step(sheet->items(), hot, true));
        case Key::Home:
            return go(model::end(sheet->items(), false));
        case Key::End:
            return go(model::end(sheet->items(), true));
        case Key::Right:
            if (!hot) {
                focus(in_sub, model::end(sheet->items(), false));
            } else if (!in_sub && sheet->rows()[*hot].submenu) {
                enter_sub(*hot);
            }
            return;
        case Key::Left:
            if (in_sub && sub_) {
                const std::size_t parent = sub_->row;
                remove_sub();
                focus(false, parent);
            }
            return;
        case Key::Space:
        case Key::Return:
            if (hot) {
                choose(in_sub, *hot, true);
            }
            return;
        case Key::Escape:
            dismiss();
            return;
    }
}

void Menu::typed(const std::string& text, double time) {
    if (!main_) {
        return;
    }
    if (time - typed_at_ > TYPING_PAUSE) {
        typed_.clear();
    }
    typed_at_ = time;
    typed_ += text;
    sheet::Sheet* sheet = focused();
    const bool in_sub = sheet == submenu_sheet();
    if (const auto row = model::typed(sheet->items(), typed_, sheet->hot())) {
        if (!in_sub) {
            remove_sub();
        }
        focus(in_sub, row);
    }
}

void Menu::pointer_move(QPointF at) {
    if (!main_) {
        return;
    }
    const QPointF screen = at + origin();
    const std::optional<QPointF> before = std::exchange(last_pointer_, screen);
    const Located found = locate(at);
    switch (found.where) {
        case Where::Outside:
            leave();
            return;
        case Where::Main: {
            if (sub_ && before) {
                const bool over_parent = found.row && *found.row == sub_->row;
                const QPointF d = screen - *before;
                if (placement::heads_for_submenu(over_parent, found.row.has_value(), d.x(), d.y(),
                                                 sub_->placed.left)) {
                    return;
                }
            }
            if (!found.row) {
                return;
            }
            focus_in_sub_ = false;
            main_->sheet->set_hot(found.row, false, true);
            if (main_->sheet->rows()[*found.row].submenu) {
                open_sub(*found.row);
            } else {
                remove_sub();
            }
            return;
        }
        case Where::Submenu:
            focus_in_sub_ = true;
            if (found.row || sub_->sheet->hot()) {
                sub_->sheet->set_hot(found.row, false, true);
            }
            main_->sheet->set_hot(sub_->row, false, true);
            return;
    }
}

void Menu::pointer_down(QPointF at) {
    const Located found = locate(at);
    if (found.where == Where::Outside) {
        dismiss();
        return;
    }
    if (!found.row) {
        return;
    }
    const bool in_sub = found.where == Where::Submenu;
    pressed_ = Pressed{in_sub, *found.row};
    sheet::Sheet* sheet = of(in_sub);
    sheet->set_hot(found.row, false, true);
    sheet->press(true);
}

void Menu::pointer_drag(QPointF at) {
    if (!pressed_) {
        return;
    }
    const Located found = locate(at);
    const bool same = found.row && *found.row == pressed_->row &&
                      (found.where == Where::Submenu) == pressed_->in_sub;
    if (sheet::Sheet* sheet = of(pressed_->in_sub)) {
        sheet->press(same);
    }
}

void Menu::pointer_up(QPointF at) {
    const std::optional<Pressed> was = std::exchange(pressed_, std::nullopt);
    if (!was) {
        return;
    }
    if (sheet::Sheet* sheet = of(was->in_sub)) {
        sheet->press(false);
    }
    const Located found = locate(at);
    if (found.row && *found.row == was->row && (found.where == Where::Submenu) == was->in_sub) {
        choose_at_ = at;
        choose(was->in_sub, was->row, false);
        choose_at_.reset();
    }
}

void Menu::pointer_leave() {
    leave();
}

void Menu::choose(bool in_sub, std::size_t row, bool by_key) {
    sheet::Sheet* sheet = of(in_sub);
    if (sheet == nullptr) {
        return;
    }
    const std::vector<model::Item>& items = sheet->items();
    const model::Item* item = row < items.size() ? &items[row] : nullptr;
    std::optional<std::size_t> option;
    if (!by_key && choose_at_ && item != nullptr) {
        if (const auto* swatches = std::get_if<model::kind::Swatches>(&item->kind)) {
            const displays::Rect& f = in_sub ? sub_->placed.frame : main_->placed.frame;
            const double x = choose_at_->x() - (f.x - panel_.x);
            const auto rects = sheet::swatch_rects(sheet->rows()[row], swatches->names.size());
            for (std::size_t j = 0; j < rects.size(); ++j) {
                if (x >= rects[j].left() - SWATCH_SLACK && x <= rects[j].right() + SWATCH_SLACK) {
                    option = j;
                    break;
                }
            }
        }
    }
    // The callbacks are copied out: running one may replace the items.
    const model::Chosen chosen = model::choosing(item, option);
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, model::chosen::OpenSub>) {
                if (!in_sub) {
                    by_key ? enter_sub(row) : open_sub(row);
                }
            } else if constexpr (std::is_same_v<C, model::chosen::Close>) {
                dismiss();
                if (c.then) {
                    c.then();
                }
            } else if constexpr (std::is_same_v<C, model::chosen::Flip>) {
                sheet->flip(row);
                flipped_ = true;
                if (c.then) {
                    c.then();
                }
            } else if constexpr (std::is_same_v<C, model::chosen::Stay>) {
                if (c.then) {
                    c.then();
                }
            }
        },
        chosen);
}

void Menu::close() {
    if (outside_) {
        outside_.release()->deleteLater();  // its own callback may be what closes
    }
    const bool was_open = std::exchange(open_, false);
    if (was_open) {
        auto& window = static_cast<Window&>(*window_);
        window.closing = true;
        window.hide();
        window.closing = false;
    }
    remove_sub();
    if (main_) {
        layer::LayerHost::retire(main_->sheet);
        main_.reset();
    }
    focus_in_sub_ = false;
    flipped_ = false;  // the next opening builds its sheets from the items
    pressed_.reset();
    typed_.clear();
    last_pointer_.reset();
}

void Menu::dismiss() {
    // The pop-up gives the keyboard back to the window that had it.
    close();
}

void Menu::closed_from_outside() {
    if (!open_) {
        return;
    }
    open_ = false;
    close();
    if (on_focus_moved_) {
        on_focus_moved_();
    }
}

void Menu::keep_above() {
    if (!open_ || window_->windowHandle() == nullptr) {
        return;
    }
    x11::raise(*window_->windowHandle());
}

void Menu::set_items(std::vector<model::Item> items, std::string signature) {
    if (key_ && *key_ == signature && !flipped_) {
        return;
    }
    flipped_ = false;
    key_ = std::move(signature);
    items_ = model::tidy(std::move(items));
    if (!main_) {
        return;
    }
    const displays::Rect old = main_->placed.frame;
    const bool left = main_->placed.left;
    const std::optional<std::size_t> hot = main_->sheet->hot();
    struct Open {
        std::size_t row;
        std::optional<std::size_t> hot;
        bool focus;
    };
    std::optional<Open> was_sub;
    if (sub_) {
        was_sub = Open{sub_->row, sub_->sheet->hot(), focus_in_sub_};
    }
    remove_sub();
    layer::LayerHost::retire(main_->sheet);
    main_.reset();
    if (items_.empty()) {
        close();
        return;
    }
    auto* made = make_sheet(items_, false);
    const QSizeF size = made->size_wanted();
    const displays::Rect frame = placement::inside(
        {old.x, old.top() - size.height(), size.width(), size.height()}, visible_);
    main_ = std::make_unique<Staged>(Staged{made, {frame, left}});
    made->show();
    if (hot && *hot < items_.size() && items_[*hot].selectable()) {
        made->set_hot(hot, false, false);
    }
    layout();
    if (was_sub && was_sub->row < items_.size() &&
        std::holds_alternative<model::kind::Submenu>(items_[was_sub->row].kind)) {
        open_sub(was_sub->row);
        if (sub_) {
            still(*sub_->sheet);
            const auto& sub_items = sub_->sheet->items();
            if (was_sub->hot && *was_sub->hot < sub_items.size() &&
                sub_items[*was_sub->hot].selectable()) {
                sub_->sheet->set_hot(was_sub->hot, false, false);
            }
            focus_in_sub_ = was_sub->focus;
        }
    }
}

}  // namespace quenlo::ui::creature_menu
