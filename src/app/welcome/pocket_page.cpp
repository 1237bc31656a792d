// The pocket step's page (the chips, the offered cards and a sample pocket
// with invented readings) and the brain step's (the engines and whether
// they are found here).

#include <algorithm>
#include <array>

#include "app/pocket.hpp"
#include "app/welcome/screen.hpp"
#include "ui/design/icons.hpp"

namespace quenlo::app::welcome {

namespace {

namespace page = ui::welcome::screen::page;
using ui::welcome::screen::CardRow;
using ui::welcome::screen::Choice;
using ui::welcome::screen::Sample;

// Rows and samples carry their icon as a plain number, hence the cast.
constexpr auto urgent_icon = static_cast<std::uint8_t>(ui::design::icons::Icon::YourDay);

constexpr std::array<std::pair<std::string_view, std::string_view>, 11> samples{{
    {"agenda", "welcome.pocket.sample.agenda"},
    {"agents", "welcome.pocket.sample.agents"},
    {"battery", "welcome.pocket.sample.battery"},
    {"clipboard", "welcome.pocket.sample.clipboard"},
    {"disk", "welcome.pocket.sample.disk"},
    {"keep_awake", "welcome.pocket.sample.keep_awake"},
    {"network", "welcome.pocket.sample.network"},
    {"note", "welcome.pocket.sample.note"},
    {"reminders", "welcome.pocket.sample.reminders"},
    {"system", "welcome.pocket.sample.system"},
    {"timer", "welcome.pocket.sample.timer"},
}};

// Clipboard leaves the switch for the last return, so a value is returned on every path.
std::optional<std::string> need_note(const i18n::Tr& tr, std::optional<plan::Need> need) {
    if (!need) {
        return std::nullopt;
    }
    switch (*need) {
        case plan::Need::Calendars:
            return tr.with("welcome.pocket.needs.calendars");
        case plan::Need::Reminders:
            return tr.with("welcome.pocket.needs.reminders");
        case plan::Need::Clipboard:
            break;
    }
    return tr.with("welcome.pocket.needs.clipboard");
}

}  // namespace

// The id has to match in full, so a tile such as "disk/x" must be cut to "disk" before it comes
// here.
std::string_view sample_of(std::string_view module) {
    for (const auto& [id, key] : samples) {
        if (id == module) {
            return key;
        }
    }
    return "welcome.pocket.sample.urgent";
}

// Each width lasts until its square is full: 4 tiles still take 2 columns, 5 to 9 take 3, 10 to 16
// take 4, and 17 or more take 5. An empty pocket also gets 2.
std::size_t sample_columns(std::size_t tiles) {
    return tiles < 5 ? 2 : tiles < 10 ? 3 : tiles < 17 ? 4 : 5;
}

page::Pocket pocket_page(const Welcome& welcome, const i18n::Tr& tr, const Facts& facts) {
    const plan::Plan& plan = welcome.plan;
    const plan::Pick& pick = plan.pick;
    const std::vector<std::string> tiles = pick.tiles_held();
    page::Pocket out;
    // Stays unset when the pick equals no chip, for instance after a card was toggled by hand.
    if (const auto chip = pick.chip_of(plan.battery())) {
        out.chip = static_cast<std::size_t>(*chip);
    }
    out.title = tr.with("welcome.pocket.title");
    out.chips_label = tr.with("welcome.pocket.chips");
    // These labels must follow the order of the `Chip` values: the chosen chip is sent as its
    // number, and `welcome_act` casts the clicked index back to a `Chip`.
    out.chips = {tr.with("welcome.pocket.chip.creature"), tr.with("welcome.pocket.chip.essentials"),
                 tr.with("welcome.pocket.chip.everything")};
    out.cards_label = tr.with("welcome.pocket.cards");

    // Counted over the tiles held, not over the picked cards alone.
    const bool room = tiles.size() < plan::max_tiles;
    // The rows keep the order of `plan::listed`, because `welcome_act` looks a clicked row up in
    // that same list by index. Sorting or filtering here alone would toggle the wrong card.
    for (const plan::Offered& card : plan::listed(plan.battery())) {
        const bool picked =
            std::find(pick.cards.begin(), pick.cards.end(), card.tile) != pick.cards.end();
        // A picked card stays enabled in a full pocket so that it can be taken out again; only
        // unpicked ones are disabled.
        out.rows.push_back(CardRow{facts.module_name(tr, card.module), need_note(tr, card.need),
                                   picked, picked || room, pocket::icon_of(card.module)});
    }
    // Must come last: `welcome_act` takes the index just past the listed cards as the urgent tile.
    // Its own limit looks at the number of cards, and it too stays enabled while picked.
    out.rows.push_back(CardRow{tr.with("welcome.pocket.urgent"),
                               tr.with("welcome.pocket.urgent_note"), pick.urgent,
                               pick.urgent || pick.cards.size() < plan::max_tiles, urgent_icon});

    // An empty pocket and a full one each get a note; anything between leaves it unset.
    if (tiles.empty()) {
        out.note = tr.with("welcome.pocket.empty");
    } else if (!room) {
        out.note = tr.with("welcome.pocket.full", {{"most", std::to_string(plan::max_tiles)}});
    }
    for (const std::string& tile : tiles) {
        // "urgent" names no module, so it is handled before the module lookup below.
        if (tile == "urgent") {
            out.samples.push_back(Sample{tr.with("welcome.pocket.urgent"),
                                         tr.with("welcome.pocket.sample.urgent"), true,
                                         urgent_icon});
            continue;
        }
        // The module is the part before the first slash: "disk/x" gives "disk". Without a slash
        // `find` returns npos and the whole tile is taken.
        const std::string_view module = std::string_view(tile).substr(0, tile.find('/'));
        out.samples.push_back(Sample{facts.module_name(tr, module), tr.with(sample_of(module)),
                                     false, pocket::icon_of(module)});
    }
    out.columns = sample_columns(tiles.size());
    return out;
}

page::Brain brain_page(const Welcome& welcome, const i18n::Tr& tr, const Facts& facts) {
    page::Brain out;
    out.title = tr.with("welcome.brain.title");
    out.body = tr.with("welcome.brain.body");
    // The four choices are pushed in the order of `brain_choice`, 0 to 3. The first one is worded
    // by the state of the brain module: keep it when it is on, none when it is off.
    if (facts.on("brain")) {
        out.choices.push_back(Choice{tr.with("welcome.brain.keep"), std::nullopt, std::nullopt});
    } else {
        out.choices.push_back(Choice{tr.with("welcome.brain.none"),
                                     tr.with("welcome.brain.none_note"), std::nullopt});
    }
    out.choices.push_back(Choice{
        tr.with("welcome.brain.local"), tr.with("welcome.brain.local_note"),
        tr.with(welcome.has_ollama ? "welcome.brain.ollama_here" : "welcome.brain.ollama_absent")});
    out.choices.push_back(
        Choice{tr.with("welcome.brain.key"), tr.with("welcome.brain.key_note"), std::nullopt});
    out.choices.push_back(Choice{
        tr.with("welcome.brain.claude"), tr.with("welcome.brain.claude_note"),
        tr.with(welcome.has_claude ? "welcome.brain.claude_here" : "welcome.brain.claude_absent")});
    // Clamped to the last of the four choices, so a stored 7 would show as 3.
    out.chosen = std::min<std::size_t>(welcome.brain_choice, 3);
    switch (out.chosen) {
        case 1:
            out.detail = tr.with(welcome.has_ollama ? "welcome.brain.local_detail"
                                                    : "welcome.brain.local_absent_detail");
            break;
        case 2:
            out.detail = tr.with("welcome.brain.key_detail");
            break;
        case 3:
            out.detail = tr.with(welcome.has_claude ? "welcome.brain.claude_detail"
                                                    : "welcome.brain.claude_absent_detail");
            break;
        // Choice 0 has no detail text.
        default:
            break;
    }
    return out;
}

}  // namespace quenlo::app::welcome
