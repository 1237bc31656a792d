// The animation step: the last step of every tick that has a room. It feeds
// the behaviour the pointer and the world, walks the hidings and a change of
// kind, updates the stage, places the creature's panels and its props'
// panels, keeps a caught pointer at the paw and tells the frame driver how
// much the creature moves.

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/core.hpp"
#include "app/frame_rules.hpp"
#include "app/hidings.hpp"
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
namespace hide = behavior::hide;
namespace toys = behavior::toys;

// The foam's wobble has died out a second after it appeared.
constexpr double foam_appears_in = 1.0;
// Scene states the step tells apart.
using creature::scene::State;
constexpr State idle_state = State::Stand;
constexpr State nap_state = State::Nap;
constexpr State carried_state = State::Carried;
constexpr State airborne_state = State::Air;
constexpr State hang_state = State::Hang;
constexpr State out_of_view_state = State::OutOfView;

bool out_of_sight(const behavior::Creature& c) {
    const hide::Hidden* h = hidden_of(c);
    return h != nullptr && h->phase == 1;
}

bool peeking(const behavior::Creature& c) {
    const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing);
    return off != nullptr && std::holds_alternative<behavior::backstage::Peeking>(off->state);
}

// The edge the creature's panel may go past this frame, if any.
std::optional<HideEdge> crossing(const behavior::Creature& c, const tick::Room& room) {
    if (const hide::Hidden* h = hidden_of(c)) {
        return static_cast<HideEdge>(h->edge);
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
            return static_cast<HideEdge>(going->hidden.edge);
        }
        if (const auto* peek = std::get_if<behavior::backstage::Peeking>(&off->state)) {
            return static_cast<HideEdge>(peek->edge);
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

}  // namespace

ticker::Report Core::animate(const tick::Room& room, double dt) {
    behavior::Creature& c = *creature;
    ui::creature_window::CreatureWindow& body = *windows.creature;
    const frame::Steps steps = frame::steps_of(dt);
    const stances::Flags& stance = stances.flags();

    // 1. A carried creature follows the pointer while the drag lasts.
    if (carried(c)) {
        double x = c.x;
        double height = c.height;
        if (const auto drag = body.drag()) {
            const ui::cursor::Point p = ui::cursor::position();
            x = drag->start_x + (p.x - drag->grab_x);
            height = drag->start_y + (p.y - drag->grab_y) - ground;
        }
        frame::carry_to(c, x, height);
    }

    // 2. The pointer, unless the creature is gone whole.
    const bool vanished =
        out_of_sight(c) &&
        ((stance_hiding == frame::StanceHiding::Hidden && stance.vanish) || hiding.whole);
    std::optional<ui::cursor::Point> pointer;
    if (vanished) {
        c.set_pointer(std::nullopt);
        c.clear_trail();
    } else {
        pointer = ui::cursor::position();
        c.set_pointer(behavior::Point{pointer->x, pointer->y - ground});
        c.push_trail(pointer->x, pointer->y - ground);
    }

    // 3. The flags word.
    const bool windows_up = detail_shown() || pocket_shown();
    const bool busy = windows_up || body.pressed() || body.hovered();
    const bool waiting = talking.conversation && (talking.conversation->waiting_a != 0 ||
                                                  talking.conversation->waiting_b != 0);
    const unsigned flags = (busy ? behavior::dragging_flag : 0u) |
                           (waiting ? behavior::thinking_flag : 0u) |
                           (frame::night(frame::local_hour()) ? behavior::night_flag : 0u);

    // 4, 5. Reduced motion, and an upcoming meeting.
    const bool reduced = ui::design::motion::reduced();
    c.reduce_motion = reduced;
    bool meeting = false;
    for (std::size_t i = 0; i < slots.size() && i < offered.size(); ++i) {
        if (slots[i].module->id() == "agenda") {
            meeting = offered[i] && offered[i]->priority > 0;
            break;
        }
    }
    c.clock_check = meeting;

    // 6. The behaviour, in steps of at most 0.1 s.
    const behavior::Ground span{room.left,           room.right,          room.top,
                                room.openings.left,  room.openings.right, room.openings.top,
                                room.openings.bottom};
    for (int i = 0; i < steps.count; ++i) {
        c.tick(span, flags, steps.each);
    }

    // 7. A `hide` stance takes the creature away until it ends.
    stance_hiding_step(*this, room, windows_up);

    // 8. The hiding's own end.
    if (kind_swap == KindSwap::None) {
        hiding_timer(*this);
    }

    // 9, 10. Finished kind portraits, then a change of kind, backstage or
    // through a hiding on the spot.
    portraits.collect();
    kind_backstage(false);
    kind_change(*this, reduced);

    // 11. Where the creature is this frame.
    const bool away = out_of_sight(c);
    const bool put_away =
        away && (hiding.whole || (stance_hiding == frame::StanceHiding::Hidden && stance.vanish));
    const bool hidden = c.is<hide::Hidden>();
    const bool off_stage = backstage(c) || entering(c);
    const std::optional<HideEdge> edge = crossing(c, room);

    // 12. What is drawn.
    behavior::Overhead over = c.overhead(flags);
    if (over.kind == 1 && std::holds_alternative<expression::Typing>(expression.owed) &&
        expression.bubble->is_out()) {
        over = {};
    }
    if (reduced) {
        if (over.kind == 3 || over.kind == 4) {
            over.step = 0;
        } else if (over.kind == 1) {
            over.step = 3;
        }
    }
    const Scene scene = c.scene(flags);
    std::vector<toys::ToyView> props = c.props();

    // 13. Stillness, and the stage.
    const bool clip = scene.reaction != creature::scene::no_reaction;
    const double motion = std::hypot(scene.velocity.x, scene.velocity.y);
    const bool resting_state =
        scene.state == idle_state || scene.state == nap_state || scene.state == out_of_view_state;
    const bool appearing = std::any_of(props.begin(), props.end(), [](const toys::ToyView& p) {
        return p.kind == 2 && p.age < foam_appears_in;
    });
    const bool moving_scene =
        !resting_state || (scene.state == out_of_view_state && scene.peek_phase != 1) || clip ||
        scene.antic != creature::scene::none8 || motion > 0.01 || peeking(c) || carried(c) ||
        entering(c) || (backstage(c) && entrance_pending(c)) || !same_props(props, last_props) ||
        appearing || pointer_hold.has_value();
    still_for = moving_scene ? 0.0 : still_for + steps.dt;
    const bool calm = !(scene.state == carried_state || scene.state == airborne_state ||
                        motion > 0.01 || carried(c) || pointer_hold.has_value());
    calm_for = calm ? calm_for + steps.dt : 0.0;
    last_props = props;

    const ticker::Power power = parts.power ? parts.power() : ticker::Power{};
    const double rate = ticker->rate();
    stage->frame_interval = rate > 0.0 ? static_cast<float>(1.0 / rate) : 1.0f / 60.0f;
    stage->moved_recently = calm_for < 1.5;
    stage->hot = power.heat >= 1;
    stage->update(scene, steps.dt);

    // 14. Whether the creature may speak, and make remarks.
    const bool menu_open = creature_menu->is_open();
    expression.free_to_speak =
        !carried(c) && !hidden && !off_stage && !stance.quiet && !windows_up && !menu_open;
    const bool calm_scene = scene.state != nap_state && scene.state != carried_state &&
                            scene.state != airborne_state && scene.state != hang_state &&
                            scene.state != out_of_view_state;
    expression.free_for_remarks = calm_scene && !backstage(c) && !carried(c) && !entering(c) &&
                                  !stance.quiet && !stance.doze && !windows_up && !menu_open;

    // 15. The panels.
    const auto& fp = c.footprint;
    const double base = ground + c.height;
    const ui::displays::Rect whole{c.x, base - fp.margin, fp.panel.width,
                                   fp.panel.height + fp.margin};
    const ui::displays::Rect rect =
        push_out(ui::displays::fit(whole, room.home.frame).rect, whole, edge);
    const bool lively =
        !ticker::reduced(power, stage->forced, stage->quality, stage->battery_on_low_power);
    const bool recently = still_for < 1.5 && (lively || calm_for < 1.5);
    const auto step_of = [](std::uint32_t s) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(s, 255));
    };
    if (put_away) {
        body.set_interactive(false);
        body.set_ignores_mouse(true);
        body.set_opacity(0.0);
    } else {
        const bool was_up = body.visible();
        body.place(rect, recently, c.x, base);
        body.set_opacity(c.opacity());
        body.set_interactive(!off_stage);
        body.set_ignores_mouse(off_stage);
        if (!was_up) {
            body.mark_first_draw();
        }
        body.show_creature(scene, over.kind, step_of(over.step));
        if (!was_up) {
            body.order_front();
        }
    }

    ui::creature_window::CreatureWindow& second = *windows.second;
    std::optional<ui::displays::Display> other;
    if (!hidden && !off_stage && room.displays) {
        // The body's own rectangle: fitted to its home it would reach no other screen.
        other = ui::displays::neighbour_of(*room.displays, room.home, whole);
    }
    if (other) {
        const bool was_up = second.visible();
        second.place(ui::displays::fit(whole, other->frame).rect, recently, c.x, base);
        second.show_creature(scene, over.kind, step_of(over.step));
        if (!was_up) {
            second.order_front();
        }
    } else {
        second.order_out();
    }

    ui::creature_window::CreatureWindow& toy = *windows.prop;
    ui::creature_window::CreatureWindow& foam = *windows.touched_prop;
    if (put_away) {
        tick::show_toy(toy, std::nullopt, ground, fp.size);
        tick::show_toy(foam, std::nullopt, windows.toy_floor, fp.size);
    } else {
        std::optional<toys::ToyView> loose;
        std::optional<toys::ToyView> lying;
        for (const toys::ToyView& p : props) {
            if (p.engaged) {
                continue;  // drawn with the creature
            }
            if (p.kind == 2) {
                lying = lying.value_or(p);
            } else if (!loose) {
                loose = p;
            }
        }
        if (!foam.visible()) {
            windows.toy_floor = ground;  // the foam stays on the floor it fell on
        }
        const bool shown_toy = tick::show_toy(toy, loose, ground, fp.size);
        const bool shown_foam = tick::show_toy(foam, lying, windows.toy_floor, fp.size);
        if (shown_toy || shown_foam) {
            body.order_front();  // the creature stays above its props
        }
    }

    // 16. A caught pointer stays at the paw.
    if (c.holding) {
        if (!pointer_hold) {
            pointer_hold.emplace();
        }
        const creature::footprint::Point paw = body.paw();
        pointer_hold->keep_at(c.x + (c.facing ? paw.x : fp.panel.width - paw.x),
                              ground + c.height + paw.y);
    } else if (pointer_hold) {
        // Dropping the hold gives the pointer back to the mouse.
        pointer_hold.reset();
    }

    // 17. The bubble follows the head.
    if (expression.bubble->is_out()) {
        const ui::displays::Rect at = body.frame();
        const ui::creature_window::Head head = body.head();
        expression.bubble->follow({at.x + head.rect.x, at.y + head.rect.y, head.rect.width,
                                   head.rect.height + 2.0 + 0.06 * head.size});
    }

    // 18. What the frame driver chooses the rate by.
    ticker::Report out;
    out.seen = c.opacity() > 0.0 && (body.visible() || second.visible());
    if (put_away) {
        out.hidden = true;
        return out;
    }
    const bool at_rest =
        scene.state == nap_state ||
        (scene.state == out_of_view_state && scene.peek_phase == 1 && scene.peek_amount < 0.05f);
    out.hidden = at_rest && !clip && !scene.toy;
    if (still_for < 1.5) {
        out.brisk = true;
        out.moving = true;
        return out;
    }
    bool pointer_far = true;
    if (pointer) {
        const double cy = ground + c.height + fp.body.y + fp.body.h / 2.0;
        pointer_far = std::hypot(pointer->x - c.body_centre(), pointer->y - cy) > 2.0 * c.unit();
    }
    const bool quiet = scene.state != airborne_state && !carried(c) && (!hidden || away) &&
                       !peeking(c) && !entering(c) && (!backstage(c) || !entrance_pending(c)) &&
                       !clip && props.empty() && pointer_far && !pointer_hold &&
                       !body.held_busy() && !body.pressed() && !windows_up;
    out.moving = quiet ? menu_open : true;
    return out;
}

}  // namespace quenlo::app::core
