// The creature's entrance and its moves backstage, as the core makes them;
// the behaviour plays them.

#include "app/backstage.hpp"

#include <algorithm>
#include <cmath>

#include "app/core.hpp"
#include "app/standing.hpp"
#include "ui/design/motion.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::backstage {

Span span_of(const ui::displays::Rect& place, const creature::footprint::Footprint& footprint) {
    Span span;
    span.left = place.x - footprint.left_inset;
    span.right = place.right() - footprint.right_extent;
    if (span.left > span.right) {
        span.left = span.right = place.x + place.width / 2.0 - footprint.body_offset();
    }
    span.top = place.height - footprint.body_top();
    return span;
}

std::optional<Area> area_of(std::span<const ui::displays::Display> screens, double px, double py,
                            std::optional<double> centre_x,
                            const creature::footprint::Footprint& footprint) {
    const auto home = ui::displays::home_of(screens, px, py);
    if (!home) {
        return std::nullopt;
    }
    const ui::displays::Rect& visible = home->visible;
    const ui::displays::Rect& frame = home->frame;
    const Span span = span_of(visible, footprint);
    Area area;
    area.left = span.left;
    area.right = span.right;
    area.top = span.top;
    area.visible = visible;
    // A panel or a dock along an edge walls it off, even with a screen beyond.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    const ui::displays::Openings beyond = ui::displays::openings(frame, visible, screens);
    area.openings.left = beyond.left && near(visible.x, frame.x);
    area.openings.right = beyond.right && near(visible.right(), frame.right());
    area.openings.top = beyond.top && near(visible.top(), frame.top());
    area.openings.bottom = beyond.bottom && near(visible.y, frame.y);
    const double centre = centre_x.value_or(visible.x + visible.width / 2.0);
    area.x = std::clamp(centre - footprint.body_offset(), area.left, area.right);
    return area;
}

double peek_depth(std::string_view kind) {
    if (kind == "zerov") {
        return 0.3;
    }
    if (kind == "zuvur") {
        return 0.0;
    }
    if (kind == "vuvev") {
        return 0.1;
    }
    return 0.7;
}

behavior::entrance::Mode entrance_style(std::string_view kind) {
    using behavior::entrance::Mode;
    if (kind == "verazuv") {
        return Mode::RollIn;
    }
    if (kind == "vuvev") {
        return Mode::WalkJump;
    }
    if (kind == "zerov") {
        return Mode::Glide;
    }
    if (kind == "zuvur") {
        return Mode::Rise;
    }
    return Mode::Hops;
}

}  // namespace quenlo::app::backstage

namespace quenlo::app::core {

namespace {

using backstage::PeekPlace;
using behavior::backstage::Backstage;
using creature::scene::HideEdge;

// The speed, units a second, at which the creature steps down off the
// welcome's case: it is under way at once, before gravity has taken it.
constexpr double step_down_speed = 2.0;

}  // namespace

std::optional<backstage::Area> Core::backstage_area() {
    double px = 0.0;
    double py = 0.0;
    std::optional<double> centre;
    if (detail_shown() && windows.detail->place() == ui::detail::Place::Welcome) {
        const ui::displays::Rect view = windows.detail->content_on_screen();
        px = view.x + view.width / 2.0;
        py = view.y + view.height / 2.0;
        centre = px;
    } else {
        const ui::cursor::Point pointer = ui::cursor::position();
        px = pointer.x;
        py = pointer.y;
    }
    const auto [screens, count] = displays();
    return backstage::area_of(*screens, px, py, centre, figure.creature->footprint);
}

void Core::settle_ground(double floor) {
    if (floor != figure.ground) {
        const double d = floor - figure.ground;
        figure.creature->height -= d;
        figure.creature->previous.y -= d;
        figure.ground = floor;
    }
}

void Core::send_off(double x, bool walk, bool quick) {
    behavior::Creature& c = *figure.creature;
    c.arrival_ready = false;
    c.holding.reset();
    c.velocity = {};
    const auto park = [&c, x] {
        c.x = x;
        c.height = 0.0;
        c.previous = {x, 0.0};
    };
    auto* off = std::get_if<Backstage>(&c.doing);
    if (off != nullptr) {
        if (std::holds_alternative<behavior::backstage::Off>(off->state)) {
            park();
        }
    } else if (walk && !c.is<behavior::hide::Hidden>()) {
        // It slips down out of view from where it stands.
        behavior::hide::Hidden leaving;
        leaving.from = {c.x, std::max(c.height, 0.0)};
        leaving.edge = HideEdge::Bottom;
        leaving.fade = quick;
        c.doing = Backstage{behavior::backstage::Hiding{leaving}};
        off = &std::get<Backstage>(c.doing);
    } else {
        park();
        c.doing = Backstage{};
        off = &std::get<Backstage>(c.doing);
    }
    off->entry = behavior::backstage::Entry::None;
    off->parked_x = x;
    off->reach = backstage::peek_depth(figure.kind->key);
    // A creature that was hidden is hidden no more.
    if (hiding.hidden && !standing::hidden_staying(c)) {
        after_hiding_changed();
    }
}

void Core::go_backstage(bool walk) {
    const auto area = backstage_area();
    if (!area) {
        return;
    }
    settle_ground(area->ground());
    windows.pocket->hide();
    // An alert keeps its mode while the bubble fades.
    expression.end();
    send_off(area->x, walk, ui::design::motion::reduced());
}

void Core::leave_stage() {
    windows.pocket->hide();
    const auto area = backstage_area();
    // The welcome's stage is left the quick way, whatever the motion setting.
    send_off(area ? area->x : figure.creature->x, true, true);
}

void Core::come_in(bool show_pocket, backstage::ComeIn how) {
    const auto area = backstage_area();
    if (!area) {
        return;
    }
    settle_ground(area->ground());
    kind_backstage(true);
    behavior::Creature& c = *figure.creature;
    const auto& fp = c.footprint;
    const double offset = fp.body_offset();
    double centre = c.x + offset;
    if (const auto* in = std::get_if<behavior::entrance::Entrance>(&c.doing)) {
        centre = in->to + offset;
    } else if (const auto* off = std::get_if<Backstage>(&c.doing)) {
        centre = off->parked_x + offset;
    } else if (const auto* hidden = std::get_if<behavior::hide::Hidden>(&c.doing)) {
        // From inside the edge it hides at, so that it comes in on that side.
        if (hidden->edge == HideEdge::Left) {
            centre = c.ground.left + fp.left_inset + 1.0;
        } else if (hidden->edge == HideEdge::Right) {
            centre = c.ground.right + fp.right_extent - 1.0;
        }
    }
    const behavior::entrance::Mode style = backstage::entrance_style(figure.kind->key);
    const bool in_place = ui::design::motion::reduced() || how == backstage::ComeIn::WhereItLeft;
    const double to = centre - offset;
    // The entrance follows a peek, which ends soon.
    auto* off = std::get_if<Backstage>(&c.doing);
    if (off == nullptr || !off->lead_into_entrance(to, style, in_place)) {
        const behavior::Ground span{area->left,           area->right,          area->top,
                                    area->openings.left,  area->openings.right, area->openings.top,
                                    area->openings.bottom};
        c.doing = c.entrance(style, span, in_place, to);
        if (hiding.hidden) {
            after_hiding_changed();
        }
    }
    arrival = backstage::Arrival{backstage::Arrived{}, show_pocket};
}

void Core::step_off_case() {
    // The case goes with its closing window: the creature steps off it and
    // falls to the floor under the place it stood, in sight all the way
    // rather than fading out there and in again below. Its panels stay
    // above the closing window until it lands.
    behavior::Creature& c = *figure.creature;
    if (standing::carried(c)) {
        return;  // held, it falls once let go
    }
    if (standing::hidden_of(c) != nullptr || !standing::on_stage(c)) {
        return;  // a hiding or a move backstage came first
    }
    c.holding.reset();
    c.velocity = {};
    c.velocity_set = {0.0, -step_down_speed * c.unit()};
    c.doing = behavior::flight::Airborne{behavior::flight::Mode::Fall};
}

void Core::arrive(bool show_pocket, const backstage::PeekState& where) {
    switch (where.place) {
        case PeekPlace::Front:
            if (!standing::backstage(*figure.creature)) {
                return;  // already out: nothing follows
            }
            come_in(show_pocket);
            break;
        case PeekPlace::InCase:
            if (standing::backstage(*figure.creature)) {
                // Still peeking its way onto the stage: it comes in from there.
                for (auto* panel : panels.all()) {
                    panel->set_raised(false);
                }
                come_in(show_pocket);
                break;
            }
            arrival = backstage::Arrival{backstage::SteppingOff{}, show_pocket};
            break;
        case PeekPlace::LeavingCase:
            arrival = backstage::Arrival{backstage::ComingIn{where.case_rect}, show_pocket};
            break;
        case PeekPlace::Elsewhere:
            for (auto* panel : panels.all()) {
                panel->set_raised(false);
            }
            arrival = backstage::Arrival{backstage::Arrived{}, show_pocket};
            break;
    }
    // The creature's own words waiting for the bubble: the greeting says
    // them better, and the pocket about to open says them instead.
    const auto own = [](const host::Remarked& r) { return r.module == "creature" && r.remark.own; };
    auto& held = expression.held;
    const bool held_own = held && held->module == "creature" && held->own;
    if (show_pocket) {
        std::erase_if(modules.remarks, own);
        std::erase_if(expression.remarks, own);
        if (held_own) {
            held.reset();
        }
        return;
    }
    const std::string greeting = texts.tr->with_as(settings.setup.address, "creature.welcome");
    for (auto* queue : {&modules.remarks, &expression.remarks}) {
        for (host::Remarked& r : *queue) {
            if (own(r)) {
                r.remark.text = greeting;
            }
        }
    }
    if (held_own) {
        held->text = greeting;
    }
}

}  // namespace quenlo::app::core
