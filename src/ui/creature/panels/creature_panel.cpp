/*
 * Draws the creature, the sign above it and the thing it carries on one panel, and turns pointer,
 * drag and accessibility events into touches and drag messages. show_creature() stores the latest
 * picture in shown_, decides whether a repaint is needed and places the carried thing; paint()
 * later draws from that state and notes what the placeholder looked like, which the next
 * show_creature() compares against. Hit tests read the same shown_ and held_ state. Methods that
 * change the state first take a Borrow and give up when it is refused, and pointer methods gather
 * their touches under it but send them after it has ended.
 */
#include "ui/creature/panels/creature_panel.hpp"

#include <QAccessible>
#include <QCursor>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/log.hpp"
#include "base/process_age.hpp"
#include "ui/creature/panels/pull.hpp"
#include "ui/creature/stage/placeholder.hpp"
#include "ui/design/motion.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::creature_window {

namespace {

using creature_view::Point;

// How long a shake of the drawing lasts, seconds.
constexpr double shiver_seconds = 0.4;

// The signs that move from step to step (the waiting bubble stands still).
bool stepped(creature::scene::Sign sign) {
    using creature::scene::Sign;
    return sign == Sign::Thinking || sign == Sign::Rising || sign == Sign::Nap;
}

}  // namespace

CreaturePanel::CreaturePanel(Role role, const creature::footprint::Footprint& footprint,
                             Handlers handlers, std::filesystem::path pictures,
                             std::filesystem::path kept)
    : Panel(role, footprint, std::move(handlers)), drops_(std::move(pictures), std::move(kept)) {
    // The rest of the class draws and hit-tests a creature, so a role that shows none is a
    // caller's error.
    QUENLO_ASSERT(shows_creature(role));
    resize(footprint_);
}

CreaturePanel::~CreaturePanel() = default;

// --- showing the creature ----------------------------------------------------

void CreaturePanel::show_creature(creature_view::Shown shown, const StageView& stage) {
    // A refused borrow drops this picture whole: shown_ stays as it was and no repaint is asked
    // for.
    Borrow borrow(*this);
    if (!borrow) {
        return;
    }
    bool redraw = !shown_;
    if (shown_) {
        // The sign above the head is the widget's drawing: redraw when it changes.
        const auto& was = *shown_;
        // Only what paint() uses for the sign counts here. A Thinking sign going from step 1 to 2
        // redraws, while a sign outside stepped() does not. For the lean only its side matters:
        // 0.2 to 0.5 changes nothing, 0.2 to -0.1 moves the bubble to the other side.
        const bool before = was.has_sign();
        const bool now = shown.has_sign();
        const auto& o = shown.overhead;
        redraw = before != now || (now && (o.kind != was.overhead.kind ||
                                           (stepped(o.kind) && o.step != was.overhead.step) ||
                                           shown.badge != was.badge ||
                                           (shown.scene.lean >= 0) != (was.scene.lean >= 0)));
        if (shown.frame && was.frame) {
            // Keep the frame's storage from tick to tick.
            auto frame = std::move(shown.frame);
            // The new pixels are copied into the old frame's storage, and that storage travels on
            // inside `shown`. This has to happen before shown_ is overwritten below, which would
            // otherwise replace the old frame.
            shown.frame = std::move(shown_->frame);
            creature_view::copy_frame(*shown.frame, *frame);
        }
    }
    shown_ = std::move(shown);
    // present() is called on every picture, even when a redraw is already due. When it returns
    // false, the figure and shift that paint() last recorded tell whether the placeholder would
    // look different now; with nothing recorded it is always repainted.
    if (!present(*shown_, stage)) {
        // The placeholder draws the whole creature: again once it looks different.
        redraw = redraw || !placeholder_painted_ ||
                 placeholder_painted_->first != creature_view::figure(*shown_, footprint_) ||
                 placeholder_painted_->second != shift();
    }
    // The carried thing is placed anew with every picture, since its place depends on the grip,
    // the lean and the time. place_held() reads shown_, so it must come after the assignment
    // above.
    if (held_) {
        place_held();
        redraw = true;
    }
    if (redraw) {
        host().update();
    }
    follow_pointer();
}

void CreaturePanel::show_scene(const creature::scene::Scene& scene,
                               creature_view::Overhead overhead) {
    // With a reader set, it turns the scene into the full picture and its stage. Without one, only
    // the scene, overhead and palette are filled in and the other fields keep their defaults, so
    // there is no live frame from here.
    if (reader_) {
        auto [shown, stage] = reader_(scene, overhead);
        show_creature(std::move(shown), stage);
        return;
    }
    creature_view::Shown shown;
    shown.scene = scene;
    shown.overhead = overhead;
    shown.palette = palette_;
    show_creature(std::move(shown));
}

// The height runs from the body's bottom to body_top() and not over body.h. With body.y 10 and
// body_top() 90 it is 80. The shift moves the rectangle to where paint() draws the body.
Head CreaturePanel::head() const {
    const auto& f = footprint_;
    const Origin at = shift();
    return {{at.x + f.body.x, at.y + f.body.y, f.body.w, f.body_top() - f.body.y}, f.unit};
}

displays::Rect CreaturePanel::body_on_screen() const {
    // A busy panel answers with an empty rectangle, so callers that need a real place check busy()
    // first, as accessible_menu() does.
    if (busy()) {
        return {};
    }
    const touch::Point origin = origin_on_screen();
    return {origin.x + footprint_.body.x, origin.y + footprint_.body.y, footprint_.body.w,
            footprint_.body.h};
}

void CreaturePanel::paint(QPainter& p) {
    // Moves everything drawn below sideways together, so the creature, its sign and the carried
    // thing shake as one.
    p.translate(shiver_offset(), 0);
    const Origin at = shift();
    const double height = host().height();
    if (const QImage* picture = live_picture()) {
        p.drawImage(QRectF(host().rect()), *picture);
        live_painted();
        // Forgetting the placeholder makes show_creature() ask for a repaint as soon as the live
        // view stops presenting, even if the figure equals the one drawn before it.
        placeholder_painted_.reset();
        figures_.clear();
        if (!first_frame_told_) {
            first_frame_told_ = true;
            if (const auto age = base::process_age()) {
                log::note(
                    fmt::format("creature: the first frame showed {:.2f} s after the start", *age));
            }
        }
        if (shown_ && shown_->has_sign()) {
            // The live view draws the creature; the sign above it is drawn here.
            const auto& fp = footprint_;
            const auto sign = creature_view::sign_at(fp);
            const auto& pal = shown_->palette;
            p.save();
            // Turns the painter to y up with its origin at the shift: a point (x, y) lands at
            // (at.x + x, height - at.y - y). With height 200 and at.y 10, y 50 is drawn 140 down
            // from the top. The save and restore keep the flip away from the carried thing, which
            // sets up its own.
            p.translate(at.x, height - at.y);
            p.scale(1, -1);
            // A creature leaning left gets the bubble mirrored across the panel: with a panel 120
            // wide and sign.x 80, it is drawn at 40.
            creature_view::bubble(p, shown_->overhead, shown_->badge,
                                  QColor(pal.freckle.r, pal.freckle.g, pal.freckle.b),
                                  QColor(pal.cheek.r, pal.cheek.g, pal.cheek.b),
                                  shown_->scene.lean >= 0 ? sign.x : fp.panel.width - sign.x,
                                  sign.y, creature_view::sign_size(fp));
            p.restore();
        }
    } else if (shown_) {
        auto figure = creature_view::figure(*shown_, footprint_);
        // The exact comparison works because shiver_offset() returns a literal 0.0 outside a
        // shake. At rest the body goes through the cache and only the face is drawn directly each
        // time.
        if (shiver_offset() == 0.0) {
            // The key holds whatever changes the body's pixels: its look, the shift, the widget's
            // size and the screen's pixel ratio. A new input to draw_body() must be added here, or
            // an outdated body may be painted.
            const FigureCache::Key body{creature_view::body_of(figure), at, host().size(),
                                        host().devicePixelRatioF()};
            figures_.paint(p, body, [&](QPainter& q) {
                creature_view::draw_body(q, figure, footprint_, height, at.x, at.y);
            });
            creature_view::draw_face(p, figure, footprint_, height, at.x, at.y);
        } else {
            // A shake passes through places not seen again.
            creature_view::draw(p, figure, footprint_, height, at.x, at.y);
        }
        // The figure is moved away here, so this must stay after the last drawing that uses it.
        placeholder_painted_.emplace(std::move(figure), at);
    }
    // Drawn last, so that the carried thing lies over the creature and its sign.
    if (held_shown() && held_->look) {
        p.save();
        p.translate(at.x, height - at.y);
        p.scale(1, -1);
        held::draw(p, *held_->look, held_->placement, held::sheet_for(footprint_.unit));
        p.restore();
    }
}

void CreaturePanel::shiver(double delay) {
    if (design::motion::reduced()) {
        return;
    }
    // A negative delay counts as none. A call during a shake starts it over from the new time, and
    // the one timer is reused.
    shiver_from_ = now() + std::max(delay, 0.0);
    if (shiver_timer_ == nullptr) {
        shiver_timer_ = new QTimer(&host());
        shiver_timer_->setInterval(16);
        QObject::connect(shiver_timer_, &QTimer::timeout, &host(), [this] {
            // The tick that ends the shake still asks for a repaint below. Without it the creature
            // could stay drawn at its last sideways offset.
            if (!shiver_from_ || now() > *shiver_from_ + shiver_seconds) {
                shiver_from_.reset();
                shiver_timer_->stop();
            }
            host().update();
        });
    }
    shiver_timer_->start();
}

double CreaturePanel::shiver_offset() const {
    if (!shiver_from_) {
        return 0.0;
    }
    // Negative while the delay runs, which gives no offset yet. At t = 1/24 s the sine is at its
    // peak of 1 and the fade is 1 - 0.0417 / 0.4, about 0.9, so the drawing sits about 1.8 to the
    // right; at 0.4 s the fade reaches 0.
    const double t = now() - *shiver_from_;
    if (t < 0 || t > shiver_seconds) {
        return 0.0;
    }
    // Six swings a second dying out over the shake.
    return 2.0 * std::sin(2 * M_PI * 6 * t) * (1 - t / shiver_seconds);
}

// --- assistive technologies ----------------------------------------------------

void CreaturePanel::set_label(const std::string& label) {
    Panel::set_label(label);
    if (own()) {
        host().setAccessibleName(QString::fromStdString(label));
    }
}

void CreaturePanel::set_value(const std::string& value) {
    value_ = value;
    tell_value();
}

// Joins the value last set with the label of the carried thing, if there is one. Both parts can
// change on their own, so set_value() and set_carry() each lead to tell_value().
std::string CreaturePanel::accessible_value() const {
    std::optional<std::string> name;
    if (held_) {
        name = held_->carry.label;
    }
    return accessibility_value(value_, name);
}

void CreaturePanel::tell_value() {
    if (own()) {
        host().setAccessibleDescription(QString::fromStdString(accessible_value()));
    }
}

void CreaturePanel::accessible_press() {
    if (own() && !busy()) {
        // Sends the same touch as a press and release that did not move away, without going
        // through the tracker.
        send({touch::Tap{}});
    }
}

void CreaturePanel::accessible_menu() {
    if (own() && !busy() && handlers().menu) {
        const displays::Rect body = body_on_screen();
        // A copy, so the callable outlives the call even if the handlers are replaced while the
        // menu runs. There is no pointer position to use, so the menu is asked for at the body's
        // centre.
        const auto menu = handlers().menu;
        menu(body, body.x + body.width / 2, body.y + body.height / 2);
    }
}

void CreaturePanel::set_interactive(bool on) {
    if (on == interactive()) {
        return;
    }
    // Comes before the event, so that an assistive technology asking for the state in answer to it
    // reads the new one.
    Panel::set_interactive(on);
    if (own()) {
        QAccessible::State changed;
        // The event's state marks which flags changed and not their new values, so this is true
        // for showing as well as for hiding.
        changed.invisible = true;
        QAccessibleStateChangeEvent event(&host(), changed);
        QAccessible::updateAccessibility(&event);
    }
}

// --- the pointer ---------------------------------------------------------------

Hit CreaturePanel::hit() const {
    Hit h;
    h.footprint = &footprint_;
    if (own()) {
        if (shown_) {
            h.reach = &shown_->reach;
        }
        if (held_shown()) {
            h.held = held::hit_box(held_->centre, held_->scale, footprint_.body.w, footprint_.unit);
        }
    }
    return h;
}

bool CreaturePanel::on_target(Point screen) const {
    if (!own()) {
        return false;
    }
    const Point q = local(screen);
    return creature_window::on_target(hit(), q.x, q.y);
}

bool CreaturePanel::on_held(Point screen) const {
    if (!held_shown()) {
        return false;
    }
    const Point q = local(screen);
    return held::hit_box(held_->centre, held_->scale, footprint_.body.w, footprint_.unit)
        .contains(q.x, q.y);
}

std::vector<creature::footprint::Rect> CreaturePanel::catch_rects() const {
    // While another program drags something over the desktop, the creature
    // catches it from a little way around.
    const double near =
        own() && drops_.catches() && !pulling_ && x11::foreign_drag() ? near_margin : 0.0;
    std::vector<creature::footprint::Rect> rects;
    for (const auto& r : footprint_.hits) {
        // Widens a rectangle on all four sides: with a margin of 10, one at x 30 and 40 wide
        // becomes x 20 and 60 wide. The carried thing's box below is added without the margin.
        // During the panel's own pull the margin stays 0.
        rects.push_back({r.x - near, r.y - near, r.w + 2 * near, r.h + 2 * near});
    }
    const Hit h = hit();
    if (h.held) {
        rects.push_back(*h.held);
    }
    return rects;
}

std::vector<creature::footprint::Rect> CreaturePanel::reach_rects() const {
    std::vector<creature::footprint::Rect> rects;
    const Hit h = hit();
    if (h.reach != nullptr) {
        for (const auto& spot : *h.reach) {
            if (spot) {
                // The square around a round spot: centre 50 and radius 8 give a start of 42 and a
                // side of 16.
                rects.push_back({spot->at.x - spot->radius, spot->at.y - spot->radius,
                                 2 * spot->radius, 2 * spot->radius});
            }
        }
    }
    return rects;
}

void CreaturePanel::menu_asked(Point at) {
    // A press under way blocks the menu, so one gesture cannot be both a drag and a menu request.
    if (tracker_.state != touch::Press::Idle || !own() || !on_target(at) || !handlers().menu) {
        return;
    }
    const auto menu = handlers().menu;
    menu(body_on_screen(), at.x, at.y);
}

void CreaturePanel::pointer_pressed(Point at, Qt::KeyboardModifiers keys) {
    // Handled before the borrow is taken, so the menu handler runs without one held here. The
    // tracker is not started, and the release that follows finds it idle and sends nothing.
    if (keys.testFlag(Qt::ControlModifier)) {
        menu_asked(at);
        return;
    }
    Borrow borrow(*this);
    if (!borrow || !own()) {
        return;
    }
    const touch::Point p{at.x, at.y};
    const bool target = on_target(at);
    const bool super = keys.testFlag(Qt::MetaModifier);
    // The carried thing is tested first, so where it overlaps the body the press goes to it. With
    // the Meta key, a press on the body beside it takes the creature instead.
    if (on_held(at)) {
        tracker_.start(touch::Press::Held, p, origin_on_screen(), true);
    } else if (super && target && held_shown()) {
        tracker_.start(touch::Press::Creature, p, origin_on_screen(), true);
    } else if (target) {
        tracker_.start(touch::Press::Creature, p, origin_on_screen(), false);
    } else {
        return;
    }
    follow_pointer();
}

void CreaturePanel::pointer_dragged(Point at) {
    if (!own()) {
        return;
    }
    const std::vector<touch::Touch> touches = drag_touches(touch::Window::Creature, at);
    for (const auto& t : touches) {
        // Nothing of this batch is sent once a pull is found. begin_pull() runs from the event
        // loop later and checks its conditions again, since the carried thing may be gone by then.
        // The host is the timer's context, so the call is dropped if the widget is destroyed
        // first.
        if (std::holds_alternative<touch::PullHeld>(t)) {
            // Outside the borrow: the drag runs its own event loop.
            QTimer::singleShot(0, &host(), [this] { begin_pull(); });
            return;
        }
        if (std::holds_alternative<touch::Lift>(t)) {
            host().setCursor(Qt::ClosedHandCursor);
        }
    }
    send(touches);
}

void CreaturePanel::pointer_released(Point) {
    if (!own()) {
        return;
    }
    std::vector<touch::Touch> touches;
    {
        Borrow borrow(*this);
        if (!borrow || tracker_.state == touch::Press::Idle) {
            return;
        }
        // Both are read before the state goes back to idle. Having moved away wins over what was
        // pressed: a drag that began on the carried thing ends as LetGo and not as TapHeld.
        const bool away = tracker_.moved_away;
        const touch::Press state = tracker_.state;
        tracker_.state = touch::Press::Idle;
        if (away) {
            touches.emplace_back(touch::LetGo{});
            host().setCursor(Qt::ArrowCursor);
        } else if (state == touch::Press::Held) {
            touches.emplace_back(touch::TapHeld{});
        } else {
            touches.emplace_back(touch::Tap{});
        }
        follow_pointer();
    }
    // Sent after the block has closed, so the borrow is released before the touches go out.
    send(touches);
}

void CreaturePanel::pointer_moved(Point at) {
    std::vector<touch::Touch> touches;
    {
        Borrow borrow(*this);
        if (!borrow) {
            return;
        }
        const bool on = own() && on_target(at);
        const bool over = on_held(at);
        const bool was_over = held_ && held_->over;
        if (held_) {
            held_->over = over;
        }
        if (tracker_.state == touch::Press::Idle && on) {
            // Moving over the creature strokes it.
            if (tracker_.hover) {
                // The stroke is the distance since the last hover point: (10, 10) to (13, 14)
                // gives 5. The first move onto the creature only records a point, and leaving it
                // or pressing clears the point, so a gap is never counted as a stroke.
                const double d = std::hypot(at.x - tracker_.hover->x, at.y - tracker_.hover->y);
                if (d > 0) {
                    touches.emplace_back(touch::Stroke{d});
                }
            }
            tracker_.hover = touch::Point{at.x, at.y};
        } else {
            tracker_.hover.reset();
        }
        if (over) {
            host().setCursor(Qt::OpenHandCursor);
        } else if (was_over) {
            // Reset only on the move that leaves the carried thing, so that a cursor set elsewhere
            // is not overwritten on every move.
            host().setCursor(Qt::ArrowCursor);
        }
    }
    send(touches);
}

void CreaturePanel::pointer_left() {
    Borrow borrow(*this);
    if (!borrow) {
        return;
    }
    tracker_.hover.reset();
    if (held_) {
        held_->over = false;
    }
}

// --- drops ---------------------------------------------------------------------

void CreaturePanel::set_catching(module::carry::Catching catching) {
    if (drops_.set_catching(catching)) {
        // Whether the widget accepts drops follows the catching, and is set again only when
        // set_catching() reports news.
        host().setAcceptDrops(own() && drops_.catches());
    }
}

std::optional<Qt::DropAction> CreaturePanel::drag_answer(const QDropEvent& event) const {
    if (!own()) {
        return std::nullopt;
    }
    // The event's position is in the widget, so it goes through global and screen coordinates to
    // reach those that hit() uses.
    const Point q = local(screen_of(host().mapToGlobal(event.position())));
    return drops_.answer(event, near_target(hit(), q.x, q.y), pulling_);
}

void CreaturePanel::drag_moved(QDragMoveEvent& event) {
    Borrow borrow(*this);
    if (!borrow) {
        event.ignore();
        return;
    }
    const auto action = drag_answer(event);
    // Told of refused moves too, so that drifting off the creature can end a hover without the
    // drag leaving the widget.
    if (auto news = drops_.hover(action.has_value())) {
        tell(std::move(*news));
    }
    if (!action) {
        event.ignore();
        return;
    }
    event.setDropAction(*action);
    event.accept();
}

void CreaturePanel::drag_left() {
    Borrow borrow(*this);
    if (!borrow) {
        return;
    }
    if (auto news = drops_.leave()) {
        tell(std::move(*news));
    }
}

void CreaturePanel::dropped(QDropEvent& event) {
    Borrow borrow(*this);
    if (!borrow) {
        event.ignore();
        return;
    }
    const Point at = screen_of(host().mapToGlobal(event.position()));
    // Asked afresh at the drop, as the answer depends on where the pointer is now and not on the
    // last move.
    const auto action = drag_answer(event);
    const auto refuse = [&] {
        if (auto news = drops_.leave()) {
            tell(std::move(*news));
        }
        event.ignore();
    };
    if (!action) {
        refuse();
        return;
    }
    // Read and looked at before the answer, which the source takes at its
    // word (a program may end as soon as its drag returns).
    auto things = drops_.read(*event.mimeData());
    // Nothing of it can be kept: the source is refused and keeps its thing,
    // and the catcher still hears of it to say why.
    if (std::all_of(things.begin(), things.end(), [](const module::carry::Thing& thing) {
            return std::holds_alternative<module::carry::Unkept>(thing);
        })) {
        log::warn("drops: a drop was refused, nothing of it can be kept: {}",
                  drag::reason(std::get<module::carry::Unkept>(things.front()).why));
        refuse();
        tell(drag::Dropped{std::move(things)});
        return;
    }
    drops_.took();
    // The carried thing the core sets in reply flies in from here.
    const Point from = local(at);
    // Noted before tell(), so that the set_carry() that follows finds the place and time in
    // recent_.
    recent_.dropped = std::make_pair(held::Vec{from.x, from.y}, now());
    event.setDropAction(*action);
    event.accept();
    tell(drag::Dropped{std::move(things)});
}

// --- what the creature carries -----------------------------------------------

Outcome CreaturePanel::set_carry(std::optional<module::carry::Carry> carry) {
    Borrow borrow(*this);
    if (!borrow) {
        return {};
    }
    const held::Taken taken = held::take(held_, std::move(carry), recent_, now());
    if (taken.redraw) {
        host().update();
    }
    // The carried thing's label is part of accessible_value(), so the description must be set
    // again when it changes.
    if (taken.retell) {
        tell_value();
    }
    return taken.outcome;
}

// Needs both shown_ and held_ to be set. It gathers the body, grip, facing and time into one frame
// and leaves the placing to held::place().
void CreaturePanel::place_held() {
    const auto& scene = shown_->scene;
    held::Frame frame;
    const double unit = footprint_.unit;
    // The place beside the body used without a grip: unit 100 and anchor.x 60 give (90, 28). The
    // last value, the second hand's x, is filled in below when there is a grip.
    frame.body = {
        unit, {footprint_.anchor.x + 0.3 * unit, 0.28 * unit}, footprint_.panel.width, 0.0};
    if (const auto& g = shown_->grip) {
        frame.hold.kind = held::HoldKind::Hold;
        // A two-handed grip holds at `a`, with `b` as the second hand; a one-handed grip holds at
        // `b`.
        frame.hold.point = g->two ? held::Vec{g->a.x, g->a.y} : held::Vec{g->b.x, g->b.y};
        frame.hold.arrival = frame.hold.point;
        frame.hold.angle = g->angle;
        frame.hold.style = static_cast<std::uint8_t>(g->kind);
        frame.body.second_hand_x = g->b.x;
    }
    frame.faces_right = scene.lean >= 0;
    frame.resting = creature_view::resting(scene);
    frame.reduced = design::motion::reduced();
    // The widget's bounds seen from the origin that paint() moves to. With a shift of (12, 8) the
    // widget's left and bottom edges lie at -12 and -8.
    frame.area = {-shift().x, -shift().y, static_cast<double>(host().width()),
                  static_cast<double>(host().height())};
    frame.now = now();
    held::place(*held_, frame);
}

void CreaturePanel::begin_pull() {
    if (busy() || !held_ || !held_->placed || pulling_) {
        return;
    }
    std::vector<std::string> paths = pullable(held_->carry);
    if (paths.empty()) {
        return;
    }
    // The drag takes over this press. A release that still arrives finds the tracker idle and
    // sends no tap.
    tracker_.state = touch::Press::Idle;
    // While this is set, a second pull is refused, catch_rects() adds no margin and drag_answer()
    // passes it on to the drop's answer.
    pulling_ = true;
    held_->hidden = true;
    held_->over = false;
    host().update();
    tell(drag::PullStarted{});

    // The drag may outlive the carried thing: a tick runs inside it.
    const std::shared_ptr<held::Look> look = held_->look;
    const Qt::DropAction done =
        pull_out(host(), paths, look.get(), held::sheet_for(footprint_.unit), held_->carry.movable);

    pulling_ = false;
    const bool accepted = done != Qt::IgnoreAction;
    // Recorded before PullEnded is told, so that a set_carry() following it can tell how the pull
    // ended and when.
    recent_.pull_accepted = accepted;
    recent_.pull_end = now();
    // held_ is checked again because it may have been cleared while the drag ran. After an
    // accepted drop the thing is left hidden here.
    if (!accepted && held_) {
        // Dropped nowhere: the sheets pop back in.
        held_->hidden = false;
        held_->fly = {held::Fly::State::FadingIn, now(), 0, held_->carry.count, {}};
    }
    host().setCursor(Qt::ArrowCursor);
    host().update();
    tell(drag::PullEnded{given_of(std::move(paths), done)});
}

}  // namespace quenlo::ui::creature_window
