// What the watches module shows: its card, the extra rows of a large card,
// the panel with the list and the rule composer, its settings section and
// its entry in the card picker.
#include <algorithm>
#include <string>

#include "module/icon.hpp"
#include "modules/watches/watches.hpp"
#include "modules/watches/words.hpp"

namespace quenlo::modules::watches {

namespace {

namespace watch = module::watch;
namespace ui = module::ui;
using watch::Kind;

// Names the card both on the card itself and in the picker entry, so the two must keep using this
// one id.
constexpr module::ControlKey CARD{"watches", 0};
// Shared by the on/off switch and the settings section's anchor, so that the anchor points at that
// switch.
constexpr module::ControlKey ON{"on", 0};
// The panel's width, points.
constexpr double PANEL_WIDTH = 340;

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

// The buttons in this file are built here and differ only in label and key; the key's name and
// number are what tell one press from another.
ui::CardAction press(std::string label, module::ControlKey key) {
    return ui::CardAction{std::move(label), ui::menu::Press{}, key, true, std::nullopt};
}

// The kind's choice text ("watches.pick.battery_low").
std::string pick(Kind kind, const i18n::Tr& tr) {
    // The lookup key is put together from the kind's word, so changing that word also changes
    // which text is looked up, and a new kind needs its own entry.
    return text(tr, "watches.pick." + std::string(watch::word(kind)));
}

}  // namespace

// Does not look at `on_`; `cards` does that before calling. An unseen firing takes the whole card,
// otherwise the value is the number of watches and the note is, in order of preference, the last
// firing, the first watch or a hint.
ui::Card Watches::card(const i18n::Tr& tr) const {
    ui::Card card;
    card.title = text(tr, "watches.title");
    card.key = CARD;
    // The list runs newest first, so this finds the newest unseen firing even when newer ones have
    // been seen already.
    const auto unseen =
        std::find_if(fired_.begin(), fired_.end(), [](const Fired& f) { return !f.seen; });
    if (unseen != fired_.end()) {
        card.value = told(*unseen, now_, tr);
        card.note = told_when(*unseen, now_, tr);
        // Only this branch sets the two urgency fields; once the user has seen every firing, the
        // card falls back to the plain count below.
        card.urgent = 1;
        card.urgency = 2;
        return card;
    }
    const std::size_t n = watches_.size();
    card.value = n == 0   ? text(tr, "watches.none")
                 : n == 1 ? text(tr, "watches.one")
                          : tr.with("watches.many", {{"n", std::to_string(n)}});
    if (!fired_.empty()) {
        // Reached only when all firings are seen, so the front one is simply the latest.
        const Fired& last = fired_.front();
        const std::string time = words::time(words::minute_at(last.at), tr);
        const std::string what = words::rule(last.rule, tr);
        // A clock watch's firing is at the time its rule names: say it once.
        card.note = what.find(time) != std::string::npos
                        ? words::capital(what)
                        : tr.with("watches.card_last", {{"time", time}, {"what", what}});
    } else if (!watches_.empty()) {
        card.note = words::capital(words::rule(watches_.front().rule, tr));
    } else {
        card.note = text(tr, "watches.card_hint");
    }
    return card;
}

std::vector<ui::Card> Watches::cards(const i18n::Tr& tr) const {
    // With the module off there is no card at all, rather than an empty one; `card_more` and
    // `panel` make the same test, while `settings` still answers so that the module can be
    // switched on again.
    if (!on_)
        return {};
    return {card(tr)};
}

// Builds the "already told" rows for both the large card and the panel, so the two show the same
// entries under the same keys.
std::vector<ui::Row> Watches::told_rows(const i18n::Tr& tr) const {
    std::vector<ui::Row> rows;
    for (std::size_t i = 0; i < fired_.size(); ++i) {
        // The number in the key is the row's place in `fired_`, not an id. The rows must therefore
        // follow the list's order without skipping an entry, or a key would name another firing.
        rows.push_back(ui::Row{told(fired_[i], now_, tr),
                               {},
                               told_when(fired_[i], now_, tr),
                               module::ControlKey{"told", static_cast<std::uint32_t>(i)}});
    }
    return rows;
}

// The module has a single card, so which one is asked for makes no difference. Each of the two
// parts is left out when its list is empty, and with both empty the result is empty too.
std::vector<ui::Block> Watches::card_more(const module::ControlKey& card,
                                          const i18n::Tr& tr) const {
    (void)card;
    if (!on_)
        return {};
    std::vector<ui::Block> blocks;
    if (!watches_.empty()) {
        ui::block::Rows rows;
        for (const engine::Watch& w : watches_) {
            // Unlike the told rows, this key carries the watch's own id, which stays right when
            // other watches are added or removed.
            rows.rows.push_back(ui::Row{words::capital(words::rule(w.rule, tr)),
                                        {},
                                        detail(w, tr),
                                        module::ControlKey{"remove", w.id}});
        }
        blocks.emplace_back(std::move(rows));
    }
    if (!fired_.empty()) {
        blocks.emplace_back(ui::block::Heading{text(tr, "watches.told")});
        blocks.emplace_back(ui::block::Rows{told_rows(tr)});
    }
    return blocks;
}

// Shows the rule being composed, which is not yet one of `watches_`. It only draws: the buttons
// carry keys, and the rule changes elsewhere before the next drawing.
std::vector<ui::Block> Watches::composer(const watch::Rule& rule, const i18n::Tr& tr) const {
    const Kind kind = watch::kind_of(rule.condition);
    std::vector<ui::Block> blocks;
    blocks.emplace_back(ui::block::Heading{pick(kind, tr)});
    ui::Sentence sentence;
    // Asks for the pieces with true and no row key, whereas `list` passes false and the key of the
    // watch's row.
    sentence.pieces = pieces(rule, tr, true, std::nullopt);
    sentence.text = spoken(rule, tr);
    sentence.note = standing(rule, tr);
    // A clock's note is kept as `standing` wrote it; other kinds get a capital. The note may be
    // absent, so it is tested before being dereferenced.
    if (sentence.note && kind != Kind::Clock)
        sentence.note = words::capital(*sentence.note);
    blocks.emplace_back(ui::block::Sentences{{std::move(sentence)}});
    if (kind == Kind::Clock) {
        blocks.emplace_back(
            ui::block::Actions{{press(text(tr, "watches.hour_less"), {"hour_less", 0}),
                                press(text(tr, "watches.hour_more"), {"hour_more", 0})}});
        ui::block::TextBox box;
        box.label = text(tr, "watches.text");
        box.hint = text(tr, "watches.text_hint");
        // `std::get` throws on another kind, so this must stay inside the clock test.
        box.text = std::get<watch::condition::Clock>(rule.condition).text;
        box.key = {"text", 0};
        // Set before the two messages below, which read the number back from it; a changed limit
        // then shows in both texts by itself.
        box.limit = 80;
        box.lines = 1;
        box.cut = tr.with("core.settings.cut", {{"limit", std::to_string(*box.limit)}});
        box.full = tr.with("core.talk.too_long_field", {{"limit", std::to_string(*box.limit)}});
        blocks.emplace_back(std::move(box));
    }
    // Builds a trial watch only to learn whether the condition holds already, then drops it, so
    // its id of 0 never reaches the list. Without a first look there is nothing to judge by, and
    // the line is left out.
    if (last_seen_ && engine::Watch::set(0, rule, *last_seen_, now_).second)
        blocks.emplace_back(ui::block::Text{text(tr, "watches.already")});
    blocks.emplace_back(ui::block::Actions{{press(text(tr, "watches.set"), {"set", 0}),
                                            press(text(tr, "watches.back"), {"back", 0})}});
    return blocks;
}

// Puts the panel together from top to bottom: a pending message, the watches, the offer of new
// ones, and the firings told. Parts with nothing to show are skipped.
std::vector<ui::Block> Watches::list(const i18n::Tr& tr) const {
    std::vector<ui::Block> blocks;
    if (message_) {
        switch (*message_) {
            case Message::Already:
                blocks.emplace_back(ui::block::Text{text(tr, "watches.already")});
                break;
            case Message::Same:
                blocks.emplace_back(ui::block::Text{text(tr, "watches.same")});
                break;
            case Message::Full:
                blocks.emplace_back(ui::block::Text{
                    tr.with("watches.full", {{"n", std::to_string(MOST_WATCHES)}})});
                break;
        }
    }
    if (!watches_.empty()) {
        ui::block::Sentences sentences;
        for (const engine::Watch& w : watches_) {
            // One key serves the sentence and its pieces, so both lead to the same watch; the
            // remove button has a different name with the same id.
            const module::ControlKey row{"edit", w.id};
            ui::Sentence sentence;
            sentence.pieces = pieces(w.rule, tr, false, row);
            sentence.text = spoken(w.rule, tr);
            if (auto line = standing_line(w, tr))
                sentence.note = words::capital(*line);
            sentence.action = press(text(tr, "watches.remove"), {"remove", w.id});
            sentence.key = row;
            sentences.sentences.push_back(std::move(sentence));
        }
        blocks.emplace_back(std::move(sentences));
    }
    // At the limit both the offer and the remark about modules that are off disappear, since no
    // further watch can be added.
    if (watches_.size() < MOST_WATCHES) {
        // The views point into the strings of `last_seen_`, which must stay unchanged while `on`
        // is in use. Before the first look it stays empty.
        std::vector<std::string_view> on;
        if (last_seen_)
            for (const std::string& id : last_seen_->ids)
                on.push_back(id);
        ui::block::Prompt prompt{text(tr, "watches.when"), {}};
        for (Kind kind : watch::available(on)) {
            // The kind travels as its number in the key, so whatever receives "choose" has to turn
            // that number back into the same enum value.
            prompt.buttons.push_back(
                press(pick(kind, tr), {"choose", static_cast<std::uint32_t>(kind)}));
        }
        blocks.emplace_back(std::move(prompt));
        // The kinds left out whose module the last survey named: it is off.
        std::vector<std::string> off;
        for (std::size_t i = 0; i < watch::kind_count; ++i) {
            const std::string_view needs = watch::needs(static_cast<Kind>(i));
            // Skips kinds that need no module, and kinds whose module was seen and which therefore
            // lack nothing.
            if (needs.empty() || std::find(on.begin(), on.end(), needs) != on.end())
                continue;
            // `names_` pairs a module's id with the name to show. A needed module without an entry
            // there is not mentioned, as there is no name to give.
            const auto named = std::find_if(names_.begin(), names_.end(),
                                            [needs](const auto& n) { return n.first == needs; });
            // Two kinds may need the same module; the second finds the name already in `off`, so
            // each name is told once.
            if (named != names_.end() &&
                std::find(off.begin(), off.end(), named->second) == off.end())
                off.push_back(named->second);
        }
        if (!off.empty())
            blocks.emplace_back(
                ui::block::Text{tr.with("watches.more_off", {{"modules", words::list(off, tr)}})});
    }
    if (!fired_.empty()) {
        blocks.emplace_back(ui::block::Heading{text(tr, "watches.told")});
        blocks.emplace_back(ui::block::Rows{told_rows(tr)});
        blocks.emplace_back(ui::block::Actions{{press(text(tr, "watches.clear"), {"clear", 0})}});
    }
    return blocks;
}

std::optional<ui::Panel> Watches::panel(const i18n::Tr& tr) const {
    if (!on_)
        return std::nullopt;
    ui::Panel panel;
    panel.width = PANEL_WIDTH;
    panel.title = text(tr, "watches.title");
    // A pending rule replaces the list entirely, so the watches and the messages are out of view
    // until it is gone.
    panel.blocks = pending_ ? composer(*pending_, tr) : list(tr);
    return panel;
}

std::vector<ui::Section> Watches::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = text(tr, "watches.title");
    section.controls.emplace_back(
        ui::control::Toggle{text(tr, "watches.on"), text(tr, "watches.on_about"), ON, on_});
    // When off, only the switch and the card link remain. The switch stands outside this test
    // because it is the way back on.
    if (on_) {
        section.controls.emplace_back(ui::control::Say{text(tr, "watches.how")});
        section.controls.emplace_back(ui::control::Toggle{text(tr, "watches.nudge"),
                                                          text(tr, "watches.nudge_about"),
                                                          module::ControlKey{"nudge", 0}, nudge_});
        section.controls.emplace_back(ui::control::Say{text(tr, "watches.needs")});
    }
    section.controls.push_back(ui::Control::card_link(tr));
    section.note = ui::SectionNote{std::nullopt, on_ ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Tools, module::icon::WATCHES};
    section.anchor = ON;
    section.page = ui::Page::Services;
    return {std::move(section)};
}

// Listed whether the module is on or off. The id and the 0 repeat the two parts of `CARD` and must
// change along with it.
std::vector<module::pocket::CardInfo> Watches::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{text(tr, "watches.title"), text(tr, "watches.card_about"),
                                     CARD.id, 0, module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::watches
