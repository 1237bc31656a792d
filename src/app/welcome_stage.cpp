// The creature around the welcome page, each tick: onto the tips step's
// stage and off it again, the page kept current, and the peeks at the
// window from backstage.

#include <algorithm>

#include "app/core.hpp"
#include "app/standing.hpp"
#include "ui/design/motion.hpp"

namespace quenlo::app::core {

namespace {

using behavior::backstage::Backstage;
using behavior::backstage::Off;
using behavior::backstage::Peeking;
using welcome::StageMode;
using welcome::plan::Step;

// The pointer leads into the variant and is good only until doing is assigned again.
Backstage* backstage_of(behavior::Creature& c) {
    return std::get_if<Backstage>(&c.doing);
}

// Being backstage is not enough: a creature in the middle of a peek is backstage too, but does not
// count as resting.
bool resting(const behavior::Creature& c) {
    const Backstage* off = std::get_if<Backstage>(&c.doing);
    return off != nullptr && std::holds_alternative<Off>(off->state);
}

Peeking* peek_of(behavior::Creature& c) {
    Backstage* off = backstage_of(c);
    return off != nullptr ? std::get_if<Peeking>(&off->state) : nullptr;
}

}  // namespace

bool Core::welcome_waits() const {
    return welcome && welcome->stage_mode == StageMode::Off && resting(*figure.creature);
}

// Needs a running welcome, which it reads without a test. Each tick the mode takes at most one
// step, and the panels, the live page and peek_state are then set from the mode just reached, so
// they agree within the same tick.
void Core::welcome_stage(Instant now) {
    welcome::Welcome& w = *welcome;
    behavior::Creature& c = *figure.creature;
    ui::welcome::WelcomePage& page = windows.detail->welcome_page();
    const bool page_up = detail_shown() && windows.detail->place() == ui::detail::Place::Welcome;
    const bool tips = w.plan.current() == Step::Tips;
    std::optional<ui::welcome::Stage> seen;
    // A lowered window counts as having no stage in sight, so a creature standing on it leaves as
    // soon as another program covers the page.
    if (page_up && tips && !windows.detail->lowered()) {
        seen = page.stage_on_screen();
    }

    switch (w.stage_mode) {
        case StageMode::Off:
            // The entrance starts only from rest. A peek under way is cut short instead, and a
            // later tick that finds the creature resting lets it enter.
            if (seen && resting(c)) {
                w.stage_mode = StageMode::On;
                w.stage = *seen;
                enter_stage(*seen);
            } else if (Peeking* peek = peek_of(c); seen && peek != nullptr) {
                peek->cut_short();
            }
            break;
        case StageMode::On:
            // Tested before the stage, so a creature in the user's hand is neither shifted with
            // the window nor sent off.
            if (standing::carried(c)) {
                w.stage_mode = StageMode::Carried;
            } else if (seen) {
                // The stage moved with the window: the creature moves with it.
                const double dx = seen->centre_x - w.stage.centre_x;
                // Both positions shift alike, so the window's move does not pass for the
                // creature's own motion. A stage centre going from 500 to 520 adds 20 to each.
                c.x += dx;
                c.previous.x += dx;
            } else {
                w.stage_mode = StageMode::Leaving;
                leave_stage();
            }
            break;
        case StageMode::Leaving:
            // The mode stays Leaving until the creature is at rest, so a stage that comes back
            // meanwhile does not start a second entrance.
            if (resting(c)) {
                w.stage_mode = StageMode::Off;
            }
            break;
        case StageMode::Carried:
            // Lowering the window does not end this mode; leaving the tips step or closing the
            // page does.
            if (!(tips && page_up)) {
                w.stage_mode = StageMode::Off;
                go_backstage(true);
            }
            break;
    }
    // Stored only after the switch has measured dx against the old centre. When the stage is out
    // of sight the last one is kept, as the fallback for the case's rectangle below.
    if (seen) {
        w.stage = *seen;
    }
    for (auto* panel : panels.all()) {
        panel->set_raised(w.stage_mode != StageMode::Off);
    }
    page.set_live(w.stage_mode == StageMode::On || w.stage_mode == StageMode::Carried);
    // Where the creature stands when the welcome ends: in the window's case
    // while on its stage, on its way out when leaving it.
    const auto case_rect = windows.detail->case_on_screen().value_or(
        ui::displays::Rect{w.stage.x, w.stage.ground, w.stage.width, w.stage.height});
    switch (w.stage_mode) {
        case StageMode::On:
        case StageMode::Carried:
            w.peek_state = {backstage::PeekPlace::InCase, case_rect};
            break;
        case StageMode::Leaving:
            w.peek_state = {backstage::PeekPlace::LeavingCase, case_rect};
            break;
        case StageMode::Off:
            w.peek_state = {};
            break;
    }

    // The page kept current, the creature waiting under it.
    if (page_up && windows.detail->lowered() && windows.detail->is_key()) {
        raise_detail();
    }
    // In the On and Leaving modes the backstage ground and parking place are left unapplied, since
    // the creature is still busy with the page's stage.
    if (standing::backstage(c) && w.stage_mode != StageMode::On &&
        w.stage_mode != StageMode::Leaving) {
        if (const auto area = backstage_area()) {
            settle_ground(area->ground());
            if (Backstage* off = backstage_of(c)) {
                off->parked_x = area->x;
            }
            welcome_peeks(*area, now, seen.has_value());
        }
    }
    look_at_permissions(false);
    // The welcome is tested again after the permission look, which can switch modules on. However
    // many changes marked it dirty, the page is rendered here once.
    if (welcome && welcome->dirty) {
        render_welcome();
    }
}

void Core::enter_stage(const ui::welcome::Stage& stage) {
    kind_backstage(true);
    settle_ground(stage.ground);
    for (auto* panel : panels.all()) {
        panel->set_raised(true);
    }
    windows.detail->welcome_page().set_live(true);
    behavior::Creature& c = *figure.creature;
    const auto& fp = c.footprint;
    behavior::Ground room;
    room.left = stage.x - fp.left_inset;
    room.right = stage.x + stage.width - fp.right_extent;
    // A stage narrower than the creature turns the range around: x 100, width 80, left inset 10
    // and right extent 100 give left 90 and right 80. Both ends then become the one spot that
    // centres the body.
    if (room.left > room.right) {
        room.left = room.right = stage.centre_x - fp.body_offset();
    }
    room.top = std::max(stage.y + stage.height - figure.ground, 0.0) - fp.body_top();
    room.open_left = room.open_right = room.open_top = room.open_bottom = true;
    const behavior::entrance::Mode style = backstage::entrance_style(figure.kind->key);
    const bool reduced = ui::design::motion::reduced();
    const double to = stage.centre_x - fp.body_offset();
    // A peek leads onto the stage.
    Backstage* off = backstage_of(c);
    // A creature that is not backstage, or whose state cannot lead in, gets an entrance from the
    // start. The assignment replaces what off points to, so off is not used afterwards.
    if (off == nullptr || !off->lead_into_entrance(to, style, reduced)) {
        c.doing = c.entrance(style, room, reduced, to);
    }
}

void Core::welcome_peeks(const backstage::Area& area, Instant now, bool stage_seen) {
    welcome::Welcome& w = *welcome;
    const double t = w.seconds(now);
    const Step step = w.plan.current();
    // Told of the step before the early return, so step changes are followed even while no peek
    // may happen.
    w.peeks.follow(welcome::plan::name_of(step), t);
    if ((stage_seen && step == Step::Tips) || windows.detail->lowered()) {
        return;
    }
    ui::displays::Rect window =
        windows.detail->case_on_screen().value_or(windows.detail->content_on_screen());
    window.y -= figure.ground;
    // Peeks are asked to hold while a permission has been requested and its answer is still open.
    const auto need = welcome::plan::need_of(step);
    const bool hold =
        need && w.was_asked(*need) && w.answer(*need) == modules::access::Access::NotYet;
    const welcome::peeks::Area around{area.left,           area.right,          area.top,
                                      area.openings.left,  area.openings.right, area.openings.top,
                                      area.openings.bottom};
    behavior::Creature& c = *figure.creature;
    const welcome::peeks::Peek peek = w.peeks.next(around, window, c.footprint, hold, t);
    // The creature is checked last, so the peeks keep their own time even when it is busy; a peek
    // that falls due then is dropped.
    if (peek.side == welcome::peeks::no_side || !resting(c)) {
        return;
    }
    Peeking peeking;
    peeking.along = peek.place;
    peeking.fade = ui::design::motion::reduced();
    // The side is cast by number, so the peek sides and HideEdge must keep the same order. The
    // value for no side has returned above.
    peeking.edge = static_cast<creature::scene::HideEdge>(peek.side);
    // The pointer cannot be null here, because resting has just found the creature backstage.
    backstage_of(c)->state = peeking;
}

}  // namespace quenlo::app::core
