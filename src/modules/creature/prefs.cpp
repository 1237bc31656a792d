/*
 * Converts the settings record to and from JSON, and derives the way of telling from the older
 * settings. Writing uses the current key names only, while reading first renames older keys in a
 * copy, so a section in the old form takes the new one at its next save. The fields are then read
 * into a record that starts at its defaults, and it is returned only if the whole reading
 * succeeded.
 */
#include "modules/creature/prefs.hpp"

namespace quenlo::modules::creature {

namespace {

// The older names of two keys. A section holding a key under both names is
// refused like any key given twice.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> aliases{{
    {"nest_cards", "pocket_cards"},
    {"nest_suggest", "pocket_suggest"},
}};

// Two layers of result: an error fails the record, while a null succeeds with no pocket, which is
// what `serialize` stores for none.
[[nodiscard]] std::expected<std::optional<module::pocket::Pocket>, std::string> read_pocket(
    const json::Value& value) {
    if (value.is_null())
        return std::optional<module::pocket::Pocket>();
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "struct Pocket"));
    return std::optional<module::pocket::Pocket>(module::pocket::pocket_from_json(value));
}

}  // namespace

json::Value LookPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["kind"] = kind;
    out["name"] = name;
    out["theme"] = theme;
    out["variants"] = json::Value(variants);
    out["size"] = size;
    out["quality"] = quality;
    out["battery_on_low_power"] = battery_on_low_power;
    out["pointer_play"] = pointer_play;
    out["shielded"] = shielded;
    out["lang"] = lang;
    out["address"] = address;
    out["pocket_cards"] = pocket_cards;
    out["pocket_suggest"] = pocket_suggest;
    out["pocket"] = module::pocket::to_json(pocket);
    out["glances"] = glances;
    // Null keeps "not chosen yet" apart from a stored word, so the value is still derived after a
    // reload.
    out["tell"] = tell ? json::Value(*tell) : json::Value();
    out["talk"] = talk;
    out["met_at"] = met_at ? json::Value(*met_at) : json::Value();
    out["lively"] = lively;
    out["hide_for"] = hide_for;
    out["hide_how"] = hide_how;
    out["edge_hiding"] = edge_hiding;
    out["menu_bar"] = menu_bar;
    return out;
}

std::expected<LookPrefs, std::string> LookPrefs::deserialize(const json::Value& value) {
    // The object form with the older key names turned into the current ones.
    json::Value renamed;
    // Points at the caller's value until a rename is needed, so current sections are not copied.
    // `renamed` is declared outside the block because `source` may point to it until the reading
    // ends.
    const json::Value* source = &value;
    if (value.is_object()) {
        bool any = false;
        for (const auto& [old_key, key] : aliases) {
            if (!value.contains(old_key))
                continue;
            // A section with both "nest_cards" and "pocket_cards" stops here, before anything is
            // renamed, since neither value can be preferred.
            if (value.contains(key))
                return std::unexpected("duplicate field `" + std::string(key) + "`");
            any = true;
        }
        if (any) {
            renamed = value;
            for (const auto& [old_key, key] : aliases) {
                if (auto found = renamed.find(old_key); found != renamed.end()) {
                    renamed[std::string(key)] = *found;
                    // Erased last, as the assignment still reads through `found`. {"nest_cards":
                    // 6} ends up as {"pocket_cards": 6}.
                    renamed.erase(std::string(old_key));
                }
            }
            source = &renamed;
        }
    }

    LookPrefs prefs;
    json::Record record(*source, "LookPrefs");
    // Keep these calls in the order of the struct's members: the array form goes by position, so
    // `size`, the fifth, is the value at index 4.
    record.field("kind", prefs.kind)
        .field("name", prefs.name)
        .field("theme", prefs.theme)
        .field("variants", prefs.variants)
        .field("size", prefs.size)
        .field("quality", prefs.quality)
        .field("battery_on_low_power", prefs.battery_on_low_power)
        .field("pointer_play", prefs.pointer_play)
        .field("shielded", prefs.shielded)
        .field("lang", prefs.lang)
        .field("address", prefs.address)
        .field("pocket_cards", prefs.pocket_cards)
        .field("pocket_suggest", prefs.pocket_suggest)
        .field("pocket", prefs.pocket, read_pocket)
        .field("glances", prefs.glances)
        .field("tell", prefs.tell)
        .field("talk", prefs.talk)
        .field("met_at", prefs.met_at)
        .field("lively", prefs.lively)
        .field("hide_for", prefs.hide_for)
        .field("hide_how", prefs.hide_how)
        .field("edge_hiding", prefs.edge_hiding)
        .field("menu_bar", prefs.menu_bar);
    // The chain itself reports nothing; a field that failed shows up here, before the partly
    // filled record could be returned.
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

// The order of the tests matters: "off" with "never" gives 0, "quiet" with "never" gives 1, and
// "quiet" with "rarely" gives 2.
std::uint8_t told_before(std::string_view glances, std::string_view talk) {
    if (base::equals_ignoring_ascii_case(base::trim(glances), "off"))
        return tell_never;
    // An unknown talk word has no index, which does not equal 0, so it falls through to the
    // bubble.
    if (word_index(talk, talk_words) == std::uint8_t{0})
        return tell_pill;
    return tell_bubble;
}

}  // namespace quenlo::modules::creature
