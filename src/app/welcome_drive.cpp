// The core's side of the welcome: beginning or resuming it, its page in the
// detail window, its saved progress, the choices applied when the user
// moves on, the permission answers, and its endings.

#include <algorithm>
#include <chrono>

#include "app/core.hpp"
#include "app/standing.hpp"
#include "app/welcome/pick.hpp"
#include "app/welcome/plan.hpp"
#include "app/welcome/screen.hpp"
#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "module/pocket/edit.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"

namespace quenlo::app::core {

namespace {

namespace sig = signals::signal;
using welcome::plan::Need;
using welcome::plan::Step;

// A gate maker set in parts wins over the system's own gate. Each welcome gets a gate of its own,
// which begin_welcome moves into it.
std::unique_ptr<modules::access::Gate> new_gate(const Parts& parts) {
    return parts.gate ? parts.gate() : std::make_unique<modules::access::System>();
}

}  // namespace

// A reaction for a creature that is not on stage is dropped, not kept for later.
void Core::react(creature::reaction::Id id) {
    if (standing::on_stage(*figure.creature)) {
        figure.creature->reactions.push(id, 0);
    }
}

void Core::raise_detail() {
    if (windows.detail->lowered()) {
        windows.detail->set_lowered(false);
    }
}

bool Core::out_beside_welcome() const {
    using backstage::PeekPlace;
    // With no welcome the place counts as Front, which matches neither place tested below, so the
    // answer is false.
    const PeekPlace place = welcome ? welcome->peek_state.place : PeekPlace::Front;
    return (place == PeekPlace::InCase || place == PeekPlace::LeavingCase) &&
           standing::on_stage(*figure.creature);
}

// Begins the welcome without showing it. Only open_at is set here, 1.2 seconds ahead; open_welcome
// later clears it and shows the page.
void Core::start_welcome() {
    using welcome::plan::Launch;
    const welcome::plan::Saved saved = read_welcome();
    const Launch launch = welcome::plan::at_launch(settings.first_run, saved);
    if (launch == Launch::None || !parts.welcome_at_start) {
        return;
    }
    const welcome::Offer offer = welcome_offer();
    // A fresh plan starts from an empty pick and no needs. A resumed one joins the saved progress
    // to the pocket and needs as they stand now, since these may have changed since the last run.
    welcome::plan::Plan plan =
        launch == Launch::Fresh
            ? welcome::plan::Plan::make(false, {}, {}, offer)
            : welcome::plan::Plan::resumed(saved, welcome::kept_pick(settings.setup.pocket),
                                           keep_needs(), offer);
    log::note(fmt::format("the welcome {} at its step \"{}\"",
                          launch == Launch::Fresh ? "begins" : "resumes",
                          welcome::plan::name_of(plan.current())));
    begin_welcome(std::move(plan), new_gate(parts));
    if (welcome) {
        welcome->open_at = parts.clock() + std::chrono::milliseconds(1200);
    }
}

// A welcome under way is only shown again and keeps its step. Otherwise saved progress that is
// running and not done is resumed, and everything else, a finished run included, gets a new plan.
void Core::run_welcome() {
    if (welcome) {
        open_welcome();
        return;
    }
    const welcome::plan::Saved saved = read_welcome();
    const std::vector<Need> needs = keep_needs();
    const welcome::Offer offer = welcome_offer();
    welcome::plan::Pick kept = welcome::kept_pick(settings.setup.pocket);
    welcome::plan::Plan plan =
        saved.running && !saved.done
            ? welcome::plan::Plan::resumed(saved, std::move(kept), needs, offer)
            : welcome::plan::Plan::make(true, std::move(kept), needs, offer);
    windows.detail->welcome_page().rewind();
    begin_welcome(std::move(plan), new_gate(parts));
    open_welcome();
    go_backstage(true);
}

void Core::begin_welcome(welcome::plan::Plan plan, std::unique_ptr<modules::access::Gate> gate) {
    // The page's acts come back as signals; once the core is gone they are
    // dropped. Each ticks at once: a waiting welcome ticks slowly.
    const std::function<void(bool, double)> fire = parts.fire ? parts.fire : ticker::fire;
    auto handler = std::make_shared<std::function<void(ui::welcome::screen::Act)>>(
        [sender = channel.sender, fire](ui::welcome::screen::Act act) {
            // The signal is sent before the tick is asked for, so that tick finds it waiting. The
            // handler holds the sender and fire by value and not the core, so the page may keep it
            // longer than the core lives.
            sender.send(signals::Signal(sig::Welcome{std::move(act)}));
            fire(false, 0.0);
        });
    windows.detail->welcome_page().set_handler(std::move(handler));
    const std::optional<bool> login = login_switch();
    welcome.reset();
    welcome.emplace(std::move(plan), std::move(gate), login, parts.clock(),
                    welcome::peeks::wall_seed());
    const auto [ollama, claude] = modules::brain::found_here();
    welcome->has_ollama = ollama;
    welcome->has_claude = claude;
    // Stored at once, before any step is taken, so a program that ends right after this still
    // finds the run to resume.
    save_welcome();
}

void Core::open_welcome() {
    if (!welcome) {
        return;
    }
    welcome->open_at.reset();
    welcome->dirty = true;
    windows.pocket->hide();
    expression.end();
    static constexpr std::array<ui::detail::Place, 1> places{ui::detail::Place::Welcome};
    windows.detail->set_places(places, *texts.tr);
    // Forced, so that the render below shows the permission answers of this moment and not ones up
    // to a second old.
    look_at_permissions(true);
    render_welcome();

    // Beside the creature: over its panel on stage, over where it waits backstage.
    const behavior::Creature& c = *figure.creature;
    const auto& fp = c.footprint;
    auto [x, y] = point_over_creature();
    // Backstage the point is built from the resting place instead. The height is the top of the
    // taller hit box, at least zero, above the ground: with tops of 90 and 120 and the ground at
    // 40, y is 160 plus the space above the head.
    if (standing::backstage(c)) {
        x = c.x + fp.anchor.x;
        const double top =
            std::max(std::max(fp.hits[0].y + fp.hits[0].h, 0.0), fp.hits[1].y + fp.hits[1].h);
        y = figure.ground + top + ui::creature_window::above_head * fp.unit;
    }
    raise_detail();
    windows.detail->show(ui::detail::Place::Welcome, x, y);
}

void Core::render_welcome() {
    if (!welcome) {
        return;
    }
    welcome->dirty = false;
    welcome::Facts facts;
    const module::pocket::Shortcut& shortcut = settings.setup.pocket.shortcut;
    // With the shortcut switched off the fact keeps its default, so the page is not given keys
    // that would do nothing.
    if (shortcut.on) {
        facts.shortcut = shortcut.keys.label(texts.tr->with("core.pocket.space"));
    }
    for (const host::Slot& slot : modules.slots) {
        facts.modules.emplace_back(std::string(slot.module->id()), slot.module->name(*texts.tr));
    }
    if (auto kinds = kinds_offered()) {
        facts.kinds = std::move(kinds->first);
        facts.kind_chosen = kinds->second;
    }
    facts.theme = settings.setup.theme;
    facts.kind_key = std::string(figure.kind->key);
    facts.is_on = [this](std::string_view id) { return module_on(id); };
    windows.detail->welcome_page().render(welcome::screen(*welcome, *texts.tr, facts));
}

void Core::save_welcome() {
    if (!welcome) {
        return;
    }
    // A failed write is only logged and the welcome goes on; the next step's save tries again with
    // the newer progress.
    if (auto written = write_welcome(welcome->plan.saved()); !written) {
        log::warn("the welcome's step was not saved: {}", written.error());
    }
}

// Applies the choice made on the step being left, then advances, also for steps that have nothing
// to apply. A welcome must be running, because the Pocket, Brain and Login steps read it without a
// test.
void Core::welcome_next(Step step) {
    using creature::reaction::Id;
    switch (step) {
        case Step::Name:
            react(Id::Delight);
            break;
        case Step::Pocket:
            apply_welcome_pick();
            break;
        case Step::Brain: {
            const std::size_t choice = welcome->brain_choice;
            // Choices count from 1 and the engine's options from 0, so choice 2 is sent as option
            // 1. Any value outside 1 to 3 leaves both the module and its engine as they are.
            if (choice >= 1 && choice <= 3) {
                if (!module_on("brain")) {
                    set_module("brain", true);
                }
                input("brain", module::Input{{"engine", 0}, module::Choose{choice - 1}});
                react(Id::Delight);
            }
            break;
        }
        case Step::Login: {
            const std::optional<bool> now_on = welcome->login_switch;
            const std::optional<bool> wanted = welcome->login_wanted;
            // Input goes to the module only when both states are known and differ, because it acts
            // on the user's system: off and wanted off sends nothing.
            if (now_on && wanted && *now_on != *wanted) {
                input("login", module::Input{{"open", 0}, module::Toggle{*wanted}});
                // The switch is read back from the module and not set to the wish, so the page
                // shows what the input really achieved.
                if (welcome) {
                    welcome->login_switch = login_switch();
                }
                if (*wanted) {
                    react(Id::Delight);
                }
            }
            break;
        }
        default:
            break;
    }
    advance();
}

void Core::apply_welcome_pick() {
    const welcome::plan::Plan& plan = welcome->plan;
    const welcome::plan::Pick pick = plan.pick;
    if (!pick.touched) {
        return;
    }
    // A copy, like the pick above: whatever the set_module calls below change, the comparison, the
    // fresh id and the restored profiles rest on the pocket as it was before them.
    const module::pocket::Pocket pocket = settings.setup.pocket;
    // Over an existing setup only what the user changed on this run changes:
    // a pick back where the pocket was leaves modules and profiles alone.
    const welcome::plan::Pick before = welcome::kept_pick(pocket);
    if (plan.again && pick.same_tiles(before)) {
        return;
    }
    const bool again = plan.again;
    // A repeated run takes only the switches that differ from the earlier pocket, a first run
    // takes them all. Modules already in the wanted state are not set again.
    for (const auto& [id, on] : again ? pick.switches_since(before) : pick.switches()) {
        if (module_on(id) != on) {
            set_module(id, on);
        }
    }
    std::vector<module::pocket::Profile> profiles = pocket.profiles;
    if (!profiles.empty()) {
        const auto active =
            std::find_if(profiles.begin(), profiles.end(),
                         [&pocket](const auto& p) { return p.id == pocket.active; });
        // When no profile has the active id, the first one is filled. This is a reference into the
        // vector, which push_back below may move, so it must not be used after that call.
        module::pocket::Profile& filled = active != profiles.end() ? *active : profiles.front();
        module::pocket::Profile replaced = filled;
        filled = filled.holding(pick.tiles_held());
        if (again && filled != replaced) {
            // The profile the user had stays, as a profile of its own.
            // The words around the old name stay whole within the name limit:
            // the old name gives up what they need.
            const std::size_t words = module::talk::chars::count(
                texts.tr->with("welcome.pocket.kept", {{"profile", ""}}));
            // With a limit of 40 and 9 characters of surrounding words, the old name gets 31. The
            // min matters because the counts are unsigned: words longer than the limit leave a
            // room of 0, not a huge number.
            const std::size_t room =
                module::pocket::NAME_LIMIT - std::min(words, module::pocket::NAME_LIMIT);
            replaced.name = texts.tr->with(
                "welcome.pocket.kept",
                {{"profile", base::tidy_name(replaced.display_name(*texts.tr), room)}});
            // The kept copy needs its own id, since the filled profile stays in the list and the
            // active id is handed back unchanged.
            replaced.id = pocket.fresh_id();
            profiles.push_back(std::move(replaced));
        }
        using module::pocket::edit::PocketEdit;
        input("creature",
              PocketEdit(PocketEdit::Restore{std::move(profiles), pocket.active}).input());
    }
    react(creature::reaction::Id::Delight);
}

void Core::advance() {
    // With five steps, position 3 moves on to 4 and position 4 finishes. The new step is saved
    // before the permissions are looked at, as that look may switch a module on.
    if (welcome && welcome->plan.at + 1 < welcome->plan.steps.size()) {
        ++welcome->plan.at;
        save_welcome();
        look_at_permissions(true);
    } else {
        finish_welcome();
    }
}

// Asks the gate about each need in the plan, not just the current step's. Unforced calls come with
// every tick of welcome_stage and are held to one look a second.
void Core::look_at_permissions(bool forced) {
    if (!welcome) {
        return;
    }
    welcome::Welcome& w = *welcome;
    const Instant now = parts.clock();
    if (!forced && w.last_look && now - *w.last_look < std::chrono::seconds(1)) {
        return;
    }
    w.last_look = now;
    for (const Step step : w.plan.steps) {
        const auto need = welcome::plan::need_of(step);
        if (!need) {
            continue;
        }
        const modules::access::Access answer = w.gate->access(welcome::permission_of(*need));
        // Only a changed answer marks the page dirty, so an unchanged one costs no render. The old
        // entry is erased first, which keeps one entry for each need.
        if (answer != w.answer(*need)) {
            std::erase_if(w.answered, [need](const auto& entry) { return entry.first == *need; });
            w.answered.emplace_back(*need, answer);
            w.dirty = true;
        }
    }
    const Step current = w.plan.current();
    // A grant switches the owning module on only while its step is current. One given earlier
    // takes effect when advance reaches that step and forces a look.
    if ((current == Step::Calendars || current == Step::Reminders) &&
        w.answer(*welcome::plan::need_of(current)) == modules::access::Access::Granted) {
        const std::string_view owner = welcome::plan::module_of(*welcome::plan::need_of(current));
        if (!module_on(owner)) {
            set_module(owner, true);
            react(creature::reaction::Id::Delight);
        }
    }
}

void Core::pause_welcome() {
    if (!welcome) {
        return;
    }
    // Copied out first, because the reset destroys the state it lives in. The saved progress is
    // left alone, so the welcome can be resumed later.
    const backstage::PeekState where = welcome->peek_state;
    welcome.reset();
    raise_detail();
    arrive(false, where);
}

void Core::finish_welcome() {
    if (!welcome) {
        return;
    }
    const backstage::PeekState where = welcome->peek_state;
    welcome.reset();
    // Written directly, since save_welcome does nothing once the welcome is reset. A failure is
    // logged and does not hold up the ending.
    if (auto written = write_welcome(welcome::plan::Saved::finished()); !written) {
        log::warn("the welcome's end was not saved: {}", written.error());
    }
    raise_detail();
    arrive(true, where);
    windows.detail->hide();
}

// Answers whether the detail window has to stay open when focus changes. It is true whenever the
// welcome is the page shown; the branches differ only in whether the window is lowered.
bool Core::welcome_keeps_window() {
    if (!welcome) {
        return false;
    }
    if (windows.detail->place() != ui::detail::Place::Welcome) {
        return false;
    }
    const bool pocket_up = windows.pocket->visible() && !windows.pocket->closing();
    // The focus is still within the program's own windows, or the page is not properly up, so
    // there is no reason to lower it.
    if (pocket_up || windows.menu->is_open() || windows.detail->is_key() ||
        !windows.detail->visible() || windows.detail->closing()) {
        return true;
    }
    // Another program took the focus: the page stays, below that program.
    if (!windows.detail->lowered()) {
        windows.detail->set_lowered(true);
    }
    return true;
}

}  // namespace quenlo::app::core
