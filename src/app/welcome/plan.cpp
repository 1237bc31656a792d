/*
 * Turns an offer, a pick and the needs into an ordered list of steps and keeps a position in it.
 * The list is derived data: `rebuild` makes it from `pick`, `needs`, `offer` and `again`, so a
 * change to one of them shows only after another rebuild, which `choose` does for a new pick.
 * Progress goes out through `Plan::saved` and comes back through `Plan::resumed`, by step name
 * rather than by index, because the list may have another shape by then.
 */
#include "app/welcome/plan.hpp"

#include <algorithm>

namespace quenlo::app::welcome::plan {

namespace {

// The stored pick: an object, an array, or null for none.
std::expected<std::optional<SavedPick>, std::string> read_pick(const json::Value& value) {
    if (value.is_null()) {
        return std::optional<SavedPick>();
    }
    auto pick = SavedPick::deserialize(value);
    if (!pick) {
        return std::unexpected(std::move(pick.error()));
    }
    return std::optional<SavedPick>(std::move(*pick));
}

// The index of the first match, or nullopt when this plan has no such step; the callers pick the
// fallback.
std::optional<std::size_t> position(const std::vector<Step>& steps, Step step) {
    const auto found = std::find(steps.begin(), steps.end(), step);
    if (found == steps.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - steps.begin());
}

}  // namespace

// Leaves `running` off and the step, mode and pick empty; `done` alone makes `at_launch` answer
// None, even on a first run.
Saved Saved::finished() {
    Saved end;
    end.done = true;
    return end;
}

std::expected<Saved, std::string> Saved::deserialize(const json::Value& value) {
    Saved saved;
    json::Record record(value, "Saved");
    record.field("running", saved.running)
        .field("done", saved.done)
        .field("step", saved.step)
        .field("mode", saved.mode)
        .field("again", saved.again)
        .field("pick", saved.pick, read_pick);
    if (auto done = record.finish(); !done) {
        return std::unexpected(done.error());
    }
    return saved;
}

json::Value Saved::serialize() const {
    json::Value out{
        {"running", running}, {"done", done}, {"step", step}, {"mode", mode}, {"again", again}};
    if (pick) {
        out["pick"] = pick->serialize();
    }
    return out;
}

std::vector<Step> steps(std::span<const Need> needs, const Offer& offer) {
    std::vector<Step> out{Step::Hello};
    if (offer.kinds) {
        out.push_back(Step::Kind);
    }
    out.push_back(Step::Name);
    if (offer.french) {
        out.push_back(Step::Address);
    }
    out.push_back(Step::Colour);
    out.push_back(Step::Pocket);
    if (offer.brain) {
        out.push_back(Step::Brain);
    }
    // A need listed twice would give two equal steps, and `position` would find only the first.
    for (const Need need : needs) {
        out.push_back(step_of(need));
    }
    if (offer.login) {
        out.push_back(Step::Login);
    }
    out.push_back(Step::Tips);
    return out;
}

Plan Plan::make(bool again, Pick kept, std::vector<Need> needs, Offer offer) {
    Plan plan;
    plan.again = again;
    plan.offer = offer;
    // `battery()` reads `plan.offer`, so the offer has to be set before this line, and the pick
    // before `rebuild`.
    plan.pick = again ? std::move(kept) : Pick::chip(Chip::Sidekick, plan.battery());
    plan.needs = std::move(needs);
    plan.rebuild();
    plan.at = 0;
    return plan;
}

Plan Plan::resumed(const Saved& saved, Pick kept, std::vector<Need> needs, Offer offer) {
    Plan plan = make(saved.again, std::move(kept), std::move(needs), offer);
    // A stored pick wins over the chip name; with neither, the pick from `make` stays.
    if (saved.pick) {
        Pick pick = Pick::kept(saved.pick->cards, saved.pick->urgent);
        pick.every = saved.pick->every;
        pick.touched = saved.pick->touched;
        plan.pick = std::move(pick);
    } else if (const auto chip = chip_named(saved.mode)) {
        plan.pick = Pick::chip(*chip, plan.battery());
    }
    plan.rebuild();

    // "mode" is an older name of the pocket step; an unknown name is the
    // greeting.
    const std::string_view name = saved.step == "mode" ? "pocket" : std::string_view(saved.step);
    const Step step = step_named(name).value_or(Step::Hello);
    // The stored step may not be in this list. Kind and address then move to the step after them,
    // and brain to whatever follows the pocket: with hello, name, colour, pocket and tips, that is
    // 3 + 1 = 4, the tips. A lost need or login goes to the last step.
    if (const auto at = position(plan.steps, step)) {
        plan.at = *at;
    } else if (step == Step::Kind) {
        plan.at = position(plan.steps, Step::Name).value_or(0);
    } else if (step == Step::Address) {
        plan.at = position(plan.steps, Step::Colour).value_or(0);
    } else if (step == Step::Brain) {
        plan.at = position(plan.steps, Step::Pocket).value_or(0) + 1;
    } else if (need_of(step) || step == Step::Login) {
        plan.at = plan.steps.size() - 1;
    } else {
        plan.at = 0;
    }
    return plan;
}

void Plan::choose(Pick chosen) {
    // Read before the rebuild, since `at` may mean another step in the new list.
    const Step noted = current();
    pick = std::move(chosen);
    rebuild();
    at = position(steps, noted).value_or(0);
}

void Plan::rebuild() {
    // An untouched pick over an existing pocket keeps the needs given at the start; otherwise they
    // come from the pick itself.
    const std::vector<Need> step_needs = !again || pick.touched ? pick.needs_but({}) : needs;
    steps = plan::steps(step_needs, offer);
    if (at >= steps.size()) {
        at = 0;
    }
}

Saved Plan::saved() const {
    Saved out;
    out.running = true;
    out.step = std::string(name_of(current()));
    if (const auto chip = pick.chip_of(battery())) {
        out.mode = std::string(word_of(*chip));
    }
    out.again = again;
    out.pick = pick.saved();
    return out;
}

Launch at_launch(bool first_run, const Saved& saved) {
    // An interrupted welcome resumes whether or not this is a first run, so this test comes first.
    if (saved.running && !saved.done) {
        return Launch::Resume;
    }
    if (first_run && !saved.done) {
        return Launch::Fresh;
    }
    return Launch::None;
}

}  // namespace quenlo::app::welcome::plan
