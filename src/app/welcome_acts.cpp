// What the welcome page's acts do: moving between steps, the choices of
// each step, and the permissions allowed or opened.

#include "app/core.hpp"
#include "app/welcome/pick.hpp"

namespace quenlo::app::core {

namespace {

using Act = ui::welcome::screen::Act;
using welcome::plan::Need;
using welcome::plan::Step;

// A peek in progress ends now: the creature withdraws at once.
void cut_peek_short(behavior::Creature& c) {
    // Both lookups give null when the creature is doing something else, so outside a peek nothing
    // happens.
    auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing);
    auto* peek = off != nullptr ? std::get_if<behavior::backstage::Peeking>(&off->state) : nullptr;
    if (peek != nullptr) {
        peek->cut_short();
    }
}

// Wraps an index as the input for the setting `key`, as a click in that setting's own list would
// give.
module::Input choose(std::string_view key, std::size_t index) {
    return module::Input{{key, 0}, module::Choose{index}};
}

}  // namespace

void Core::welcome_act(Act act) {
    using creature::reaction::Id;
    // An act can arrive when no welcome is running; it is dropped.
    if (!welcome) {
        return;
    }
    const double t = welcome->seconds(parts.clock());
    // Returns before `dirty` is set, so typing alone does not ask for a new rendering. It notes
    // the time for the peeks and ends one in progress.
    if (act.kind == Act::Kind::Typing) {
        welcome->peeks.typed_at = t;
        cut_peek_short(*figure.creature);
        return;
    }
    welcome->dirty = true;
    welcome::plan::Plan& plan = welcome->plan;
    const Step step = plan.current();
    const std::size_t i = act.index;
    switch (act.kind) {
        case Act::Kind::Next:
            welcome_next(step);
            break;
        case Act::Kind::Back:
            // `at` is unsigned, so going back from the first step must not decrement it.
            if (plan.at > 0) {
                --plan.at;
            }
            save_welcome();
            break;
        case Act::Kind::Skip:
            if (step == Step::Pocket) {
                // The pocket stays as it is: the pick is what it already shows.
                welcome::plan::Pick kept = welcome::kept_pick(settings.setup.pocket);
                // Untouched and over an existing pocket: with these two set, the rebuild inside
                // `choose` takes the plan's given needs instead of the pick's. Both must therefore
                // be set before that call. The pocket step is in every list, so it stays current
                // and `advance` leaves from there.
                kept.touched = false;
                plan.again = true;
                plan.choose(std::move(kept));
            }
            advance();
            break;
        case Act::Kind::Finish:
            finish_welcome();
            break;
        case Act::Kind::Name:
            input("creature", module::Input{{"name", 0}, module::Text{std::move(act.text)}});
            break;
        case Act::Kind::Typing:
            break;
        case Act::Kind::Kind:
            welcome->peeks.nudge(t);
            cut_peek_short(*figure.creature);
            input("creature", choose("kind", i));
            break;
        case Act::Kind::Colour:
            welcome->peeks.nudge(t);
            // Choosing the current colour again sends no input and brings no reaction, though the
            // peeks are still nudged.
            if (i != settings.setup.theme) {
                input("creature", choose("theme", i));
                react(Id::Delight);
            }
            break;
        case Act::Kind::Chip:
            // Checked before the cast, so that no number outside the chips becomes a `Chip`.
            if (i < welcome::plan::chip_count) {
                welcome::plan::Pick chip =
                    welcome::plan::Pick::chip(static_cast<welcome::plan::Chip>(i), plan.battery());
                // An equal pick is not chosen again, which spares the rebuild and the reaction;
                // the progress is stored either way.
                if (chip != plan.pick) {
                    plan.choose(std::move(chip));
                    react(Id::LookAround);
                }
                save_welcome();
            }
            break;
        case Act::Kind::Card: {
            // Toggled on a copy, so that the plan changes only through `choose`, which also
            // rebuilds the steps.
            welcome::plan::Pick pick = plan.pick;
            const auto listed = welcome::plan::listed(plan.battery());
            bool changed = false;
            // Uses the row order of `pocket_page`: with 8 listed cards, 0 to 7 are cards, 8 is the
            // urgent tile and 9 does nothing.
            if (i < listed.size()) {
                changed = pick.toggle(listed[i].tile);
            } else if (i == listed.size()) {
                changed = pick.toggle_urgent();
            }
            if (changed) {
                plan.choose(std::move(pick));
            }
            save_welcome();
            break;
        }
        case Act::Kind::Address:
            if (i < 2 && i != static_cast<std::size_t>(settings.setup.address)) {
                input("creature", choose("address", i));
                react(Id::LookAround);
            }
            break;
        case Act::Kind::Login:
            // Index 0 is "yes" on the login page; any other counts as "no".
            welcome->login_wanted = i == 0;
            break;
        case Act::Kind::Brain:
            if (i < 4) {
                welcome->brain_choice = i;
            }
            break;
        case Act::Kind::Allow: {
            const auto need = welcome::plan::need_of(step);
            if (!need) {
                break;
            }
            // The clipboard is allowed by switching its module on, without asking the gate. The
            // other needs go through the gate, and each is noted in `asked` once, however often it
            // is allowed.
            if (*need == Need::Clipboard) {
                set_module("clipboard", true);
                react(Id::Delight);
            } else {
                welcome->gate->ask(welcome::permission_of(*need));
                if (!welcome->was_asked(*need)) {
                    welcome->asked.push_back(*need);
                }
            }
            // Runs after either branch, so the look comes after the request or the switch.
            look_at_permissions(true);
            break;
        }
        case Act::Kind::Open:
            // On a step that stands for no need there is nothing to open, and the act is ignored.
            if (const auto need = welcome::plan::need_of(step)) {
                welcome->gate->open(welcome::permission_of(*need));
            }
            break;
    }
}

}  // namespace quenlo::app::core
