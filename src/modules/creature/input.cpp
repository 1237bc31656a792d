/*
 * Turns the user's inputs into changes of the record and gets them saved. `Look::input` first
 * tries an input as a pocket edit and otherwise passes it to `apply`, which changes `prefs` and
 * says whether there is something to save. `save_change` then writes the record, tells the host
 * which parts to show again and hands over the new setup. Whether a save is still owed lives in
 * `retry_`, which `keep_outcome` updates from both `save_change` and `saved`, and which `poll` and
 * `quit` read to write again.
 */
#include <algorithm>
#include <array>
#include <variant>

#include "base/log.hpp"
#include "module/pocket/edit.hpp"
#include "modules/creature/aside.hpp"
#include "modules/creature/creature.hpp"

namespace quenlo::modules::creature {

namespace {

// The choice's index when the value is a choice within `count` options.
std::optional<std::size_t> chosen(const module::Value& value, std::size_t count) {
    const auto* choose = std::get_if<module::Choose>(&value);
    // The bound lets callers index their table with the result unchecked: with 3 options, 0 to 2
    // pass and 3 gives none.
    if (!choose || choose->index >= count)
        return std::nullopt;
    return choose->index;
}

std::optional<bool> toggled(const module::Value& value) {
    const auto* toggle = std::get_if<module::Toggle>(&value);
    if (!toggle)
        return std::nullopt;
    return toggle->on;
}

// Stores the word the choice names; true when the value fits.
template <std::size_t N>
bool choose_word(const module::Value& value, const std::array<std::string_view, N>& words,
                 std::string& out) {
    // The word is copied out only for a valid index, so a misfit value leaves `out` as it was.
    // Choosing the word already stored still returns true and is saved again.
    const auto index = chosen(value, N);
    if (!index)
        return false;
    out = words[*index];
    return true;
}

bool set_switch(const module::Value& value, bool& out) {
    const auto on = toggled(value);
    if (!on)
        return false;
    out = *on;
    return true;
}

// The tell row lists its options in the order bubble, pill, never.
constexpr std::array<std::string_view, 3> tell_row_words{"bubble", "pill", "never"};

// The items the creature's menus show: a change to one rebuilds the menus.
constexpr std::array<std::string_view, 6> menu_items{"kind",     "size",     "theme",
                                                     "shielded", "hide_how", "in_screenshots"};

}  // namespace

void Look::input(module::Input input, module::Host& host) {
    // Tried before the item test below, so a pocket edit gets through whatever its item number is.
    if (const auto edit = module::pocket::edit::PocketEdit::from_input(input)) {
        // The edit works on a copy: when it does not apply, the record stays untouched and a
        // pocket derived from the older settings is not stored. The first edit that applies stores
        // the whole pocket, and from then on the older settings no longer decide it.
        module::pocket::Pocket pocket = pocket_or_migrated();
        if (!edit->apply(pocket))
            return;
        prefs.pocket = std::move(pocket);
        save_change(host, input.key.id);
        return;
    }
    if (input.key.item != 0)
        return;
    if (apply(input, host))
        save_change(host, input.key.id);
}

// Each branch checks the value before it touches `prefs`, so a false return means the record is
// unchanged. A key matching no branch ends in false and is not saved.
bool Look::apply(const module::Input& input, module::Host& host) {
    const std::string_view item = input.key.id;
    const module::Value& value = input.value;
    if (item == "kind") {
        // The index counts the kinds on offer, not all built-in ones, so it must be looked up in
        // this same list.
        const auto kinds_offered = offered();
        const auto index = chosen(value, kinds_offered.size());
        if (!index || prefs.kind == kinds_offered[*index]->key)
            return false;
        prefs.kind = kinds_offered[*index]->key;
        return true;
    }
    if (item == "theme") {
        const kinds::Kind& kind = current_kind();
        const auto index = chosen(value, kind.variants.size());
        if (!index)
            return false;
        const std::string name(kind.variants[*index].key);
        // Jelly's theme has a field of its own; the other kinds share the map under their kind
        // key, so each keeps its theme while another kind is shown.
        if (kind.key == kinds::jelly.key) {
            prefs.theme = name;
        } else {
            prefs.variants[std::string(kind.key)] = name;
        }
        return true;
    }
    if (item == "size") {
        const auto index = chosen(value, standard_sizes.size());
        if (!index)
            return false;
        // The record holds the size itself, not the index: choice 3 stores 1.3.
        prefs.size = standard_sizes[*index];
        return true;
    }
    if (item == "quality")
        return choose_word(value, quality_words, prefs.quality);
    if (item == "low_power")
        return set_switch(value, prefs.battery_on_low_power);
    if (item == "pointer_play")
        return choose_word(value, pointer_words, prefs.pointer_play);
    if (item == "lively")
        return choose_word(value, lively_words, prefs.lively);
    if (item == "tell") {
        // The index follows the row's order, not the tell values: choice 0 stores "bubble", whose
        // tell value is 2. Looking it up in `tell_words` would store "never".
        const auto index = chosen(value, tell_row_words.size());
        if (!index)
            return false;
        // A derived "pill" came from never talking; choosing a way to tell
        // gives the talk setting back its default.
        if (!prefs.tell && told_before(prefs.glances, prefs.talk) == tell_pill)
            prefs.talk = talk_words[1];
        // Set only after the test above, which needs to see that no word was stored yet.
        prefs.tell = std::string(tell_row_words[*index]);
        return true;
    }
    if (item == "talk") {
        const auto index = chosen(value, talk_words.size());
        if (!index)
            return false;
        // Pin the derived way of telling so that this change keeps it.
        if (!prefs.tell)
            prefs.tell = std::string(tell_words[told_before(prefs.glances, prefs.talk)]);
        // Must follow the pinning, which reads the old talk word. With no tell word, glances
        // "quiet" and talk "never", choosing "often" first pins "pill"; derived afterwards, it
        // would come out as "bubble".
        prefs.talk = talk_words[*index];
        return true;
    }
    if (item == "hide_how")
        return choose_word(value, hide_how_words, prefs.hide_how);
    if (item == "hide_for")
        return choose_word(value, hide_for_words, prefs.hide_for);
    if (item == "edge_hiding")
        return set_switch(value, prefs.edge_hiding);
    if (item == "shielded")
        return set_switch(value, prefs.shielded);
    if (item == "in_screenshots") {
        const auto on = toggled(value);
        if (!on)
            return false;
        // The same field as "shielded", seen from the other side: on here means not shielded.
        prefs.shielded = !*on;
        return true;
    }
    if (item == "lang")
        return choose_word(value, lang_words, prefs.lang);
    if (item == "address")
        return choose_word(value, address_words, prefs.address);
    if (item == "menu_bar")
        return set_switch(value, prefs.menu_bar);
    if (item == "name") {
        const auto* text = std::get_if<module::Text>(&value);
        std::string tidied = text ? module::Setup::tidy_name(text->text) : std::string();
        // The comparison uses the tidied text, so a typed name that tidies to the stored one
        // causes no save.
        if (!text || tidied == prefs.name) {
            // The settings page shows the stored name again.
            host.changed(module::Part::Settings);
            return false;
        }
        prefs.name = std::move(tidied);
        return true;
    }
    return false;
}

// The copy must succeed before the section is replaced; on failure nothing is written and
// `aside_owed_` stays set, so the next attempt starts with the copy again.
std::expected<void, std::string> Look::write(prefs::ModulePrefs& section) {
    if (aside_owed_ && settings_file_) {
        const auto readable = [](const json::Value& value) {
            return LookPrefs::deserialize(value).has_value();
        };
        const auto kept = aside::keep(*settings_file_, id(), readable);
        if (!kept) {
            // Never replace what the user's file holds without a copy.
            return std::unexpected("the unreadable settings could not be kept aside: " +
                                   kept.error());
        }
        // Success may still come without a copy, so the inner value is tested before its name is
        // logged.
        if (*kept) {
            log::warn("the creature settings could not be read and were kept as {}",
                      kept->value().filename().string());
        }
        // Cleared before the write below, so if that write fails, the retry does not make a second
        // copy.
        aside_owed_ = false;
    }
    return section.write(prefs);
}

void Look::quit(module::Host& host) {
    if (!retry_.owed())
        return;
    // Writes directly instead of through `save_change`, so no part is refreshed and no setup
    // handed over; a failure is only logged.
    prefs::ModulePrefs section = host.prefs();
    if (const auto saved = write(section); saved) {
        retry_.held();
    } else {
        log::warn("the creature settings were not saved at quit: {}", saved.error());
    }
}

void Look::poll(module::Host& host, module::Instant now) {
    // A retry takes the same path as a change, so its outcome reaches the user in the same way.
    if (retry_.due(now))
        save_change(host, "");
}

void Look::save_change(module::Host& host, std::string_view item) {
    prefs::ModulePrefs section = host.prefs();
    const auto saved = write(section);
    bool told = false;
    if (!saved) {
        log::warn("the creature settings were not saved: {}", saved.error());
        told = keep_outcome(saved.error(), host);
    } else if (!section.behind()) {
        told = keep_outcome(std::nullopt, host);
    }
    // Behind, the save is only queued: `saved` tells how it went, so a retry
    // on a full disk neither clears the problem nor blinks it.
    host.changed(module::Part::Settings);
    if (told)
        host.changed(module::Part::Cards);
    if (std::ranges::find(menu_items, item) != menu_items.end())
        host.changed(module::Part::Menu);
    // Reached after a failed save too: the change is already in `prefs` and takes effect while the
    // write is still owed.
    host.setup(setup());
}

void Look::saved(const std::optional<std::string>& failure, module::Host& host) {
    if (keep_outcome(failure, host))
        host.changed(module::Part::Cards);
}

// Returns true only when the outcome flips. A first failure gives true, a second in a row false,
// and the save that then holds true again, so repeated retries do not refresh the cards each time.
bool Look::keep_outcome(const std::optional<std::string>& failure, module::Host& host) {
    // The pocket's editor says whether its last change was kept.
    const bool told = retry_.owed() != failure.has_value();
    // `told` is worked out before this point because both branches change what `retry_` owes.
    if (failure) {
        retry_.failed();
        host.problem(host.tr().with("creature.unsaved", {{"why", *failure}}));
    } else {
        retry_.held();
        host.problem(std::nullopt);
    }
    return told;
}

}  // namespace quenlo::modules::creature
