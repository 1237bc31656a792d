// The stored form of the pocket: the writer, and the lenient reader that
// never fails and keeps whatever it can read. What it drops is logged, since
// the next save writes only what was read.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <string_view>

#include "base/log.hpp"
#include "module/pocket/migrate.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/read.hpp"
#include "module/pocket/saved.hpp"

namespace quenlo::module::pocket {

namespace {

using nlohmann::json;

// Saved::read switches on a key's index in this list: 0, 1 and 2 have their own cases and 3, the
// shortcut, falls to the default one. Reordering or adding a key here means changing that switch
// as well.
constexpr std::array<std::string_view, 4> POCKET_KEYS{"profiles", "active", "follow_focus",
                                                      "shortcut"};
// Index 0 is read as the flag and the other one as the keys, so the order is tied to
// shortcut_from_json.
constexpr std::array<std::string_view, 2> SHORTCUT_KEYS{"on", "keys"};

// Gives none when the value has the wrong shape or its "on" is not a boolean. The caller then
// keeps a default Shortcut and records a trouble, so a bad shortcut costs none of the profiles.
std::optional<Shortcut> shortcut_from_json(const json& value) {
    Shortcut shortcut;
    // The callback returns nothing, so it leaves its failure here for the check after the walk.
    bool readable = true;
    const bool shaped = each_field(value, SHORTCUT_KEYS, [&](std::size_t i, const json& v) {
        if (i == 0) {
            if (v.is_boolean()) {
                shortcut.on = v.get<bool>();
            } else {
                readable = false;
            }
        } else {
            shortcut.keys = keys::keys_from_json(v);
        }
    });
    if (!shaped || !readable)
        return std::nullopt;
    return shortcut;
}

// The current profile rules; slots that cannot be read are dropped alone and
// told in `troubles`.
[[nodiscard]] std::expected<Profile, std::string> current_profile(
    const json& value, std::vector<std::string>* troubles) {
    Profile p;
    // Both this helper and `byte` return the error, not the value. None means all is well: either
    // the field was read, or the key is absent and the field keeps its default.
    const auto text = [&](const char* key, std::string& into) -> std::optional<std::string> {
        const auto it = value.find(key);
        if (it == value.end())
            return std::nullopt;
        if (!it->is_string())
            return fmt::format("its \"{}\" is not a string", key);
        into = it->get<std::string>();
        return std::nullopt;
    };
    const auto byte = [&](const char* key, std::uint8_t& into) -> std::optional<std::string> {
        const auto it = value.find(key);
        if (it == value.end())
            return std::nullopt;
        const auto n = byte_of(*it);
        if (!n)
            return fmt::format("its \"{}\" is not a whole number from 0 to 255", key);
        into = *n;
        return std::nullopt;
    };
    // The id is read before the slots because the message about a dropped slot quotes it.
    if (auto bad = text("id", p.id))
        return std::unexpected(*bad);
    if (auto bad = text("name", p.name))
        return std::unexpected(*bad);
    if (auto bad = byte("v", p.v))
        return std::unexpected(*bad);
    if (auto bad = byte("urgency", p.urgency))
        return std::unexpected(*bad);
    // Null here means the key is absent, which leaves the field's default alone. A stored JSON
    // null still gives a valid pointer, so each block below has to deal with it: a null "focus",
    // for one, is not a list and drops the profile.
    const auto at = [&](const char* key) -> const json* {
        const auto it = value.find(key);
        return it == value.end() ? nullptr : &*it;
    };
    // These words are assigned with no error branch, unlike the fields that return std::unexpected
    // and cost the whole profile.
    if (const json* v = at("mode"))
        p.mode = code_word<GridMode>(*v);
    if (const json* v = at("grid"))
        p.grid = grid_of(*v);
    if (const json* v = at("density"))
        p.density = code_word<Density>(*v, Density::Comfortable);
    if (const json* v = at("position"))
        p.position = code_word<Position>(*v);
    if (const json* v = at("ask_at"))
        p.ask_at = code_word<AskAt>(*v);
    if (const json* v = at("ask_field")) {
        if (!v->is_boolean())
            return std::unexpected(std::string("its \"ask_field\" is not true or false"));
        p.ask_field = v->get<bool>();
    }
    // A null is accepted because to_json writes one when no card is open.
    if (const json* v = at("open")) {
        if (v->is_string()) {
            p.open = CardId(v->get<std::string>());
        } else if (!v->is_null()) {
            return std::unexpected(std::string("its \"open\" is neither a string nor null"));
        }
    }
    // One entry that is not a string drops the whole profile, whereas an unreadable slot below is
    // lost alone.
    if (const json* v = at("focus")) {
        if (!v->is_array())
            return std::unexpected(std::string("its \"focus\" is not a list"));
        for (const json& name : *v) {
            if (!name.is_string()) {
                return std::unexpected(std::string("its \"focus\" holds something not a string"));
            }
            p.focus.push_back(name.get<std::string>());
        }
    }
    if (const json* v = at("slots")) {
        if (!v->is_array())
            return std::unexpected(std::string("its \"slots\" is not a list"));
        // Counts stored entries, not kept ones, so a message points at the place in the saved
        // list. If the second of three slots is unreadable it is told as slot 1, and the third
        // counts as 2 though it lands at index 1 of `p.slots`.
        std::size_t index = 0;
        for (const json& stored : *v) {
            auto slot = slot_from_json(stored);
            if (slot) {
                p.slots.push_back(std::move(*slot));
            } else if (troubles) {
                troubles->push_back(fmt::format("slot {} of profile \"{}\" was dropped: {}", index,
                                                p.id, slot.error()));
            }
            ++index;
        }
    }
    return p;
}

}  // namespace

// Checks only the outer shape: a field of the wrong type adds a line to `troubles` and the others
// are still read. Profiles and shortcut stay raw JSON, to be read in detail by pocket_from_json.
Saved Saved::read(const json& value, std::vector<std::string>& troubles) {
    Saved saved;
    const bool shaped = each_field(value, POCKET_KEYS, [&](std::size_t i, const json& v) {
        // A null field counts as not stored, so it causes no trouble line.
        if (v.is_null())
            return;
        switch (i) {
            case 0:
                if (v.is_array()) {
                    saved.profiles.assign(v.begin(), v.end());
                } else {
                    troubles.emplace_back("\"profiles\" is not a list");
                }
                break;
            case 1:
                if (v.is_string()) {
                    saved.active = v.get<std::string>();
                } else {
                    troubles.emplace_back("\"active\" is not a string");
                }
                break;
            case 2:
                if (v.is_boolean()) {
                    saved.follow_focus = v.get<bool>();
                } else {
                    troubles.emplace_back("\"follow_focus\" is not true or false");
                }
                break;
            default:
                // Taken over unchecked; shortcut_from_json judges it later.
                saved.shortcut = v;
                break;
        }
    });
    if (!shaped)
        troubles.emplace_back("it is neither an object nor a short list");
    return saved;
}

// Reads by the same rules as the full load, but with no list to tell, so dropped slots leave no
// trace.
std::optional<Profile> Profile::from_saved(const json& value) {
    return read_profile(value, nullptr);
}

// The presence of "v" alone picks the path: without it the value goes through migration, with it
// through current_profile, whatever number it holds. `troubles` may be null, which is why lines go
// through `tell`.
std::optional<Profile> read_profile(const json& value, std::vector<std::string>* troubles) {
    const auto tell = [&](std::string line) {
        if (troubles)
            troubles->push_back(std::move(line));
    };
    if (!value.is_object()) {
        tell("a profile that is not an object was dropped");
        return std::nullopt;
    }
    if (!value.contains("v")) {
        // Migration gets the list too, so it can add its own lines before the general one below.
        auto migrated = migrate::profile(value, troubles);
        if (!migrated)
            tell("an older profile that could not be read was dropped");
        return migrated;
    }
    auto profile = current_profile(value, troubles);
    if (!profile) {
        tell(fmt::format("a profile was dropped: {}", profile.error()));
        return std::nullopt;
    }
    return std::move(*profile);
}

// Has no failure result: unreadable parts are left out and the rest is kept. Troubles from all
// steps gather in one list, and the pocket passes through tidied() last, once every field is set.
Pocket pocket_from_json(const json& value) {
    std::vector<std::string> troubles;
    // null is the stored form of "no pocket": nothing to read, nothing lost.
    Saved saved = value.is_null() ? Saved{} : Saved::read(value, troubles);
    Pocket pocket{.profiles = {}};
    for (const json& stored : saved.profiles) {
        if (auto profile = read_profile(stored, &troubles)) {
            pocket.profiles.push_back(std::move(*profile));
        }
    }
    // Set first, so that a missing shortcut and an unreadable one both end up with the default.
    pocket.shortcut = Shortcut{};
    if (saved.shortcut) {
        if (auto shortcut = shortcut_from_json(*saved.shortcut)) {
            pocket.shortcut = *shortcut;
        } else {
            troubles.emplace_back("the shortcut could not be read");
        }
    }
    // The stored id is not compared with the profiles here, so it can be empty or name a profile
    // that was just dropped when tidied() gets it.
    pocket.active = saved.active.value_or("");
    pocket.follow_focus = saved.follow_focus.value_or(false);
    // All troubles go into one warning, joined by semicolons.
    if (!troubles.empty()) {
        // The next save writes only what was read, so say what is lost.
        log::warn("pocket: parts of the stored pocket could not be read: {}",
                  fmt::join(troubles, "; "));
    }
    return pocket.tidied();
}

// "at", "only_urgent" and "urgent" are written only when set, so a slot with no place has no "at"
// key at all. The other keys are always present.
json to_json(const Slot& slot) {
    json out = json::object();
    if (slot.at)
        out["at"] = slot.at->code();
    out["card"] = slot.card.text;
    out["gauge"] = slot.gauge;
    out["icon"] = slot.icon;
    out["lead"] = code(slot.lead);
    if (slot.only_urgent)
        out["only_urgent"] = true;
    out["size"] = slot.size.code();
    out["tint"] = code(slot.tint);
    if (slot.urgent)
        out["urgent"] = true;
    return out;
}

// "v" must always be written: without it read_profile would take the saved profile for an older
// one and migrate it.
json to_json(const Profile& profile) {
    json slots = json::array();
    for (const Slot& slot : profile.slots)
        slots.push_back(to_json(slot));
    json out = json::object();
    out["ask_at"] = code(profile.ask_at);
    out["ask_field"] = profile.ask_field;
    out["density"] = code(profile.density);
    out["focus"] = profile.focus;
    out["grid"] = profile.grid.code();
    out["id"] = profile.id;
    out["mode"] = code(profile.mode);
    out["name"] = profile.name;
    // An explicit null rather than a missing key; current_profile accepts it as no open card.
    out["open"] = profile.open ? json(profile.open->text) : json(nullptr);
    out["position"] = code(profile.position);
    out["slots"] = std::move(slots);
    out["urgency"] = profile.urgency;
    out["v"] = profile.v;
    return out;
}

json to_json(const Pocket& pocket) {
    json profiles = json::array();
    for (const Profile& profile : pocket.profiles)
        profiles.push_back(to_json(profile));
    json out = json::object();
    out["active"] = pocket.active;
    out["follow_focus"] = pocket.follow_focus;
    out["profiles"] = std::move(profiles);
    // The JSON library turns a list of pairs that each start with a string into an object, so this
    // gives "keys" and "on" as members, the two names in SHORTCUT_KEYS.
    out["shortcut"] = json{{"keys", pocket.shortcut.keys.code()}, {"on", pocket.shortcut.on}};
    return out;
}

// No pocket becomes null, which pocket_from_json takes without a warning.
json to_json(const std::optional<Pocket>& pocket) {
    return pocket ? to_json(*pocket) : json(nullptr);
}

}  // namespace quenlo::module::pocket
