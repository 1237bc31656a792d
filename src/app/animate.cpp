// The animation step: the last step of every tick that has a room. In this
// order, as each part reads where the one before left the creature: a
// carried creature follows the drag; the pointer and the world feed the
// behaviour, which runs in steps of at most 0.1 s (`frame::steps_of`); the
// hidings and a change of kind; what is drawn; stillness and the stage;
// whether the creature may speak; the creature's panels and its props'
// panels (toy_panel.hpp); a caught pointer kept at the paw; the speech
// bubble; and the report that tells the frame driver how much the creature
// moves.

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/core.hpp"
#include "app/frame_rules.hpp"
#include "app/portrait_bridge.hpp"
#include "app/standing.hpp"
#include "app/toy_panel.hpp"
#include "ui/design/motion.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::core {

namespace {

using creature::scene::HideEdge;
using creature::scene::Scene;
using standing::backstage;
using standing::carried;
using standing::entering;
using standing::entrance_pending;
using standing::hidden_of;
using ui::creature_window::CreatureWindow;
namespace hide = behavior::hide;
namespace toys = behavior::toys;
using SceneState = creature::scene::State;

// The foam's wobble has died out a second after it appeared.
constexpr double foam_appears_in = 1.0;
// The toy kind of the foam, which lies in its own panel.
constexpr creature::scene::ToyKind foam_kind = creature::scene::ToyKind::Foam;
// A creature that moved within this many seconds still counts as moving.
constexpr double lately = 1.5;
// A scene slower than this (points per second) stands still.
constexpr double still_speed = 0.01;

bool out_of_sight(const behavior::Creature& c) {
    const hide::Hidden* h = hidden_of(c);
    return h != nullptr && h->phase == creature::scene::PeekPhase::Hidden;
}

bool peeking(const behavior::Creature& c) {
    const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing);
    return off != nullptr && std::holds_alternative<behavior::backstage::Peeking>(off->state);
}

// The edge the creature's panel may go past this frame, if any.
std::optional<HideEdge> crossing(const behavior::Creature& c, const tick::Room& room) {
    if (const hide::Hidden* h = hidden_of(c)) {
        return h->edge;
    }
    if (const auto* in = std::get_if<behavior::entrance::Entrance>(&c.doing)) {
        if (c.ticks == 0 || in->in_place) {
            return std::nullopt;
        }
        const auto& fp = c.footprint;
        const double half = fp.body.w / 2.0;
        if (c.height < 0.0) {
            return HideEdge::Bottom;
        }
        if (c.body_centre() - half < room.left + fp.left_inset) {
            return HideEdge::Left;
        }
        if (c.body_centre() + half > room.right + fp.right_extent) {
            return HideEdge::Right;
        }
        return std::nullopt;
    }
    if (const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing)) {
        if (const auto* going = std::get_if<behavior::backstage::Hiding>(&off->state)) {
            return going->hidden.edge;
        }
        if (const auto* peek = std::get_if<behavior::backstage::Peeking>(&off->state)) {
            return peek->edge;
        }
    }
    return std::nullopt;
}

// The fitted panel back out past the edge the creature crosses, as far as it really is.
ui::displays::Rect push_out(ui::displays::Rect fitted, const ui::displays::Rect& whole,
                            std::optional<HideEdge> edge) {
    if (!edge) {
        return fitted;
    }
    switch (*edge) {
        case HideEdge::Bottom:
            fitted.y = std::min(fitted.y, whole.y);
            break;
        case HideEdge::Left:
            fitted.x = std::min(fitted.x, whole.x);
            break;
        case HideEdge::Right:
            fitted.x = std::max(fitted.x, whole.x);
            break;
        case HideEdge::Top:
            fitted.y = std::max(fitted.y, whole.y);
            break;
    }
    return fitted;
}

// Props compared as drawn: the foam's age only matters while it appears,
// which is counted apart.
bool same_props(const std::vector<toys::ToyView>& a, const std::vector<toys::ToyView>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](toys::ToyView x, const toys::ToyView& y) {
                          x.age = y.age;
                          return x == y;
                      });
}

// Where the creature stands this frame, for the rest of the step.
struct Whereabouts {
    bool away = false;             // hidden and out of sight
    bool put_away = false;         // away whole: its panel is invisible and click-through
    bool hidden = false;           // hidden, in any phase
    bool off_stage = false;        // backstage or entering
    std::optional<HideEdge> edge;  // the edge its panel may go past
};

Whereabouts whereabouts(const behavior::Creature& c, const tick::Room& room, bool vanishing) {
    Whereabouts w;
    w.away = out_of_sight(c);
    w.put_away = w.away && vanishing;
    w.hidden = c.is<hide::Hidden>();
    w.off_stage = backstage(c) || entering(c);
    w.edge = crossing(c, room);
    return w;
}

// What is drawn this frame.
struct Drawn {
    behavior::Overhead over;  // the sign above the head
    Scene scene;
    std::vector<toys::ToyView> props;
    bool clip = false;   // a reaction plays
    double speed = 0.0;  // points per second
};

Drawn drawn_of(const behavior::Creature& c, unsigned flags, bool reduced, bool typing) {
    Drawn d;
    d.over = c.overhead(flags);
    // The bubble's typing line stands in for the thinking dots.
    using creature::scene::Sign;
    if (d.over.kind == Sign::Thinking && typing) {
        d.over = {};
    }
    if (reduced) {
        // Rising bubbles stand still, and the thinking dots show all three.
        if (d.over.kind == Sign::Rising || d.over.kind == Sign::Nap) {
            d.over.step = 0;
        } else if (d.over.kind == Sign::Thinking) {
            d.over.step = 3;
        }
    }
    d.scene = c.scene(flags);
    d.props = c.props();
    d.clip = d.scene.reaction != creature::scene::no_reaction;
    d.speed = std::hypot(d.scene.velocity.x, d.scene.velocity.y);
    return d;
}

// A carried creature follows the pointer while the drag lasts.
void follow_drag(behavior::Creature& c, const CreatureWindow& body, double ground) {
    if (!carried(c)) {
        return;
    }
    double x = c.x;
    double height = c.height;
    if (const auto drag = body.drag()) {
        const ui::cursor::Point p = ui::cursor::position();
        x = drag->start_x + (p.x - drag->grab_x);
        height = drag->start_y + (p.y - drag->grab_y) - ground;
    }
    frame::carry_to(c, x, height);
}

// The pointer for the behaviour and its trail, unless the creature is gone
// whole: where the pointer is, or none.
std::optional<ui::cursor::Point> feed_pointer(behavior::Creature& c, bool vanished, double ground) {
    if (vanished) {
        c.set_pointer(std::nullopt);
        c.clear_trail();
        return std::nullopt;
    }
    const ui::cursor::Point pointer = ui::cursor::position();
    c.set_pointer(behavior::Point{pointer.x, pointer.y - ground});
    c.push_trail(pointer.x, pointer.y - ground);
    return pointer;
}

// Whether the agenda's glance tells of an upcoming meeting.
bool meeting_ahead(const Modules& modules, const expression::Expression& expression) {
    for (std::size_t i = 0; i < modules.ids.size() && i < expression.offered.size(); ++i) {
        if (modules.ids[i] == "agenda") {
            return expression.offered[i] && expression.offered[i]->glance.priority > 0;
        }
    }
    return false;
}

// Counts how long the scene has been still and calm.
void count_stillness(Motion& motion, const behavior::Creature& c, const Drawn& d, double dt) {
    const Scene& scene = d.scene;
    const bool resting_state = scene.state == SceneState::Stand || scene.state == SceneState::Nap ||
                               scene.state == SceneState::OutOfView;
    const bool appearing = std::any_of(d.props.begin(), d.props.end(), [](const toys::ToyView& p) {
        return p.kind == foam_kind && p.age < foam_appears_in;
    });
    const bool held = motion.pointer_hold.has_value();
    const bool moving_scene = !resting_state ||
                              (scene.state == SceneState::OutOfView &&
                               scene.peek_phase != creature::scene::PeekPhase::Hidden) ||
                              d.clip || scene.antic || d.speed > still_speed || peeking(c) ||
                              carried(c) || entering(c) || (backstage(c) && entrance_pending(c)) ||
                              !same_props(d.props, motion.last_props) || appearing || held;
    motion.still_for = moving_scene ? 0.0 : motion.still_for + dt;
    const bool calm = !(scene.state == SceneState::Carried || scene.state == SceneState::Air ||
                        d.speed > still_speed || carried(c) || held);
    motion.calm_for = calm ? motion.calm_for + dt : 0.0;
    motion.last_props = d.props;
}

// Whether the creature may speak, and make remarks, this frame.
void free_marks(expression::Expression& expression, const behavior::Creature& c, const Drawn& d,
                const Whereabouts& w, const stances::Flags& stance, bool windows_up,
                bool menu_open) {
    expression.free_to_speak =
        !carried(c) && !w.hidden && !w.off_stage && !stance.quiet && !windows_up && !menu_open;
    const SceneState state = d.scene.state;
    const bool calm_scene = state != SceneState::Nap && state != SceneState::Carried &&
                            state != SceneState::Air && state != SceneState::Hang &&
                            state != SceneState::OutOfView;
    expression.free_for_remarks = calm_scene && !backstage(c) && !carried(c) && !entering(c) &&
                                  !stance.quiet && !stance.doze && !windows_up && !menu_open;
}

std::uint8_t step_byte(std::uint32_t step) {
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(step, 255));
}

// The creature's panel, its second panel on a neighbouring screen, and the
// props' panels. `recently`: the creature moved lately, so its panel
// snaps to device pixels.
// Places the creature's windows and its props'; says whether one of them was
// raised (shown anew or put back over its props).
bool place_panels(Panels& panels, const behavior::Creature& c, double ground,
                  const tick::Room& room, const Drawn& d, const Whereabouts& w, bool recently) {
    bool raised = false;
    CreatureWindow& body = *panels.creature;
    const auto& fp = c.footprint;
    const double base = ground + c.height;
    const ui::displays::Rect whole{c.x, base - fp.margin, fp.panel.width,
                                   fp.panel.height + fp.margin};
    const ui::displays::Rect rect =
        push_out(ui::displays::fit(whole, room.home.frame).rect, whole, w.edge);
    if (w.put_away) {
        body.set_interactive(false);
        body.set_ignores_mouse(true);
        body.set_opacity(0.0);
    } else {
        const bool was_up = body.visible();
        body.place(rect, recently, c.x, base);
        body.set_opacity(c.opacity());
        body.set_interactive(!w.off_stage);
        body.set_ignores_mouse(w.off_stage);
        if (!was_up) {
            body.mark_first_draw();
        }
        body.show_creature(d.scene, d.over.kind, step_byte(d.over.step));
        if (!was_up) {
            body.order_front();
            raised = true;
        }
    }

    CreatureWindow& second = *panels.second;
    std::optional<ui::displays::Display> other;
    if (!w.hidden && !w.off_stage && room.displays) {
        // The body's own rectangle: fitted to its home it would reach no other screen.
        other = ui::displays::neighbour_of(*room.displays, room.home, whole);
    }
    if (other) {
        const bool was_up = second.visible();
        second.place(ui::displays::fit(whole, other->frame).rect, recently, c.x, base);
        second.show_creature(d.scene, d.over.kind, step_byte(d.over.step));
        if (!was_up) {
            second.order_front();
            raised = true;
        }
    } else {
        second.order_out();
    }

    CreatureWindow& toy = *panels.prop;
    CreatureWindow& foam = *panels.touched_prop;
    if (w.put_away) {
        tick::show_toy(toy, std::nullopt, ground, fp.size);
        tick::show_toy(foam, std::nullopt, panels.toy_floor, fp.size);
        return raised;
    }
    std::optional<toys::ToyView> loose;
    std::optional<toys::ToyView> lying;
    for (const toys::ToyView& p : d.props) {
        if (p.engaged) {
            continue;  // drawn with the creature
        }
        if (p.kind == foam_kind) {
            lying = lying.value_or(p);
        } else if (!loose) {
            loose = p;
        }
    }
    if (!foam.visible()) {
        panels.toy_floor = ground;  // the foam stays on the floor it fell on
    }
    const bool shown_toy = tick::show_toy(toy, loose, ground, fp.size);
    const bool shown_foam = tick::show_toy(foam, lying, panels.toy_floor, fp.size);
    if (shown_toy || shown_foam) {
        body.order_front();  // the creature stays above its props
        raised = true;
    }
    return raised;
}

// A caught pointer stays at the paw; dropping the hold gives the pointer
// back to the mouse.
void hold_pointer(Motion& motion, const behavior::Creature& c, const CreatureWindow& body,
                  double ground) {
    if (!c.holding) {
        motion.pointer_hold.reset();
        return;
    }
    if (!motion.pointer_hold) {
        motion.pointer_hold.emplace();
    }
    const creature::footprint::Point paw = body.paw();
    const double width = c.footprint.panel.width;
    motion.pointer_hold->keep_at(c.x + (c.facing ? paw.x : width - paw.x),
                                 ground + c.height + paw.y);
}

// What the frame driver chooses the rate by.
struct Quiet {
    bool windows_up = false;
    bool menu_open = false;
    std::optional<ui::cursor::Point> pointer;
};
ticker::Report report_of(const behavior::Creature& c, double ground, const Drawn& d,
                         const Whereabouts& w, const Motion& motion, const Panels& panels,
                         const Quiet& q) {
    const CreatureWindow& body = *panels.creature;
    ticker::Report out;
    out.seen = c.opacity() > 0.0 && (body.visible() || panels.second->visible());
    if (w.put_away) {
        out.hidden = true;
        return out;
    }
    const Scene& scene = d.scene;
    const bool at_rest =
        scene.state == SceneState::Nap ||
        (scene.state == SceneState::OutOfView &&
         scene.peek_phase == creature::scene::PeekPhase::Hidden && scene.peek_amount < 0.05f);
    out.hidden = at_rest && !d.clip && !scene.toy;
    if (motion.still_for < lately) {
        out.brisk = true;
        out.moving = true;
        return out;
    }
    // A pointer resting near a still creature that does not answer it keeps
    // the calm rate: only one that moves may start a game.
    bool pointer_far = true;
    if (q.pointer) {
        const auto& fp = c.footprint;
        const double cy = ground + c.height + fp.body.y + fp.body.h / 2.0;
        const double distance =
            std::hypot(q.pointer->x - c.body_centre(), q.pointer->y - cy) / c.unit();
        pointer_far = !frame::pointer_stirs({distance, c.rest_time});
    }
    const bool quiet = scene.state != SceneState::Air && !carried(c) && (!w.hidden || w.away) &&
                       !peeking(c) && !entering(c) && (!backstage(c) || !entrance_pending(c)) &&
                       !d.clip && d.props.empty() && pointer_far && !motion.pointer_hold &&
                       !body.held_busy() && !body.pressed() && !q.windows_up;
    // At rest, frames are wanted at the display's rate only while the menu is open.
    out.moving = quiet ? q.menu_open : true;
    return out;
}

}  // namespace

ticker::Report Core::animate(const tick::Room& room, double dt) {
    behavior::Creature& c = *figure.creature;
    const CreatureWindow& body = *panels.creature;
    const double ground = figure.ground;
    const frame::Steps steps = frame::steps_of(dt);
    const stances::Flags& stance = modules.stances.flags();
    // Gone whole: the hiding is whole, or a `vanish` stance hid the creature.
    const auto vanishing = [&] {
        return hiding.whole ||
               (motion.stance_hiding == frame::StanceHiding::Hidden && stance.vanish);
    };

    follow_drag(c, body, ground);
    const std::optional<ui::cursor::Point> pointer =
        feed_pointer(c, out_of_sight(c) && vanishing(), ground);

    // The behaviour, in steps of at most 0.1 s.
    const bool windows_up = detail_shown() || pocket_shown();
    const bool busy = windows_up || body.pressed() || body.hovered();
    const bool waiting = talking.conversation && (talking.conversation->waiting_a != 0 ||
                                                  talking.conversation->waiting_b != 0);
    const unsigned flags = (busy ? behavior::dragging_flag : 0u) |
                           (waiting ? behavior::thinking_flag : 0u) |
                           (frame::night(frame::local_hour()) ? behavior::night_flag : 0u);
    const bool reduced = ui::design::motion::reduced();
    c.reduce_motion = reduced;
    c.clock_check = meeting_ahead(modules, expression);
    const behavior::Ground span{room.left,           room.right,          room.top,
                                room.openings.left,  room.openings.right, room.openings.top,
                                room.openings.bottom};
    for (int i = 0; i < steps.count; ++i) {
        c.tick(span, flags, steps.each);
    }

    // The hidings and a change of kind, which may take the creature away.
    stance_hiding_step(room, windows_up);
    if (motion.kind_swap == KindSwap::None) {
        hiding_timer();
    }
    collect_portraits(figure.portraits);
    kind_backstage(false);
    kind_change(reduced);

    const Whereabouts where = whereabouts(c, room, vanishing());
    const bool typing =
        std::holds_alternative<expression::Typing>(expression.owed) && expression.bubble->is_out();
    const Drawn drawn = drawn_of(c, flags, reduced, typing);

    // Stillness, and the stage.
    count_stillness(motion, c, drawn, steps.dt);
    ui::creature_view::CreatureStage& stage = *figure.stage;
    const ticker::Power power = parts.power ? parts.power() : ticker::Power{};
    const double rate = ticker->rate();
    stage.frame_interval = static_cast<float>(1.0 / (rate > 0.0 ? rate : ui::displays::usual_fps));
    stage.moved_recently = motion.calm_for < lately;
    stage.hot = power.heat >= 1;
    stage.update(drawn.scene, steps.dt);

    const bool menu_open = windows.menu->is_open();
    free_marks(expression, c, drawn, where, stance, windows_up, menu_open);

    // The panels snap to device pixels while the creature moves lately.
    const bool lively =
        !ticker::reduced(power, stage.forced, stage.shown_quality(), stage.battery_on_low_power);
    const bool recently = motion.still_for < lately && (lively || motion.calm_for < lately);
    if (place_panels(panels, c, ground, room, drawn, where, recently) && menu_open) {
        windows.menu->keep_above();
    }
    hold_pointer(motion, c, body, ground);
    speak(drawn.over.kind != creature::scene::Sign::None, !where.off_stage);
    return report_of(c, ground, drawn, where, motion, panels, {windows_up, menu_open, pointer});
}

}  // namespace quenlo::app::core
