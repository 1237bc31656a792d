/*
 * Runs one tick of the app. `Core::tick` measures the time passed, finds the creature's room on
 * the screens and handles the posted signals; then it polls the modules, carries out what they
 * asked, animates, refreshes the windows and picks the pace of the ticks to come. Modules speak to
 * the core through marks on their slots and through `modules.requests`, which the steps here take
 * and clear. The order therefore matters: a request taken before the polls would wait a tick
 * longer. A quit can begin midway, so it is tested for between the steps.
 */
#include "app/tick.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/core.hpp"
#include "app/menu_bar.hpp"
#include "app/setup.hpp"
#include "app/standing.hpp"
#include "base/log.hpp"
#include "base/memory.hpp"
#include "base/process_age.hpp"
#include "module/pocket/edit.hpp"
#include "ui/design/motion.hpp"

namespace quenlo::app::tick {

// The link's stamps count when both ticks came from it, the stamp rose and the gap is at most a
// second. Stamps 10.000 and 10.016 give 0.016; 10.0 and 12.5 give the wall step, as does the first
// link tick after one from elsewhere.
double elapsed(bool was_link, double last_link_time, bool from_link, double link_time,
               double wall_step) {
    if (was_link && from_link && link_time > last_link_time && link_time - last_link_time <= 1.0) {
        return link_time - last_link_time;
    }
    return wall_step;
}

// A side is chosen when it has no opening and `x` is within `size` of it. With left 0, right 1000
// and size 100, x 950 gives Right, 60 gives Left and 500 gives Bottom. The right side must also be
// no farther than the left, which matters in a narrow room where both are in reach.
creature::scene::HideEdge hide_side(double x, double size, double left, double right,
                                    const ui::displays::Openings& openings) {
    using creature::scene::HideEdge;
    if (!openings.right && right - x <= size && right - x <= x - left) {
        return HideEdge::Right;
    }
    if (!openings.left && x - left <= size) {
        return HideEdge::Left;
    }
    return HideEdge::Bottom;
}

// A section's switch is the toggle whose key its anchor names. The first section with such a
// toggle wins; an anchor that names another sort of control, or nothing in its section, is passed
// over.
std::optional<Switch> switch_of(std::span<const module::ui::Section> sections) {
    for (const module::ui::Section& section : sections) {
        if (!section.anchor) {
            continue;
        }
        for (const module::ui::Control& control : section.all_controls()) {
            const auto* toggle = std::get_if<module::ui::control::Toggle>(&control);
            if (toggle != nullptr && toggle->key == *section.anchor) {
                return Switch{toggle->key, toggle->on};
            }
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::app::tick

namespace quenlo::app::core {

namespace {

using standing::backstage;
namespace sig = signals::signal;
using module::pocket::edit::PocketEdit;

// The cards the user asked for in this batch: the ids of additions and
// placements, chat and choice tiles aside.
std::vector<std::string> cards_asked(const std::vector<signals::Signal>& batch) {
    // The ids come out in posting order, and a card asked for twice appears twice.
    std::vector<std::string> asked;
    for (const signals::Signal& signal : batch) {
        const auto* in = std::get_if<sig::Input>(&signal);
        if (in == nullptr) {
            continue;
        }
        const auto edit = PocketEdit::from_input(in->input);
        if (!edit) {
            continue;
        }
        const module::pocket::CardId* card = nullptr;
        if (const auto* add = std::get_if<PocketEdit::Add>(&edit->what)) {
            card = &add->card;
        } else if (const auto* put = std::get_if<PocketEdit::Put>(&edit->what)) {
            card = &put->card;
        }
        if (card == nullptr) {
            continue;
        }
        // What follows a `#` is left out of the comparison only: "pocket/chat#2" counts as
        // "pocket/chat". Without a `#`, `find` gives `npos` and the whole id is the base. The full
        // text is what is kept, since `apply_setup_change` compares whole ids.
        const std::string_view text = card->text;
        const std::string_view base = text.substr(0, text.find('#'));
        if (base != "pocket/chat" && base != "pocket/choice") {
            asked.emplace_back(text);
        }
    }
    return asked;
}

// The status item's icon by creature kind, as the icon table numbers them;
// jelly's for any other kind.
std::uint8_t status_icon(std::string_view kind) {
    constexpr std::pair<std::string_view, std::uint8_t> icons[] = {
        {"verazuv", 41}, {"vuvev", 42}, {"zerov", 43}, {"zuvur", 44}};
    for (const auto& [key, icon] : icons) {
        if (key == kind) {
            return icon;
        }
    }
    return 40;
}

}  // namespace

// The list is shared and constant, so a room made from it stays good after the next reading
// replaces it here. With no reader in `parts` the list is empty and the count 0.
std::pair<tick::Displays, std::size_t> Core::displays() {
    const Instant now = parts.clock();
    if (frames.screens && now - frames.screens->first < std::chrono::seconds(1)) {
        return {frames.screens->second, frames.screens->second->size()};
    }
    auto read = std::make_shared<const std::vector<ui::displays::Display>>(
        parts.displays ? parts.displays() : std::vector<ui::displays::Display>{});
    frames.screens.emplace(now, read);
    return {read, read->size()};
}

// Besides finding the room this hands its floor to `settle_ground`, so a call has an effect. It
// gives nothing when there are no screens or none is home to the creature's point.
std::optional<tick::Room> Core::room() {
    auto [list, count] = displays();
    if (count == 0) {
        return std::nullopt;
    }
    const behavior::Creature& c = *figure.creature;
    const auto& fp = c.footprint;
    // The point looked up is the middle of the body, not the panel's corner: with `c.x` 100,
    // `body.x` 20 and `body.w` 60, x is 150.
    double x = c.x + fp.body.x + fp.body.w / 2.0;
    double y = figure.ground + c.height + fp.body.y + fp.body.h / 2.0;
    if (const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing)) {
        // Backstage the parked place counts, and the height is taken just above the floor line.
        x = off->parked_x + fp.body.x + fp.body.w / 2.0;
        y = figure.ground + 1.0;
    } else if (const auto* in = std::get_if<behavior::entrance::Entrance>(&c.doing)) {
        // Where it is going: it starts beyond the screen's edge.
        x = in->to + fp.body.x + fp.body.w / 2.0;
        y = figure.ground + 1.0;
    } else if (const auto* hid = std::get_if<behavior::hide::Hidden>(&c.doing)) {
        // At a side edge the point is just inside that edge, at the height it hides at.
        using creature::scene::HideEdge;
        // For a hiding at the bottom this is all that changes: x stays the body's middle.
        y = figure.ground + 1.0;
        if (hid->edge == HideEdge::Left) {
            x = c.ground.left + fp.left_inset + 1.0;
            y = figure.ground + hid->along + 1.0;
        } else if (hid->edge == HideEdge::Right) {
            x = c.ground.right + fp.right_extent - 1.0;
            y = figure.ground + hid->along + 1.0;
        }
    }
    const auto home = ui::displays::home_of(*list, x, y);
    if (!home) {
        return std::nullopt;
    }
    tick::Room room;
    room.displays = list;
    room.home = *home;
    // On the welcome page's stage or leaving it, the creature stands on the
    // stage; coming in after a welcome, in the welcome's case until it is
    // backstage; otherwise on the screen's floor.
    const bool staged = welcome && (welcome->stage_mode == welcome::StageMode::On ||
                                    welcome->stage_mode == welcome::StageMode::Leaving);
    const auto* coming = arrival ? std::get_if<backstage::ComingIn>(&arrival->stage) : nullptr;
    ui::displays::Rect place = home->visible;
    if (staged) {
        const ui::welcome::Stage& stage = welcome->stage;
        // The rectangle begins at the stage's floor and reaches to its top. With y 100, height 400
        // and ground 150 it is 350 high; a ground above the top gives 0, not a negative height.
        place = {stage.x, stage.ground, stage.width,
                 std::max(stage.y + stage.height - stage.ground, 0.0)};
    } else if (coming != nullptr) {
        place = coming->case_rect;
    }
    const backstage::Span span = backstage::span_of(place, fp);
    room.left = span.left;
    room.right = span.right;
    room.top = span.top;
    // Openings to neighbouring screens are worked out for the screen's own floor alone; on a stage
    // or in a case they keep their default.
    if (!staged && coming == nullptr) {
        const ui::displays::Rect body{c.x + fp.body.x, figure.ground + c.height + fp.body.y,
                                      fp.body.w, fp.body.h};
        room.openings = ui::displays::openings(home->frame, body, *list);
    }
    settle_ground(place.y);
    return room;
}

void Core::tick(bool from_link, double link_time) {
    if (quitting || ending) {
        return;
    }
    // The time since the last tick: the display link's when both came from it.
    const Instant now = parts.clock();
    const double wall = std::chrono::duration<double>(now - frames.last_tick).count();
    frames.last_tick = now;
    // Must run before the two lines below, which replace the last tick's link flag and stamp.
    const double dt = tick::elapsed(frames.from_link, frames.link_time, from_link, link_time, wall);
    frames.from_link = from_link;
    frames.link_time = link_time;

    std::optional<tick::Room> here = room();
    // Null without a room, and the signals are handled all the same. It points into `here`, which
    // lives to the end of the tick.
    const tick::Room* room_ptr = here ? &*here : nullptr;

    // The signals, in posting order; a quit ends the tick at once.
    std::vector<signals::Signal> batch;
    // The channel is emptied before anything is handled, so a signal posted by a handler waits for
    // the next tick. It also lets `cards_asked` read the whole batch before `handle` moves the
    // signals away.
    while (auto signal = channel.receiver.try_recv()) {
        batch.push_back(std::move(*signal));
    }
    const std::vector<std::string> asked = cards_asked(batch);
    for (signals::Signal& signal : batch) {
        handle(std::move(signal), room_ptr);
        if (quitting) {
            return;
        }
    }
    notice_refused_shortcut();

    // What the modules asked before this tick, then their polls and what
    // those ask, in a fixed order.
    if (modules.requests.take_want_survey()) {
        // Gathered before the polls, so the survey is there when the modules run.
        gather_survey();
    }
    poll_all(now);
    // Placed after the polls, so a setup handed over up to this point is applied in this same
    // tick.
    if (modules.pending_setup) {
        apply_setup_change(asked);
    }
    // Comes before the answers, because their routing reads `talking.conversation`.
    refresh_conversation();
    deliver_acts();
    route_answers(modules.requests.take_answers(), modules.requests.take_open_talk());
    follow_owed();
    for (const module::Sheet sheet : modules.requests.take_sheets()) {
        // The program never offers to move itself on Linux: a request for
        // that sheet is dropped.
        if (sheet == module::Sheet::Report) {
            open_report();
        }
    }
    if (quitting) {
        return;
    }
    carry_and_reactions();
    glances();
    follow_arrival(now);
    // Once, the end of the first entrance: from here the creature is free.
    if (!entrance_told && standing::on_stage(*figure.creature)) {
        entrance_told = true;
        if (const auto age = base::process_age()) {
            log::note(fmt::format("creature: in, {:.2f} s after the start", *age));
        }
    }
    // A pocket asked from outside while the creature came in opens once it is in.
    if (pocket_owed && !standing::entering(*figure.creature) &&
        !standing::entrance_pending(*figure.creature)) {
        // Cleared before the signal is handled, so one request opens the pocket once.
        pocket_owed = false;
        handle(signals::Signal(signals::signal::OpenPocket{true}), room_ptr);
    }
    if (welcome) {
        // Its page opens once due and the creature's panel shows; until then
        // nothing else of the welcome runs.
        if (welcome->open_at) {
            if (now >= *welcome->open_at && panels.creature->visible()) {
                open_welcome();
            }
        } else {
            welcome_stage(now);
        }
    }
    // The remarks wait for the speech's next frame.
    for (host::Remarked& r : modules.remarks) {
        expression.remarks.push_back(std::move(r));
    }
    modules.remarks.clear();

    // Without a room nothing is animated, and the pace below is chosen from an empty report.
    frames.report = here ? animate(*here, dt) : ticker::Report{};

    // The menus, the status item and the open windows kept current.
    if (std::any_of(modules.slots.begin(), modules.slots.end(),
                    [](const host::Slot& s) { return s.marked(module::Part::Menu); })) {
        refresh_menu();
    }
    status();
    renders();
    windows.detail->follow_pointer();
    windows.pocket->follow_pointer();

    // Needs the report of the animation step just above, so it cannot move before it.
    set_rate(here);
    // A window put away (the pocket, the detail window, a prop's panel with
    // its live view) leaves what it freed in malloc's arenas and the code it
    // ran resident: given back once the readings settle.
    const bool windows_up = detail_shown() || pocket_shown() || panels.prop->visible() ||
                            panels.touched_prop->visible();
    // Only the step from some window up to none sets this: closing the pocket while the detail
    // window stays up does not.
    if (frames.windows_up && !windows_up) {
        frames.memory.due = true;
    }
    frames.windows_up = windows_up;
    watch_memory(now);
    if (frames.counts) {
        frames.counts->ticked(now);
    }
}

// `memory_read` holds the time of the next reading, not of the last one. Its default is in the
// past for a steady clock, so the first tick may read at once.
void Core::watch_memory(Instant now) {
    if (now < frames.memory_read) {
        return;
    }
    frames.memory_read = now + std::chrono::seconds(1);
    if (const auto resident = base::resident_now();
        resident && base::hand_back_due(frames.memory, *resident)) {
        base::hand_back_memory();
        // The second reading serves the log line alone, so it is not made when nothing counts. If
        // it fails, the line shows 0.0 for it.
        if (frames.counts) {
            const auto after = base::resident_now();
            log::note(fmt::format(
                "counts: memory handed back, {:.1f} MB anonymous resident "
                "before, {:.1f} MB after",
                resident->anonymous / 1048576.0, after ? after->anonymous / 1048576.0 : 0.0));
        }
    }
}

// Asks each module in registry order for its texts in the current language, then replaces the
// earlier survey as a whole.
void Core::gather_survey() {
    module::talk::Survey gathered;
    const i18n::Tr& tr = *texts.tr;
    for (const host::Slot& slot : modules.slots) {
        const module::Module& m = *slot.module;
        gathered.modules.push_back(module::talk::Surveyed{m.name(tr), m.cards(tr), m.menu(tr),
                                                          m.readings(), m.glance(tr), m.id()});
    }
    modules.survey = std::move(gathered);
}

// Chooses the pace in steps, each of which may overrule the one before: the report and the
// screen's rate, then the lack of a GPU, then a waiting welcome.
void Core::set_rate(const std::optional<tick::Room>& here) {
    const ticker::Power power = parts.power ? parts.power() : ticker::Power{};
    const bool reduced = ticker::reduced(power, figure.stage->forced, figure.stage->shown_quality(),
                                         figure.stage->battery_on_low_power);
    const std::optional<double> fps =
        here ? std::optional<double>(here->home.fps) : std::optional<double>();
    ticker::Pace pace = ticker::choose(frames.report, fps, reduced);
    // Only a creature drawn by a GPU follows the display's swaps: the link's
    // own GL surface would load a GL driver into a program drawing the flat
    // figure, and a software driver's swaps never wait for the display.
    if (!figure.stage->gpu()) {
        // Without a software renderer the flat figure shows.
        pace = ticker::without_gpu(pace, frames.report, !figure.stage->software());
    }
    // Comes last so that it holds whatever was chosen above. It can only lower the rate: one
    // already under `waiting_rate` is kept.
    if (welcome_waits()) {
        // Nothing of the creature shows to be drawn at the display's rate.
        pace = ticker::Pace{true, std::min(pace.rate, welcome::waiting_rate)};
    }
    ticker->set(pace.fixed, here ? &here->home : nullptr, pace.rate);
}

// The facts are taken once, before the loop, so each module in the round is told the same ones
// even if an earlier poll changed something.
void Core::poll_all(Instant now) {
    tell_saves();
    const host::Facts f = facts();
    for (host::Slot& slot : modules.slots) {
        host::ModuleHost h(slot, shared(), f);
        slot.module->poll(h, now);
    }
}

// Applies a setup and switches on the modules of cards the user has just added. A card counts when
// it is both new in the setup and asked for in this tick's signals; one that arrived another way
// leaves its module's switch alone.
void Core::apply_setup_change(const std::vector<std::string>& asked) {
    module::Setup next = std::move(*modules.pending_setup);
    // Emptied before the setup is applied, so one handed over meanwhile is kept for later and not
    // wiped.
    modules.pending_setup.reset();
    std::vector<std::string> kept;
    // Must come before `apply_setup`: it compares with the setup still in force, and `next` is
    // moved away there.
    for (const module::pocket::CardId& card : next.pocket.added_since(settings.setup.pocket)) {
        if (std::find(asked.begin(), asked.end(), card.text) != asked.end()) {
            kept.push_back(card.text);
        }
    }
    apply_setup(std::move(next));
    std::vector<std::pair<std::string_view, module::Input>> switches;
    for (const host::Slot& slot : modules.slots) {
        const std::string_view id = slot.module->id();
        const bool wanted = std::any_of(kept.begin(), kept.end(), [id](const std::string& card) {
            // The part of a card's id before the slash is its module's id: "pocket/chat" belongs
            // to "pocket".
            return std::string_view(card).substr(0, card.find('/')) == id;
        });
        if (!wanted) {
            continue;
        }
        const auto sections = slot.module->settings(*texts.tr);
        if (const auto found = tick::switch_of(sections); found && !found->on) {
            switches.emplace_back(id, module::Input{found->key, module::Toggle{true}});
        }
    }
    // Sent after the walk over the slots, so one module's input cannot change what another answers
    // midway.
    for (auto& [id, in] : switches) {
        input(id, std::move(in));
    }
}

void Core::refresh_conversation() {
    if (std::none_of(modules.slots.begin(), modules.slots.end(),
                     [](const host::Slot& s) { return s.marked(module::Part::Talk); })) {
        return;
    }
    for (host::Slot& slot : modules.slots) {
        // Cleared before the modules are asked, so a mark set while they answer is not lost.
        slot.clear(module::Part::Talk);
    }
    std::optional<module::talk::Conversation> found;
    std::string by;
    for (const host::Slot& slot : modules.slots) {
        // The first module in registry order with a conversation wins, and those after it are not
        // asked.
        if (auto given = slot.module->conversation(*texts.tr)) {
            found = std::move(given);
            by = slot.module->id();
            break;
        }
    }
    // True when a conversation appeared or vanished, not when its content changed. It must be
    // worked out before the old one is overwritten below.
    const bool flipped = found.has_value() != talking.conversation.has_value();
    talking.conversation = std::move(found);
    talking.module = std::move(by);
    if (flipped) {
        set_places();
        for (host::Slot& slot : modules.slots) {
            slot.mark(module::Part::Cards);
        }
    }
    // Its shortcut switch may have changed too.
    refresh_talk_shortcut();
    set_ask();
    follow_talk();
}

void Core::deliver_acts() {
    // The acts are taken out first, so the loop does not walk a list that the inputs may add to.
    for (host::Act& act : modules.requests.take_acts()) {
        input(act.target, std::move(act.input));
    }
}

void Core::carry_and_reactions() {
    const bool off_stage = backstage(*figure.creature);
    // Backstage only control reactions go through; the others are dropped, not kept for later.
    const auto push = [this, off_stage](creature::reaction::Id reaction, std::uint16_t argument) {
        const bool control = creature::reaction::is_control(reaction);
        if (!off_stage || control) {
            figure.creature->reactions.push(reaction, argument);
        }
    };
    // What the creature may catch, and what it carries now.
    module::carry::Catching catching = module::carry::Catching::Nothing;
    // With no module named, `Nothing` stands, and the window is told so on each tick.
    if (const auto id = host::catching(modules.slots)) {
        for (const host::Slot& slot : modules.slots) {
            if (slot.module->id() == *id) {
                catching = slot.module->catcher();
            }
        }
    }
    panels.creature->set_catching(catching);
    if (auto carry = modules.requests.take_carry()) {
        using Kind = ui::creature_window::Outcome::Kind;
        const ui::creature_window::Outcome outcome = panels.creature->set_carry(std::move(*carry));
        const bool reduced = ui::design::motion::reduced();
        using creature::reaction::Id;
        std::optional<Id> reaction;
        if (outcome.kind == Kind::Caught) {
            // One thing added gives a swat, three give a catch. With reduced motion a catch of any
            // size becomes delight, and a giving shows nothing.
            reaction = reduced ? Id::Delight : (outcome.added == 1 ? Id::Swat : Id::Catch);
        } else if (outcome.kind == Kind::Gave && !reduced) {
            reaction = Id::Groom;
        }
        // The window has its carry by now even when the creature is backstage; only the reaction
        // is left out.
        if (reaction && !off_stage) {
            figure.creature->reactions.push(*reaction, 0);
        }
    }
    // The modules' gestures and their stances become reactions.
    for (const module::Gesture gesture : std::exchange(modules.gestures, {})) {
        push(creature::reaction::of_gesture(static_cast<std::uint8_t>(gesture)), 0);
    }
    const stances::Settled settled = modules.stances.settle();
    for (const stances::Cue& cue : settled.cues) {
        push(cue.reaction, cue.argument);
    }
    // No value means no change. A repeated true leaves a running `drowse` alone, so it does not
    // start again from 0.
    if (settled.doze) {
        if (*settled.doze) {
            if (!figure.creature->drowse) {
                figure.creature->drowse = 0.0;
            }
        } else {
            figure.creature->drowse.reset();
            const bool dozed = std::exchange(figure.creature->dozed, false);
            // Ends only a nap that came from dozing: with `dozed` false, a nap begun otherwise
            // goes on. The flag is cleared either way.
            if (dozed && figure.creature->is<behavior::Nap>()) {
                figure.creature->doing = behavior::Idle{figure.creature->rest_time_draw()};
            }
        }
    }
}

void Core::glances() {
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        host::Slot& slot = modules.slots[i];
        if (!slot.marked(module::Part::Glance)) {
            continue;
        }
        slot.clear(module::Part::Glance);
        auto given = slot.module->glance(*texts.tr);
        // `offered` is indexed like `slots`, so it must have an entry for each slot.
        std::optional<glance::Offered>& entry = expression.offered[i];
        if (!given) {
            // A glance equal to the last keeps its entry untouched; only a different one starts a
            // new entry with its badge.
            entry.reset();
        } else if (!entry || entry->glance != *given) {
            entry = glance::Offered{*given, glance::badge_of(*given)};
        }
    }
}

void Core::status() {
    const bool hidden_now = hiding.hidden;
    // A creature hidden whole gets an item even with the setting off, since nothing of it peeks
    // out.
    const bool wanted = settings.setup.menu_bar || (hidden_now && hiding.whole);
    if (!wanted) {
        if (windows.status_item) {
            windows.status_item.reset();
        }
        // Back to "never shown", so the item is filled in again in full when it is next wanted.
        windows.status_shown = StatusShown{};
        return;
    }
    using Presence = StatusShown::Presence;
    Presence state = Presence::Present;
    // Tested before the hiding, so a welcome under way shows as away even if the creature is
    // hidden.
    if (welcome || backstage(*figure.creature) ||
        figure.creature->is<behavior::entrance::Entrance>()) {
        state = Presence::Away;
    } else if (hidden_now) {
        state = Presence::Hidden;
    }
    const std::uint8_t icon = status_icon(figure.kind->key);
    // Only the state and the icon are compared. A change of the name, the language or the rows
    // needs `refresh` set to get past this.
    if (windows.status_item && state == windows.status_shown.state &&
        icon == windows.status_shown.icon && !windows.status_shown.refresh) {
        return;
    }
    if (!windows.status_item && parts.status_item) {
        windows.status_item = parts.status_item();
    }
    // Nothing is recorded as shown here, so the next tick tries to make the item again.
    if (!windows.status_item) {
        return;
    }
    windows.status_item->set_icon(icon);
    windows.status_item->set_label(texts.tr->name);
    windows.status_item->set_rows(
        menu_bar::rows(menu_bar::entries(*texts.tr, state, updates_action()), channel.sender));
    windows.status_shown = StatusShown{state, icon, false};
}

void Core::renders() {
    const auto any = [this](module::Part part) {
        return std::any_of(modules.slots.begin(), modules.slots.end(),
                           [part](const host::Slot& s) { return s.marked(part); });
    };
    if (any(module::Part::Settings)) {
        if (detail_shown()) {
            // While the user edits, the marks stay, and the drawing follows on a tick after the
            // edit. With the window gone they are dropped below, as there is nothing to redraw.
            if (!windows.detail->is_editing()) {
                render_settings();
            }
        } else {
            for (host::Slot& slot : modules.slots) {
                slot.clear(module::Part::Settings);
            }
        }
    }
    // Must come before the next block, which drops the card marks when the pocket is not shown;
    // the editor would then miss the change.
    if (any(module::Part::Cards) && detail_shown() && windows.detail->pocket_pane_open() &&
        !windows.detail->is_editing()) {
        render_pocket_editor(all_sections());
    }
    if (any(module::Part::Cards)) {
        if (pocket_shown()) {
            render_pocket();
        } else {
            for (host::Slot& slot : modules.slots) {
                slot.clear(module::Part::Cards);
            }
        }
    }
}

// A window on its way out is still visible but counts as gone, so no answer is sent to it and
// nothing is drawn for it.
bool Core::pocket_shown() const {
    return windows.pocket->visible() && !windows.pocket->closing();
}

// The same rule for the detail window: once it is closing, answers are routed as if no page were
// open.
bool Core::detail_shown() const {
    return windows.detail->visible() && !windows.detail->closing();
}

}  // namespace quenlo::app::core
