/*
 * Joins a Qt widget to the panel the app core drives. The widget passes paint, mouse and drag
 * events to the panel, which answers through the handlers; each tick the core hands over a
 * creature or a prop, and the panel stores it, asks the live view for a drawing, moves the carried
 * sheet and renews the region that takes the pointer. Screen points have y growing upward, widget
 * pixels downward, and hit tests measure from the drawing origin, the frame's corner plus shift_.
 * Many entry points borrow busy_ and drop a call that arrives during another.
 */
#include "ui/creature_window/window.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <system_error>

#include "base/log.hpp"
#include "ui/creature_view/placeholder.hpp"
#include "ui/creature_window/prop_shown.hpp"
#include "ui/design/motion.hpp"
#include "ui/drag/read.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/power.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::creature_window {
namespace {

using creature_view::Point;

// Marks the panel in use for one operation; a callback arriving meanwhile
// finds it set and does nothing.
class Borrow {
  public:
    explicit Borrow(bool& flag) : flag_(flag), ok_(!flag) { flag_ = true; }
    ~Borrow() {
        // Only the borrow that found the flag clear may clear it. A failed inner one would
        // otherwise free the panel in the middle of the outer operation.
        if (ok_) {
            flag_ = false;
        }
    }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;
    explicit operator bool() const { return ok_; }

  private:
    bool& flag_;
    bool ok_;
};

QRect primary_geometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0);
}

// Never below 1, and 1 as well when the ratio is not a finite number.
double backing_scale(const QWidget& widget) {
    const double s = widget.devicePixelRatioF();
    return std::isfinite(s) && s > 1.0 ? s : 1.0;
}

// The prop footprint: 0.7 x 1.25 units, the prop's body centred on 0.35 units.
creature::footprint::Footprint prop_footprint(double size) {
    if (!std::isfinite(size) || !(size > 0.0)) {
        size = 1.0;
    }
    // At size 1 the unit is 150 points: the panel is 105 by 187.5, and the body is 45 wide from
    // 30, so its centre lies at 52.5, which is 0.35 units.
    const double u = 150.0 * size;
    creature::footprint::Footprint fp{};
    const creature::footprint::Rect body{0.2 * u, 0, 0.3 * u, 0.22 * u};
    fp.body = body;
    // A prop has a single body, so it fills all three hit rectangles.
    fp.hits = {body, body, body};
    fp.panel = {0.7 * u, 1.25 * u};
    fp.anchor = {0.35 * u, 0};
    fp.top = {0.35 * u, 0};
    fp.centre = 0.35 * u;
    fp.centre_again = 0.35 * u;
    fp.crown = 0;
    fp.tall = 0;
    fp.nose = fp.nose_again = {0.35 * u, 0};
    fp.settle_tolerance = 0.02 * u;
    fp.unit = u;
    fp.size = size;
    fp.margin = std::round(0.12 * u);
    return fp;
}

bool exists(const std::string& path) {
    // A path that cannot be looked up counts as missing and does not throw.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

// --- accessibility ------------------------------------------------------------

// The creature's own window is one button for assistive technologies: a
// press taps the creature, the menu action opens its menu.
class CreatureButton final : public QAccessibleWidget {
  public:
    CreatureButton(QWidget* widget, Panel& panel)
        : QAccessibleWidget(widget, QAccessible::Button), panel_(panel) {}
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            panel_.accessible_press();
        } else if (name == showMenuAction()) {
            panel_.accessible_menu();
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!panel_.interactive()) {
            s.invisible = true;  // off stage the creature is no element to reach
        }
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::fromStdString(panel_.accessible_value());
        }
        return QAccessibleWidget::text(t);
    }

  private:
    Panel& panel_;
};

// Qt asks this for an object's accessible interface. Null leaves the object to Qt's other
// factories, so other widgets, and panels of the other roles, keep their usual one.
QAccessibleInterface* creature_button(const QString& key, QObject* object) {
    // The host has no meta-object of its own: it is asked for as a QWidget.
    auto* host = key == QLatin1String("QWidget") ? dynamic_cast<CreatureHost*>(object) : nullptr;
    if (host == nullptr || host->panel().role() != Role::Creature) {
        return nullptr;
    }
    return new CreatureButton(host, host->panel());
}

// --- the widget ------------------------------------------------------------

CreatureHost::CreatureHost(Panel& panel) : panel_(panel) {
    // The static runs the installation once per process, however many panels are made.
    static const bool installed = [] {
        QAccessible::installFactory(creature_button);
        return true;
    }();
    (void)installed;
}

void CreatureHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Source mode replaces the old pixels. Filling with a transparent colour in the usual mode
    // would change nothing, and the last picture would show through.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    Panel& w = panel_;
    p.translate(w.shiver_offset(), 0);
    // The placeholder stands in as long as there is no live view or its first picture has not
    // come.
    if (w.live_ && !w.live_->image().isNull()) {
        p.drawImage(QRectF(rect()), w.live_->image());
        // This raises the presented number, which set_opacity waits for before it lets a hidden
        // panel appear.
        w.live_->painted();
        // The live picture is made without the sign, so the widget paints the sign over it.
        if (w.shown_ && shows_creature(w.role_) && w.shown_->has_sign()) {
            const auto& fp = w.footprint_;
            const auto at = creature_view::sign_at(fp);
            const auto& pal = w.shown_->palette;
            p.save();
            // Moves the painter to the drawing origin and turns y upward, so footprint coordinates
            // can be used as they are. With a height of 206 and a shift of 18 the origin lies 188
            // pixels from the top.
            p.translate(w.shift_.x, height() - w.shift_.y);
            p.scale(1, -1);
            // When the creature leans left the sign is mirrored across the panel: in one 150 wide,
            // an x of 100 becomes 50.
            creature_view::bubble(p, w.shown_->overhead, w.shown_->badge,
                                  QColor(pal.freckle.r, pal.freckle.g, pal.freckle.b),
                                  QColor(pal.cheek.r, pal.cheek.g, pal.cheek.b),
                                  w.shown_->scene.lean >= 0 ? at.x : fp.panel.width - at.x, at.y,
                                  creature_view::sign_size(fp));
            p.restore();
        }
    } else if (w.shown_ && shows_creature(w.role_)) {
        creature_view::draw(p, *w.shown_, w.footprint_, height(), w.shift_.x, w.shift_.y);
    }
    // The sheet comes last so that it lies over the creature. It needs a first place_held to have
    // a placement, and it stays away while a pull carries it.
    if (w.held_ && w.held_->placed && !w.held_->hidden && w.held_->look) {
        p.save();
        p.translate(w.shift_.x, height() - w.shift_.y);
        p.scale(1, -1);
        held::draw(
            p, *w.held_->look, w.held_->placement,
            held::Sheet{sheet_size(w.footprint_.unit).first, sheet_size(w.footprint_.unit).second});
        p.restore();
    }
}

void CreatureHost::mousePressEvent(QMouseEvent* event) {
    // Taken on the screen and not in the widget, since the panel may itself move under the pointer
    // during a drag.
    const Point at = panel_.screen_of(event->globalPosition());
    if (event->button() == Qt::RightButton) {
        panel_.open_menu(at);
    } else if (event->button() == Qt::LeftButton) {
        panel_.pressed(at, event->modifiers().testFlag(Qt::ControlModifier),
                       event->modifiers().testFlag(Qt::MetaModifier));
    }
    event->accept();
}

void CreatureHost::mouseMoveEvent(QMouseEvent* event) {
    const Point at = panel_.screen_of(event->globalPosition());
    if (event->buttons().testFlag(Qt::LeftButton)) {
        panel_.dragged(at);
    } else {
        panel_.moved(at);
    }
}

void CreatureHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        panel_.released(panel_.screen_of(event->globalPosition()));
    }
}

void CreatureHost::leaveEvent(QEvent*) {
    panel_.left();
}

void CreatureHost::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void CreatureHost::dragMoveEvent(QDragMoveEvent* event) {
    Panel& w = panel_;
    // The borrow lasts through tell, so a place or show_creature that a handler calls from there
    // does nothing.
    Borrow borrow(w.busy_);
    if (!borrow) {
        event->ignore();
        return;
    }
    const auto action = w.drag_answer(*event);
    // Hover and Left are told only when the answer changes. A drag that moves ten times over the
    // creature gives one Hover.
    const bool was = w.drag_hover_;
    w.drag_hover_ = action.has_value();
    if (!action) {
        if (was) {
            w.tell(drag::Left{});
        }
        event->ignore();
        return;
    }
    if (!was) {
        w.tell(drag::Hover{});
    }
    event->setDropAction(*action);
    event->accept();
}

void CreatureHost::dragLeaveEvent(QDragLeaveEvent*) {
    Panel& w = panel_;
    Borrow borrow(w.busy_);
    if (borrow && w.drag_hover_) {
        w.drag_hover_ = false;
        w.tell(drag::Left{});
    }
}

void CreatureHost::dropEvent(QDropEvent* event) {
    Panel& w = panel_;
    Borrow borrow(w.busy_);
    if (!borrow) {
        event->ignore();
        return;
    }
    const Point at = w.screen_of(mapToGlobal(event->position()));
    const auto action = w.drag_answer(*event);
    // Either refusal also ends a hover that was announced before, so the handler does not wait for
    // a drop that will not come.
    const auto refuse = [&] {
        if (w.drag_hover_) {
            w.drag_hover_ = false;
            w.tell(drag::Left{});
        }
        event->ignore();
    };
    if (!action) {
        refuse();
        return;
    }
    // The offered formats may be acceptable and still hold nothing to take, hence the second test.
    auto things = drag::read(*event->mimeData(), w.catching_, w.pictures_);
    if (things.empty()) {
        refuse();
        return;
    }
    w.drag_hover_ = false;
    // Kept for set_carry: if the larger carry arrives within 3 seconds, its sheet flies in from
    // this point.
    w.dropped_ = std::make_pair(w.local(at), w.now());
    event->setDropAction(*action);
    event->accept();
    w.tell(drag::Dropped{std::move(things)});
}

// --- the panel ---------------------------------------------------------------

Panel::Panel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers,
             std::filesystem::path pictures)
    : role_(role),
      footprint_(footprint),
      handlers_(std::move(handlers)),
      pictures_(std::move(pictures)),
      host_(std::make_unique<CreatureHost>(*this)) {
    // Seconds since the panel was made, on a steady clock, which a change of the system time does
    // not move.
    const auto born = std::chrono::steady_clock::now();
    clock = [born] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - born).count();
    };
    floating::dress(*host_, floating::Kind::Creature);
    // The flag is set before winId, so the native window is created with it.
    if (!takes_pointer(role_)) {
        host_->setWindowFlag(Qt::WindowTransparentForInput);
    }
    host_->setAcceptDrops(false);
    // Creates the native window without showing it. Until it exists windowHandle gives null, and
    // follow_pointer could set no input region.
    host_->winId();
    resize(footprint);
}

Panel::~Panel() = default;

bool Panel::visible() const {
    return host_->isVisible();
}

displays::Rect Panel::frame() const {
    return frame_;
}

creature_view::Point Panel::screen_of(const QPointF& global) const {
    const QRect primary = primary_geometry();
    // Turns y around at the bottom of the primary screen: on one 1080 high at the origin, a Qt y
    // of 100 becomes 980.
    return {global.x() - primary.x(), primary.y() + primary.height() - global.y()};
}

creature_view::Point Panel::local(Point screen) const {
    return {screen.x - (frame_.x + shift_.x), screen.y - (frame_.y + shift_.y)};
}

// The result points into footprint_ and shown_, so it must be used at once and not kept past a
// change of either. Only the creature's own panel adds the reach and the carried sheet; a touched
// prop has just its footprint.
Hit Panel::hit() const {
    Hit h;
    h.footprint = &footprint_;
    if (role_ == Role::Creature) {
        if (shown_) {
            h.reach = &shown_->reach;
        }
        if (held_ && held_->placed && !held_->hidden) {
            h.held = held_box(held_->centre, held_->scale, footprint_.body.w, footprint_.unit);
        }
    }
    return h;
}

bool Panel::on_target(Point screen) const {
    if (!takes_pointer(role_)) {
        return false;
    }
    const Point q = local(screen);
    return creature_window::on_target(hit(), q.x, q.y);
}

bool Panel::on_held(Point screen) const {
    if (!held_ || !held_->placed || held_->hidden) {
        return false;
    }
    const Point q = local(screen);
    return held_box(held_->centre, held_->scale, footprint_.body.w, footprint_.unit)
        .contains(q.x, q.y);
}

void Panel::place(const displays::Rect& frame, bool snap, double x, double y) {
    Borrow borrow(busy_);
    if (!borrow) {
        return;
    }
    // The same frame and point as last time leave shift_ as it is. A resize clears last_place_, so
    // the next placement works the origin out again.
    const auto args = std::make_tuple(frame, x, y);
    bool changed = false;
    if (!last_place_ || *last_place_ != args) {
        last_place_ = args;
        const Origin next = origin_in(frame, x, y, snap && !whole_points(), backing_scale(*host_));
        changed = next != shift_;
        shift_ = next;
    }
    // The window sits on whole points, and the fraction goes into shift_. With a frame x of 10.4,
    // an origin x of 30.4 and snapping at scale 2, the window goes to 10 and the shift is 20.5; a
    // small move changes the shift without moving the window.
    const displays::Rect whole = whole_frame(frame);
    if (whole != frame_) {
        frame_ = whole;
        const auto qt = displays::to_qt(whole, primary_geometry());
        host_->setGeometry(static_cast<int>(qt[0]), static_cast<int>(qt[1]),
                           static_cast<int>(qt[2]), static_cast<int>(qt[3]));
        changed = true;
    }
    if (changed) {
        host_->update();
    }
}

void Panel::resize(const creature::footprint::Footprint& footprint) {
    footprint_ = footprint;
    // Until the next place the origin stands at the left edge, one margin above the bottom.
    shift_ = {0.0, footprint_.margin};
    last_place_.reset();
    if (live_) {
        live_->forget();  // the next tick presents at the new size
    }
    // The bottom left corner stays where it is.
    frame_.width = std::ceil(footprint_.panel.width);
    // The margin adds room below the floor line: a prop of size 1 needs 187.5 + 18 = 205.5 and
    // gets 206.
    frame_.height = std::ceil(footprint_.panel.height + footprint_.margin);
    const auto qt = displays::to_qt(frame_, primary_geometry());
    host_->setGeometry(static_cast<int>(qt[0]), static_cast<int>(qt[1]), static_cast<int>(qt[2]),
                       static_cast<int>(qt[3]));
    host_->update();
    follow_pointer();
}

void Panel::resize_prop(double size) {
    resize(prop_footprint(size));
}

void Panel::release_live(std::uint64_t generation) {
    // A new model also clears the failure mark, so a renderer that failed for the last one is
    // tried again.
    if (generation != generation_) {
        drop_live();
        live_failed_ = false;
        generation_ = generation;
    }
}

void Panel::drop_live() {
    if (live_) {
        live_.reset();
        // The repaint puts the placeholder where the dropped picture was.
        host_->update();
    }
}

// Gives true when the live view has charge of the picture, even if this tick drew nothing, and
// false when the placeholder must be painted. Both callers set shown_ first, as it is read here
// without a test, and both hold busy_.
bool Panel::present_live(const StageView& stage) {
    if (stage.generation != generation_) {
        drop_live();
        live_failed_ = false;
        generation_ = stage.generation;
    } else if (live_failed_) {
        // After a failure the placeholder stays until the generation changes; without this the
        // view would be asked for again at every tick.
        return false;
    }
    if (!live_) {
        if (!stage.live) {
            return false;
        }
        auto answer = stage.live();
        // Still waiting is no failure: the placeholder is drawn and the next tick asks again.
        if (std::holds_alternative<creature_view::Waiting>(answer)) {
            return false;
        }
        // A finished answer that holds no view is a failure, and live_failed_ records it.
        if (auto* made = std::get_if<std::unique_ptr<creature_view::Live>>(&answer);
            made && *made) {
            live_ = std::move(*made);
        } else {
            live_failed_ = true;
            return false;
        }
    }
    // The request is used up here, past the returns above, so it outlasts the ticks spent waiting
    // for a live view.
    const bool forced = std::exchange(force_present_, false);
    const bool seen = host_->isVisible() && alpha_ > 0.001;
    if (!forced && !seen) {
        live_->forget();  // draw as soon as the window shows
        return true;
    }
    // Makes the pacer forget its last drawing, since a frame that looks unchanged might be turned
    // down and the opacity wait needs a new one.
    if (forced) {
        live_->forget();
    }
    power::watch();
    const double scale = backing_scale(*host_);
    creature_view::Present how;
    // Only critical heat forces the battery quality here; the low-power state counts when the
    // setting allows it.
    how.quality = choose_quality(stage.forced, stage.quality, stage.battery_on_low_power,
                                 power::thermal() == power::Thermal::Critical,
                                 power::LOW_POWER.load(std::memory_order_relaxed));
    how.pace = stage.pace;
    how.offset_x = shift_.x;
    how.offset_y = shift_.y;
    how.time = stage.time;
    // Sizes in device pixels, at least 1: at scale 1.5 a width of 105 points is 157.5 and rounds
    // to 158.
    how.width = std::max(1, static_cast<int>(std::lround(scale * host_->width())));
    how.height = std::max(1, static_cast<int>(std::lround(scale * host_->height())));
    const auto drawn = live_->present(*shown_, how);
    // The view is given up for this generation, so the warning is logged once and not at every
    // tick.
    if (!drawn) {
        log::warn("drawing the creature: {}; drawing the placeholder", drawn.error());
        drop_live();
        live_failed_ = true;
        return false;
    }
    if (*drawn) {
        host_->update();
    }
    return true;
}

void Panel::set_label(const std::string& label) {
    label_ = label;
    host_->setWindowTitle(QString::fromStdString(label));
    if (role_ == Role::Creature) {
        host_->setAccessibleName(QString::fromStdString(label));
    }
}

void Panel::set_value(const std::string& value) {
    value_ = value;
    tell_value();
}

std::string Panel::accessible_value() const {
    std::optional<std::string> name;
    if (held_) {
        name = held_->carry.label;
    }
    return accessibility_value(value_, name);
}

void Panel::accessible_press() {
    if (role_ == Role::Creature && !busy_) {
        // Goes straight to the handler as a finished tap; no press is tracked and no point is
        // tested.
        send({touch::Tap{}});
    }
}

void Panel::accessible_menu() {
    if (role_ == Role::Creature && !busy_ && handlers_.menu) {
        const displays::Rect body = body_on_screen();
        const auto menu = handlers_.menu;
        // There is no pointer to go by, so the menu is asked for at the middle of the body.
        menu(body, body.x + body.width / 2, body.y + body.height / 2);
    }
}

// The text joins value_ with the carried thing's label, so a change of either must come through
// here.
void Panel::tell_value() {
    if (role_ == Role::Creature) {
        host_->setAccessibleDescription(QString::fromStdString(accessible_value()));
    }
}

namespace {
constexpr double SHIVER_SECONDS = 0.4;
}  // namespace

void Panel::shiver(double delay) {
    if (design::motion::reduced()) {
        return;
    }
    // A start in the future holds the delay. A second call while one runs simply sets a new start
    // and keeps the same timer.
    shiver_from_ = now() + std::max(delay, 0.0);
    if (shiver_timer_ == nullptr) {
        // The timer is a child of the host and is deleted with it. It ticks about sixty times a
        // second and is made at the first shiver only.
        shiver_timer_ = new QTimer(host_.get());
        shiver_timer_->setInterval(16);
        QObject::connect(shiver_timer_, &QTimer::timeout, host_.get(), [this] {
            // The update below also follows the stop, and that last paint puts the creature back
            // at offset 0.
            if (!shiver_from_ || now() > *shiver_from_ + SHIVER_SECONDS) {
                shiver_from_.reset();
                shiver_timer_->stop();
            }
            host_->update();
        });
    }
    shiver_timer_->start();
}

double Panel::shiver_offset() const {
    if (!shiver_from_) {
        return 0.0;
    }
    // Negative while the delay runs, which leaves the creature still. At 1/24 second the sine is
    // at its peak and the offset is 2 x (1 - 0.104), about 1.8 points.
    const double t = now() - *shiver_from_;
    if (t < 0 || t > SHIVER_SECONDS) {
        return 0.0;
    }
    // Six swings a second dying out over the shake.
    return 2.0 * std::sin(2 * M_PI * 6 * t) * (1 - t / SHIVER_SECONDS);
}

void Panel::set_opacity(double alpha) {
    // Judged by the alpha in force, not the one asked for: a panel that cannot be seen yet has to
    // go through the wait.
    const bool showing = host_->isVisible() && alpha_ > 0.001;
    std::optional<Counters> counters;
    if (live_) {
        counters = Counters{live_->submitted(), live_->presented()};
    }
    const auto step = opacity_wait_.step(alpha, showing, counters);
    // Kept until present_live next reaches its draw, which then goes ahead although the panel is
    // not visible.
    if (step.force_present) {
        force_present_ = true;
    }
    // An alpha of 0 does not hide the window; order_out does that.
    if (step.alpha > 0.0 && !host_->isVisible()) {
        host_->show();
        x11::dress(*host_->windowHandle());
        follow_pointer();
    }
    // Steps too small to see are not passed on to the window system.
    if (std::abs(step.alpha - alpha_) > 0.001) {
        alpha_ = step.alpha;
        host_->setWindowOpacity(alpha_);
    }
}

void Panel::set_raised(bool raised) {
    if (raised == raised_) {
        return;
    }
    raised_ = raised;
    if (raised && host_->windowHandle() != nullptr) {
        x11::raise(*host_->windowHandle());
    }
}

std::optional<Drag> Panel::drag() const {
    // A press on the carried sheet, or one that has not moved away yet, is no drag of the
    // creature. A release sets the state to idle, which ends the drag here too.
    if (tracker_.state != touch::Press::Creature || !tracker_.moved_away) {
        return std::nullopt;
    }
    return Drag{tracker_.origin.x, tracker_.origin.y, tracker_.press.x, tracker_.press.y};
}

Head Panel::head() const {
    const auto& f = footprint_;
    // The height runs from the body's lower edge to its top, so the rectangle covers the body from
    // the footprint's y upward.
    return {{shift_.x + f.body.x, shift_.y + f.body.y, f.body.w, f.body_top() - f.body.y}, f.unit};
}

PropGeometry Panel::prop_geometry() const {
    const auto& f = footprint_;
    return {f.anchor.x, f.margin, f.panel.width, f.panel.height};
}

void Panel::set_interactive(bool on) {
    if (on == interactive_) {
        return;
    }
    // Stored before the event goes out, because a listener may ask for the state at once and state
    // reads this field.
    interactive_ = on;
    if (role_ == Role::Creature) {
        QAccessible::State changed;
        // The event names the bits that changed, not their new values, so invisible is set whether
        // the creature comes or goes.
        changed.invisible = true;
        QAccessibleStateChangeEvent event(host_.get(), changed);
        QAccessible::updateAccessibility(&event);
    }
}

void Panel::order_front() {
    if (!host_->isVisible()) {
        host_->show();
        x11::dress(*host_->windowHandle());
        follow_pointer();
    }
    host_->raise();
    if (host_->windowHandle() != nullptr) {
        x11::raise(*host_->windowHandle());
    }
}

void Panel::order_out() {
    if (host_->isVisible()) {
        host_->hide();
    }
}

void Panel::set_catching_on(bool on) {
    if (on != catching_on_) {
        catching_on_ = on;
        // Renewed at once and not at the next tick. With catching off the region is empty and
        // clicks reach what lies below.
        follow_pointer();
    }
}

void Panel::set_catching(module::carry::Catching catching) {
    if (catching == catching_) {
        return;
    }
    catching_ = catching;
    // Only the creature's own panel takes drops, and only while the module catches something;
    // otherwise Qt sends it no drag events.
    host_->setAcceptDrops(role_ == Role::Creature && catching != module::carry::Catching::Nothing);
}

displays::Rect Panel::body_on_screen() const {
    // A handler called in the middle of an operation, as the drag events are, gets an empty
    // rectangle.
    if (busy_) {
        return {};
    }
    return {frame_.x + shift_.x + footprint_.body.x, frame_.y + shift_.y + footprint_.body.y,
            footprint_.body.w, footprint_.body.h};
}

void Panel::show_creature(creature_view::Shown shown, const StageView& stage) {
    Borrow borrow(busy_);
    if (!borrow) {
        return;
    }
    bool redraw = !shown_;
    if (shown_) {
        const auto& was = *shown_;
        const bool before = was.has_sign();
        const bool now = shown.has_sign();
        const auto& o = shown.overhead;
        // The widget paints the sign itself, so a change of it needs a repaint even when the live
        // view draws nothing new. That is when it comes or goes, when its kind, badge or side
        // changes, and for kinds 1, 3 and 4 when the step does.
        redraw =
            before != now ||
            (now && (o.kind != was.overhead.kind ||
                     ((o.kind == 1 || o.kind == 3 || o.kind == 4) && o.step != was.overhead.step) ||
                     shown.badge != was.badge || (shown.scene.lean >= 0) != (was.scene.lean >= 0)));
        if (shown.frame && was.frame) {
            // Keep the frame's storage from tick to tick.
            auto frame = std::move(shown.frame);
            // The old frame leaves shown_ here, so the comparisons above must be done first;
            // shown_ as a whole is replaced below.
            shown.frame = std::move(shown_->frame);
            creature_view::copy_frame(*shown.frame, *frame);
        }
    }
    // Must come before present_live and place_held, which both read shown_.
    shown_ = std::move(shown);
    if (!present_live(stage)) {
        redraw = true;  // the placeholder draws the whole creature
    }
    // The carried sheet may move at any tick and is painted by the widget, so carrying something
    // means a repaint each time.
    if (held_) {
        place_held();
        redraw = true;
    }
    if (redraw) {
        host_->update();
    }
    // Last, because the region depends on the new reach and on where the sheet has just been put.
    follow_pointer();
}

void Panel::show_scene(const creature::scene::Scene& scene, creature_view::Overhead overhead) {
    if (reader_) {
        auto [shown, stage] = reader_(scene, overhead);
        show_creature(std::move(shown), stage);
        return;
    }
    // Without a reader there is no model frame to pass on, only the scene, the sign and the
    // panel's own palette.
    creature_view::Shown shown;
    shown.scene = scene;
    shown.overhead = overhead;
    shown.palette = palette_;
    show_creature(std::move(shown));
}

void Panel::show_prop(const behavior::toys::ToyView& pose, double size) {
    Borrow borrow(busy_);
    if (!borrow) {
        return;
    }
    const StageView stage = stage_ ? stage_() : StageView{};
    if (!shown_) {
        shown_.emplace();
    }
    // Changes the kept shown_ in place instead of building a new one for every tick.
    prop_shown(*shown_, pose, size, footprint_);
    shown_->palette = stage_ ? stage.palette : palette_;
    shown_->recolour = stage.recolour;
    // Without a live view nothing is drawn: the flat figure has no props.
    (void)present_live(stage);
    follow_pointer();
}

// Moves the carried sheet by one tick. It asks held::rest where the sheet belongs, lets side,
// centre and hover follow at their own speeds, adds any flight or fade through held::pose and
// keeps the result inside the window. Both held_ and shown_ must be set; show_creature, its
// caller, sees to that.
void Panel::place_held() {
    Held& h = *held_;
    const double t = now();
    const double dt = std::max(t - h.updated, 0.0);
    const auto& scene = shown_->scene;
    const double f = scene.lean;
    const bool reduced = design::motion::reduced();
    const double target = f >= 0 ? 1.0 : -1.0;
    bool still = creature_view::resting(scene);
    // The first placement, or reduced motion, takes the side at once. Otherwise it moves by 6 a
    // second, so a turn from 1 to -1 takes a third of a second.
    if (reduced || !h.side) {
        h.side = target;
        still = still || reduced;
    } else {
        const double step = 6.0 * dt;
        h.side = *h.side + std::clamp(target - *h.side, -step, step);
    }
    const auto [s, sh] = sheet_size(footprint_.unit);
    const held::Sheet sheet{s, sh};
    held::Body body{footprint_.unit,
                    {footprint_.anchor.x + 0.3 * footprint_.unit, 0.28 * footprint_.unit},
                    footprint_.panel.width,
                    0.0};
    held::Hold hold;
    // With a grip the sheet goes to point a when two is set and to point b when it is not; b also
    // gives the second hand's x in both cases.
    if (const auto& g = shown_->grip) {
        hold.kind = held::HoldKind::Hold;
        hold.point = g->two ? held::Vec{g->a.x, g->a.y} : held::Vec{g->b.x, g->b.y};
        hold.arrival = hold.point;
        hold.angle = g->angle;
        hold.style = static_cast<std::uint8_t>(g->kind);
        body.second_hand_x = g->b.x;
    }
    const held::Rest rest = held::rest(body, hold, sheet, still, *h.side, t);
    h.scale = rest.scale;
    const Point target_centre{rest.position.x, rest.position.y};
    // The easing below comes ever closer without arriving, so the last 0.05 points are taken in
    // one step.
    if (!h.placed ||
        std::hypot(h.centre.x - target_centre.x, h.centre.y - target_centre.y) <= 0.05) {
        h.centre = target_centre;
    } else if (dt > 0) {
        // The share of the way depends on the time passed, so the speed is the same at any tick
        // rate. At 60 ticks a second each one covers about 23 percent of what is left.
        const double k = 1 - std::exp(-16 * dt);
        h.centre = {h.centre.x + (target_centre.x - h.centre.x) * k,
                    h.centre.y + (target_centre.y - h.centre.y) * k};
    }
    h.placed = true;
    h.updated = t;
    // The centre was still followed above, so a sheet that comes back after a pull appears in its
    // place.
    if (h.hidden) {
        h.busy = false;
        h.hover = 0;
        return;
    }
    const double hover_target = h.over ? 1.0 : 0.0;
    if (reduced) {
        h.hover = hover_target;
    } else {
        // Hover goes from 0 to 1 in 0.14 seconds, and back as fast.
        const double step = dt / 0.14;
        h.hover += std::clamp(hover_target - h.hover, -step, step);
    }
    held::Rest lifted = rest;
    lifted.position = {h.centre.x, h.centre.y};
    // How far the drawn sheet trails its target. In the last branch below a lag of 20 points adds
    // 0.24 to the angle, and no lag adds more than 0.5.
    const double lag = rest.position.x - h.centre.x;
    if (hold.style == 2) {
        lifted.position.y -= h.hover;
        lifted.angle += std::clamp(0.035 * lag, -0.5, 0.5);
    } else if (hold.style == 1) {
        lifted.position.y += 3 * h.hover;
        lifted.scale *= 1 + 0.05 * h.hover;
    } else {
        lifted.position.y += 3 * h.hover;
        lifted.scale *= 1 + 0.05 * h.hover;
        lifted.angle += std::clamp(0.012 * lag, -0.5, 0.5);
    }
    held::Placement placed = held::pose(h.fly, lifted, h.carry.count,
                                        h.fly.state == held::Fly::State::None ? false : reduced, t);
    if (placed.settled && h.fly.state != held::Fly::State::None) {
        h.fly.state = held::Fly::State::None;
    }
    // The sheet counts as at rest from half a point away, well before the easing ends, so the last
    // small movement does not keep it busy.
    h.busy = (*h.side > -1 && *h.side < 1) || h.fly.state != held::Fly::State::None ||
             std::hypot(h.centre.x - target_centre.x, h.centre.y - target_centre.y) > 0.5 ||
             h.hover != hover_target;
    // The window's bottom left corner as seen from the drawing origin. Keeping the sheet in this
    // area stops the window's edge from cutting it.
    const held::Area area{-shift_.x, -shift_.y, static_cast<double>(host_->width()),
                          static_cast<double>(host_->height())};
    h.placement = held::kept_in(placed, area, sheet, 0.0);
}

// Compares the new count with the held one to tell what happened. More things soon after a drop
// were caught, fewer soon after an accepted pull were given, and other changes mean nothing. The
// sheet then flies in, fades in or goes away to match.
Outcome Panel::set_carry(std::optional<module::carry::Carry> carry) {
    Borrow borrow(busy_);
    if (!borrow) {
        return {};
    }
    const double t = now();
    const std::uint64_t k = held_ ? held_->carry.count : 0;
    // An accepted pull explains a smaller count for 3 seconds after it ended.
    const bool gave_window = pull_end_.first && t - pull_end_.second < 3.0;
    if (!carry || carry->count == 0) {
        const bool had = held_.has_value();
        held_.reset();
        const Outcome out{gave_window && k != 0 ? Outcome::Kind::Gave : Outcome::Kind::Nothing};
        pull_end_.first = false;
        if (had) {
            host_->update();
        }
        tell_value();
        return out;
    }
    const std::uint64_t n = carry->count;
    // With 2 things held and 5 now, within 3 seconds of the drop, the outcome is Caught with 3.
    const bool caught = dropped_ && t - dropped_->second < 3.0 && n > k;
    Outcome out;
    if (caught) {
        out = {Outcome::Kind::Caught, n - k};
    } else {
        out = {gave_window && n < k ? Outcome::Kind::Gave : Outcome::Kind::Nothing};
        // One pull explains one change; a second drop in the count is not taken for another gift.
        pull_end_.first = false;
    }
    const Point from = dropped_ ? dropped_->first : Point{};
    const auto thumb = [](const module::carry::Carry& c) -> std::optional<QImage> {
        return c.detail ? held::Look::thumb_at(*c.detail) : std::nullopt;
    };
    if (!held_) {
        Held h;
        h.look = std::make_shared<held::Look>(held::Look{n, thumb(*carry), carry->sheet});
        h.fly = caught ? held::Fly{held::Fly::State::Flying, t, 0, n, {from.x, from.y}}
                       : held::Fly{held::Fly::State::FadingIn, t, 0, n, {}};
        h.carry = *carry;
        h.updated = t;
        held_ = std::move(h);
    } else {
        Held& h = *held_;
        // The same carry again changes nothing, except when the sheet is hidden and has to come
        // back.
        if (*carry == h.carry && !h.hidden) {
            return {};
        }
        if (h.hidden) {
            // The counts are unsigned, and after a pull n may be below k, where n - k would wrap
            // to a huge number.
            h.fly = {held::Fly::State::FadingIn, t, k, n > k ? n - k : 0, {}};
        } else if (caught) {
            h.fly = {held::Fly::State::Flying, t, k, n - k, {from.x, from.y}};
        }
        // The picture is loaded again only when the detail has changed.
        std::optional<QImage> picture =
            carry->detail == h.carry.detail && h.look ? h.look->thumbnail : thumb(*carry);
        h.look = std::make_shared<held::Look>(held::Look{n, std::move(picture), carry->sheet});
        h.carry = *carry;
        h.hidden = false;
        h.busy = true;
    }
    // The drop has been used: a later change of the carry must not fly in from its point.
    dropped_.reset();
    tell_value();
    host_->update();
    return out;
}

// Tells the window system which parts of the panel take the pointer; a click elsewhere goes to
// what lies beneath. It runs after whatever may change the shape, such as a tick, a resize, a
// press or a release, and no boxes at all let everything through.
void Panel::follow_pointer() {
    QWindow* window = host_->windowHandle();
    if (window == nullptr || !takes_pointer(role_)) {
        return;
    }
    std::vector<x11::Box> boxes;
    const int height = host_->height();
    const auto add = [&](double x, double y, double w, double h) {
        // From drawing-origin points (y up) to the widget's top-left pixels.
        const double left = shift_.x + x;
        // The box's upper edge, counted from the widget's top: with a height of 206 and a shift of
        // 18, a body from 0 to 33 starts at 206 - 51 = 155.
        const double top = height - (shift_.y + y + h);
        // Grows the box to whole pixels. A left of 10.4 with a width of 20 becomes 10 and 21,
        // which still covers the right edge at 30.4.
        boxes.push_back({static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                         static_cast<int>(std::ceil(w + (left - std::floor(left)))),
                         static_cast<int>(std::ceil(h + (top - std::floor(top))))});
    };
    if (catching_on_) {
        // During a press or a drag hover the whole window takes the pointer, so neither is lost
        // when the pointer leaves the body.
        if (tracker_.state != touch::Press::Idle || drag_hover_) {
            boxes.push_back({0, 0, host_->width(), height});
        } else {
            const Hit h = hit();
            // While another program drags something over the desktop, the
            // creature catches it from 12 points around.
            const double near = role_ == Role::Creature &&
                                        catching_ != module::carry::Catching::Nothing &&
                                        !pulling_ && x11::foreign_drag()
                                    ? 12.0
                                    : 0.0;
            for (const auto& r : footprint_.hits) {
                add(r.x - near, r.y - near, r.w + 2 * near, r.h + 2 * near);
            }
            if (h.reach != nullptr) {
                for (const auto& spot : *h.reach) {
                    if (spot) {
                        // The region is made of boxes, so a spot becomes the square around it;
                        // pressed still tests the point itself with on_target.
                        add(spot->at.x - spot->radius, spot->at.y - spot->radius, 2 * spot->radius,
                            2 * spot->radius);
                    }
                }
            }
            if (h.held) {
                add(h.held->x, h.held->y, h.held->w, h.held->h);
            }
        }
    }
    std::vector<QRect> next;
    for (const auto& b : boxes) {
        next.emplace_back(b.x, b.y, b.width, b.height);
    }
    // Most ticks leave the shape alone, and the window system is asked only when it differs.
    if (next != input_) {
        input_ = next;
        x11::set_input_region(*window, boxes);
    }
}

void Panel::send(const std::vector<touch::Touch>& touches) {
    if (!handlers_.touch) {
        return;
    }
    const auto touch = handlers_.touch;  // a handler may replace the panel's handlers
    for (const auto& t : touches) {
        touch(t);
    }
}

void Panel::tell(drag::DragEvent event) {
    if (handlers_.drag) {
        const auto drag = handlers_.drag;
        drag(std::move(event));
    }
}

void Panel::open_menu(Point at) {
    // No menu opens during a press, and the point must lie on the creature itself.
    if (tracker_.state != touch::Press::Idle || role_ != Role::Creature || !on_target(at) ||
        !handlers_.menu) {
        return;
    }
    const auto menu = handlers_.menu;
    menu(body_on_screen(), at.x, at.y);
}

void Panel::pressed(Point at, bool control, bool command) {
    // Handled before the borrow below, because body_on_screen gives an empty rectangle while the
    // panel is busy.
    if (control) {
        open_menu(at);
        return;
    }
    Borrow borrow(busy_);
    if (!borrow || !takes_pointer(role_)) {
        return;
    }
    const touch::Point p{at.x, at.y};
    const touch::Point origin{frame_.x + shift_.x, frame_.y + shift_.y};
    const bool target = on_target(at);
    // Tested first: the sheet's box is part of the target as well, so a press on it would
    // otherwise count as one on the creature.
    if (on_held(at)) {
        tracker_.start(touch::Press::Held, p, origin, true);
    } else if (command && target && held_ && held_->placed && !held_->hidden) {
        tracker_.start(touch::Press::Creature, p, origin, true);
    } else if (target) {
        tracker_.start(touch::Press::Creature, p, origin, false);
    } else {
        return;
    }
    // The press has begun, so the region now grows to the whole window.
    follow_pointer();
}

void Panel::dragged(Point at) {
    if (!takes_pointer(role_)) {
        return;
    }
    // Collected under the borrow and sent after it ends, so that a handler may call back into the
    // panel.
    std::vector<touch::Touch> touches;
    {
        Borrow borrow(busy_);
        if (!borrow) {
            return;
        }
        touches = tracker_.drag(
            role_ == Role::TouchedProp ? touch::Window::Prop : touch::Window::Creature,
            {at.x, at.y});
    }
    for (const auto& t : touches) {
        if (std::holds_alternative<touch::PullHeld>(t)) {
            // Outside the borrow: the drag runs its own event loop.
            QTimer::singleShot(0, host_.get(), [this] { begin_pull(); });
            // The other touches of this move are not sent.
            return;
        }
        if (std::holds_alternative<touch::Lift>(t)) {
            host_->setCursor(Qt::ClosedHandCursor);
        }
    }
    send(touches);
}

void Panel::released(Point at) {
    if (!takes_pointer(role_)) {
        return;
    }
    std::vector<touch::Touch> touches;
    {
        Borrow borrow(busy_);
        // A release without a tracked press, as after a pull has set the state to idle, gives
        // nothing.
        if (!borrow || tracker_.state == touch::Press::Idle) {
            return;
        }
        const bool away = tracker_.moved_away;
        const touch::Press state = tracker_.state;
        tracker_.state = touch::Press::Idle;
        // The end of a drag is no tap. The creature is let go, while a prop only gets its cursor
        // back.
        if (away) {
            if (role_ == Role::Creature) {
                touches.emplace_back(touch::LetGo{});
            }
            host_->setCursor(Qt::ArrowCursor);
        } else if (role_ == Role::Creature) {
            if (state == touch::Press::Held) {
                touches.emplace_back(touch::TapHeld{});
            } else {
                touches.emplace_back(touch::Tap{});
            }
        } else if (std::hypot(at.x - tracker_.press.x, at.y - tracker_.press.y) <=
                   touch::DRAG_SLOP) {
            touches.emplace_back(touch::Pat{});
        }
        // The state is idle by now, so the region shrinks back to the shape.
        follow_pointer();
    }
    send(touches);
}

void Panel::moved(Point at) {
    std::vector<touch::Touch> touches;
    {
        Borrow borrow(busy_);
        if (!borrow) {
            return;
        }
        const bool on = role_ == Role::Creature && on_target(at);
        const bool over = on_held(at);
        const bool was_over = held_ && held_->over;
        // Only marks the sheet; place_held eases the lift from it at the following ticks.
        if (held_) {
            held_->over = over;
        }
        if (tracker_.state == touch::Press::Idle && on) {
            // The first point on the creature only sets the start. After that each move gives the
            // distance from the last point: 3 across and 4 up is a stroke of 5.
            if (tracker_.hover) {
                const double d = std::hypot(at.x - tracker_.hover->x, at.y - tracker_.hover->y);
                if (d > 0) {
                    touches.emplace_back(touch::Stroke{d});
                }
            }
            tracker_.hover = touch::Point{at.x, at.y};
        } else {
            // Forgotten off the creature, so the way back onto it is not counted as one long
            // stroke.
            tracker_.hover.reset();
        }
        if (over) {
            host_->setCursor(Qt::OpenHandCursor);
        } else if (was_over) {
            host_->setCursor(Qt::ArrowCursor);
        }
    }
    send(touches);
}

void Panel::left() {
    Borrow borrow(busy_);
    if (!borrow) {
        return;
    }
    tracker_.hover.reset();
    if (held_) {
        held_->over = false;
    }
}

std::optional<Qt::DropAction> Panel::drag_answer(const QDropEvent& event) const {
    // A drag that started in this program (the creature's own pull too) is refused.
    if (event.source() != nullptr || role_ != Role::Creature ||
        catching_ == module::carry::Catching::Nothing || pulling_) {
        return std::nullopt;
    }
    const Point q = local(screen_of(host_->mapToGlobal(event.position())));
    // The slack of 12 points matches the boxes that follow_pointer widens for a drag from another
    // program.
    if (!near_target(hit(), q.x, q.y) || !drag::acceptable(*event.mimeData(), catching_)) {
        return std::nullopt;
    }
    const Qt::DropActions offered = event.possibleActions();
    // Copy comes before link when both are offered. Move is never chosen, so the source is not
    // told to give up its files.
    if (offered.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    if (offered.testFlag(Qt::LinkAction)) {
        return Qt::LinkAction;
    }
    return std::nullopt;  // a drag that only moves is refused
}

void Panel::begin_pull() {
    // Tests busy_ without borrowing it: ticks and carry changes must still get through while the
    // drag runs its loop, and pulling_ keeps out a second pull.
    if (busy_ || !held_ || !held_->placed || pulling_) {
        return;
    }
    std::vector<std::string> paths;
    QList<QUrl> urls;
    for (const auto& path : held_->carry.paths) {
        if (exists(path)) {
            paths.push_back(path);
            urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
        }
    }
    // If none of the carried files is left there is nothing to drag, and the sheet stays in the
    // hand.
    if (urls.isEmpty()) {
        return;
    }
    // The drag takes over the pointer, so the release of this press may not reach the widget.
    tracker_.state = touch::Press::Idle;
    pulling_ = true;
    pulled_ = paths;
    // The sheet leaves the hand while its picture hangs from the pointer.
    held_->hidden = true;
    held_->over = false;
    host_->update();
    tell(drag::PullStarted{});

    auto* mime = new QMimeData;
    mime->setUrls(urls);
    auto* drag = new QDrag(host_.get());
    drag->setMimeData(mime);
    const auto [s, h] = sheet_size(footprint_.unit);
    QImage image(static_cast<int>(std::ceil(s + 8)), static_cast<int>(std::ceil(h + 8)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // Centres the sheet with 4 points to spare on each side and turns y upward, as held::sheet
        // draws it.
        p.translate(image.width() / 2.0, image.height() / 2.0);
        p.scale(1, -1);
        held::sheet(p, held_->look ? held_->look->kind : 0,
                    held_->look ? held_->look->thumbnail : std::nullopt, held::Sheet{s, h});
    }
    drag->setPixmap(QPixmap::fromImage(image));
    const bool movable = held_->carry.movable;
    const Qt::DropActions actions =
        movable ? (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) : Qt::CopyAction;
    // Returns only when the drag is over. Ticks run meanwhile and the carry may be replaced or put
    // away, which is why held_ is tested again below.
    const Qt::DropAction done = drag->exec(actions, Qt::CopyAction);

    pulling_ = false;
    auto given = std::move(pulled_);
    pulled_.clear();
    const bool accepted = done != Qt::IgnoreAction;
    // Set before PullEnded is told, so a set_carry made in answer already finds it and can report
    // Gave.
    pull_end_ = {accepted, now()};
    // Nobody took the files, so the sheet fades back in. After an accepted drop it stays hidden
    // until set_carry brings the new state.
    if (!accepted && held_) {
        held_->hidden = false;
        held_->fly = {held::Fly::State::FadingIn, now(), 0, held_->carry.count, {}};
    }
    host_->setCursor(Qt::ArrowCursor);
    host_->update();
    module::carry::Given out;
    out.paths = std::move(given);
    out.moved = done == Qt::MoveAction;
    out.kept = done == Qt::CopyAction || done == Qt::LinkAction;
    tell(drag::PullEnded{std::move(out)});
}

}  // namespace quenlo::ui::creature_window
