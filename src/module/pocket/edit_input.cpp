// Edits to and from module inputs: the key names the variant, the item the
// target profile (and slot), the value what the edit holds.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "base/json.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/saved.hpp"
#include "module/pocket/words.hpp"

namespace quenlo::module::pocket::edit {

namespace {

using nlohmann::json;
using E = PocketEdit;

constexpr std::array<std::string_view, 36> KEYS{
    "pocket_profile", "pocket_rename",       "pocket_add_profile", "pocket_remove_profile",
    "pocket_reset",   "pocket_grid",         "pocket_grid_mode",   "pocket_template",
    "pocket_density", "pocket_position",     "pocket_ask_field",   "pocket_bar_for_chat",
    "pocket_chat_at", "pocket_ask_at",       "pocket_add",         "pocket_put",
    "pocket_remove",  "pocket_place",        "pocket_size",        "pocket_lead",
    "pocket_icon",    "pocket_tint",         "pocket_gauge",       "pocket_choice",
    "pocket_urgency", "pocket_tidy",         "pocket_trim",        "pocket_fold",
    "pocket_fit",     "pocket_restore",      "pocket_pin",         "pocket_open",
    "pocket_focus",   "pocket_follow_focus", "pocket_shortcut",    "pocket_shortcut_keys"};

// The target's two halves: the profile in the high 16 bits, the slot in the low.
std::size_t high(std::uint32_t item) {
    return item >> 16;
}
std::size_t low(std::uint32_t item) {
    return item & 0xFFFFu;
}
std::uint32_t item_of(std::size_t profile) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(profile, 0xFFFFFFFFu));
}
std::uint32_t item_of(std::size_t profile, std::size_t slot) {
    return static_cast<std::uint32_t>((std::min<std::size_t>(profile, 0xFFFFu) << 16) |
                                      std::min<std::size_t>(slot, 0xFFFFu));
}

const std::string* text_of(const Value& v) {
    const auto* t = std::get_if<module::Text>(&v);
    return t ? &t->text : nullptr;
}
std::optional<std::size_t> choose_of(const Value& v, std::size_t most) {
    const auto* c = std::get_if<Choose>(&v);
    if (!c || c->index > most)
        return std::nullopt;
    return c->index;
}
std::optional<bool> toggle_of(const Value& v) {
    const auto* t = std::get_if<Toggle>(&v);
    if (!t)
        return std::nullopt;
    return t->on;
}
bool press_of(const Value& v) {
    return std::holds_alternative<Press>(v);
}

// The n-th part of a split text, or empty.
std::string_view part(const std::vector<std::string_view>& parts, std::size_t n) {
    return n < parts.size() ? parts[n] : std::string_view{};
}

// The restore text: one JSON object and nothing after it but white space;
// a field given twice refuses the whole text.
std::optional<json> parse_restored(std::string_view text) {
    const quenlo::json::Options options{.duplicates = quenlo::json::Duplicates::Note};
    auto parsed = quenlo::json::parse_with(text, options);
    if (!parsed || !parsed->value.is_object())
        return std::nullopt;
    const bool repeated =
        std::ranges::any_of(parsed->duplicates, [](const auto& d) { return d.top.empty(); });
    if (repeated)
        return std::nullopt;
    return std::move(parsed->value);
}

std::optional<E::Restore> read_restored(std::string_view text) {
    const auto value = parse_restored(text);
    if (!value)
        return std::nullopt;
    const auto profiles = value->find("profiles");
    const auto active = value->find("active");
    if (profiles == value->end() || active == value->end())
        return std::nullopt;
    if (!profiles->is_array() || !active->is_string())
        return std::nullopt;
    E::Restore restore;
    for (const json& stored : *profiles) {
        if (auto profile = pocket::Profile::from_saved(stored)) {
            restore.profiles.push_back(std::move(*profile));
        }
    }
    if (restore.profiles.empty())
        return std::nullopt;
    restore.active = active->get<std::string>();
    return restore;
}

std::string write_restored(const E::Restore& restore) {
    json profiles = json::array();
    for (const pocket::Profile& profile : restore.profiles)
        profiles.push_back(to_json(profile));
    constexpr auto replace = json::error_handler_t::replace;
    return fmt::format("{{\"profiles\":{},\"active\":{}}}", profiles.dump(-1, ' ', false, replace),
                       json(restore.active).dump(-1, ' ', false, replace));
}

std::vector<CardId> read_pins(std::string_view text) {
    std::vector<CardId> cards;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto card = CardId::parse(line))
            cards.push_back(std::move(*card));
        start = end + 1;
    }
    return cards;
}

template <class Enum>
Enum enum_at(std::size_t index) {
    return static_cast<Enum>(index);
}

}  // namespace

const std::array<std::string_view, 36>& PocketEdit::keys() {
    return KEYS;
}

std::vector<std::string> names(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(",\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view name = words::trim(text.substr(start, end - start));
        if (!name.empty())
            out.emplace_back(name);
        start = end + 1;
    }
    return out;
}

std::optional<PocketEdit> PocketEdit::from_input(const Input& input) {
    const auto found = std::ranges::find(KEYS, input.key.id);
    if (found == KEYS.end())
        return std::nullopt;
    const auto number = static_cast<std::size_t>(found - KEYS.begin());
    const std::uint32_t item = input.key.item;
    const Value& value = input.value;
    // Texts end up in the settings file, whose writer refuses broken UTF-8;
    // a stray byte becomes U+FFFD here rather than a failed save later.
    std::string mended;
    const std::string* text = text_of(value);
    if (text && !base::valid_utf8(*text)) {
        mended = log::lossy_utf8(*text);
        text = &mended;
    }
    const std::size_t profile = item;
    const std::size_t hi = high(item);
    const std::size_t lo = low(item);
    const auto split = [&] { return text ? words::split(*text) : std::vector<std::string_view>{}; };
    const auto room_at = [](std::string_view t) {
        return pocket::Grid::from_code(t).value_or(WHOLE_ROOM);
    };

    switch (number) {
        case 0:
            if (const auto i = choose_of(value, SIZE_MAX))
                return E{Profile{*i}};
            return std::nullopt;
        case 1:
            if (text)
                return E{Rename{profile, *text}};
            return std::nullopt;
        case 2:
            if (text)
                return E{AddProfile{*text}};
            return std::nullopt;
        case 3:
            if (press_of(value))
                return E{RemoveProfile{profile}};
            return std::nullopt;
        case 4:
            if (press_of(value))
                return E{Reset{profile}};
            return std::nullopt;
        case 5:
            if (text) {
                if (const auto g = pocket::Grid::from_code(*text))
                    return E{Grid{profile, *g}};
                return std::nullopt;
            }
            if (const auto i = choose_of(value, 6)) {
                const auto& t = templates::ALL[*i];
                return E{Grid{profile, {t.columns, t.rows}}};
            }
            return std::nullopt;
        case 6:
            if (const auto i = choose_of(value, 1))
                return E{GridMode{profile, enum_at<pocket::GridMode>(*i)}};
            return std::nullopt;
        case 7:
            if (text) {
                if (const auto t = templates::Template::of(*text))
                    return E{Template{profile, *t}};
            }
            return std::nullopt;
        case 8:
            if (const auto i = choose_of(value, 1))
                return E{Density{profile, enum_at<pocket::Density>(*i)}};
            return std::nullopt;
        case 9:
            if (const auto i = choose_of(value, 3)) {
                return E{Position{profile, enum_at<pocket::Position>(*i)}};
            }
            return std::nullopt;
        case 10:
            if (const auto on = toggle_of(value))
                return E{AskField{profile, *on}};
            return std::nullopt;
        case 11:
            if (press_of(value))
                return E{BarForChat{profile}};
            return std::nullopt;
        case 12: {
            const auto parts = split();
            const auto size = pocket::Size::from_code(part(parts, 0));
            if (!text || !size)
                return std::nullopt;
            return E{ChatAt{profile, *size, room_at(part(parts, 1))}};
        }
        case 13:
            if (const auto i = choose_of(value, 1))
                return E{AskAt{profile, enum_at<pocket::AskAt>(*i)}};
            return std::nullopt;
        case 14: {
            const auto parts = split();
            auto card = CardId::parse(part(parts, 0));
            if (!text || parts.empty() || !card)
                return std::nullopt;
            const auto size = pocket::Size::from_code(part(parts, 1)).value_or(pocket::Size{});
            return E{Add{profile, std::move(*card), size}};
        }
        case 15: {
            const auto parts = split();
            auto card = CardId::parse(part(parts, 0));
            const auto at = At::from_code(part(parts, 1));
            if (!text || parts.size() < 2 || !card || !at)
                return std::nullopt;
            return E{Put{profile, std::move(*card), *at, room_at(part(parts, 2)),
                         place::grow_from_code(part(parts, 3))}};
        }
        case 16:
            if (press_of(value))
                return E{Remove{hi, lo}};
            return std::nullopt;
        case 17: {
            const auto parts = split();
            const auto at = At::from_code(part(parts, 0));
            const auto size = pocket::Size::from_code(part(parts, 1));
            if (!text || parts.size() < 2 || !at || !size)
                return std::nullopt;
            return E{Place{hi, lo, *at, *size}};
        }
        case 18: {
            const auto parts = split();
            const auto size = pocket::Size::from_code(part(parts, 0));
            if (!text || !size)
                return std::nullopt;
            return E{Size{hi, lo, *size, room_at(part(parts, 1))}};
        }
        case 19:
            if (const auto i = choose_of(value, 1))
                return E{Lead{hi, lo, enum_at<pocket::Lead>(*i)}};
            return std::nullopt;
        case 20:
            if (const auto on = toggle_of(value))
                return E{Icon{hi, lo, *on}};
            return std::nullopt;
        case 21:
            if (const auto i = choose_of(value, 4))
                return E{Tint{hi, lo, enum_at<pocket::Tint>(*i)}};
            return std::nullopt;
        case 22:
            if (const auto on = toggle_of(value))
                return E{Gauge{hi, lo, *on}};
            return std::nullopt;
        case 23:
            if (const auto i = choose_of(value, 3)) {
                return E{Choice{hi, lo, (*i & 1u) != 0, (*i & 2u) != 0}};
            }
            return std::nullopt;
        case 24:
            if (const auto i = choose_of(value, 255)) {
                return E{Urgency{profile, static_cast<std::uint8_t>(*i)}};
            }
            return std::nullopt;
        case 25:
            if (press_of(value))
                return E{Tidy{profile}};
            return std::nullopt;
        case 26:
            if (press_of(value))
                return E{Trim{profile}};
            return std::nullopt;
        case 27:
            if (text) {
                if (const auto g = place::Grown::from_code(*text))
                    return E{Fold{profile, *g}};
            }
            return std::nullopt;
        case 28:
            if (text) {
                if (const auto g = pocket::Grid::from_code(*text))
                    return E{Fit{profile, *g}};
            }
            return std::nullopt;
        case 29:
            if (text) {
                if (auto r = read_restored(*text))
                    return E{std::move(*r)};
            }
            return std::nullopt;
        case 30:
            if (text)
                return E{Pin{read_pins(*text)}};
            return std::nullopt;
        case 31:
            if (text)
                return E{Open{profile, CardId::parse(*text)}};
            return std::nullopt;
        case 32:
            if (text)
                return E{Focus{profile, names(*text)}};
            return std::nullopt;
        case 33:
            if (const auto on = toggle_of(value))
                return E{FollowFocus{*on}};
            return std::nullopt;
        case 34:
            if (const auto on = toggle_of(value))
                return E{Shortcut{*on}};
            return std::nullopt;
        default:
            if (text) {
                if (const auto k = keys::Keys::from_code(*text))
                    return E{ShortcutKeys{*k}};
            }
            return std::nullopt;
    }
}

Input PocketEdit::input() const {
    const std::string_view key = KEYS[what.index()];
    const auto make = [key](std::uint32_t item, Value value) {
        return Input{ControlKey{key, item}, std::move(value)};
    };
    const auto text = [](std::string t) { return Value{module::Text{std::move(t)}}; };
    const auto choose = [](std::size_t i) { return Value{Choose{i}}; };
    const auto toggle = [](bool on) { return Value{Toggle{on}}; };
    const Value press{Press{}};

    return std::visit(
        [&](const auto& e) -> Input {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Profile>) {
                return make(0, choose(e.index));
            } else if constexpr (std::is_same_v<T, Rename>) {
                return make(item_of(e.profile), text(e.name));
            } else if constexpr (std::is_same_v<T, AddProfile>) {
                return make(0, text(e.name));
            } else if constexpr (std::is_same_v<T, RemoveProfile> || std::is_same_v<T, Reset> ||
                                 std::is_same_v<T, BarForChat> || std::is_same_v<T, Tidy> ||
                                 std::is_same_v<T, Trim>) {
                return make(item_of(e.profile), press);
            } else if constexpr (std::is_same_v<T, Grid>) {
                return make(item_of(e.profile), text(e.grid.code()));
            } else if constexpr (std::is_same_v<T, GridMode>) {
                return make(item_of(e.profile), choose(static_cast<std::size_t>(e.mode)));
            } else if constexpr (std::is_same_v<T, Template>) {
                return make(item_of(e.profile), text(std::string(e.layout.code)));
            } else if constexpr (std::is_same_v<T, Density>) {
                return make(item_of(e.profile), choose(static_cast<std::size_t>(e.density)));
            } else if constexpr (std::is_same_v<T, Position>) {
                return make(item_of(e.profile), choose(static_cast<std::size_t>(e.position)));
            } else if constexpr (std::is_same_v<T, AskField>) {
                return make(item_of(e.profile), toggle(e.on));
            } else if constexpr (std::is_same_v<T, ChatAt>) {
                return make(item_of(e.profile),
                            text(fmt::format("{} {}", e.size.code(), e.room.code())));
            } else if constexpr (std::is_same_v<T, AskAt>) {
                return make(item_of(e.profile), choose(static_cast<std::size_t>(e.at)));
            } else if constexpr (std::is_same_v<T, Add>) {
                return make(item_of(e.profile),
                            text(fmt::format("{} {}", e.card.text, e.size.code())));
            } else if constexpr (std::is_same_v<T, Put>) {
                return make(item_of(e.profile),
                            text(fmt::format("{} {} {} {}", e.card.text, e.at.code(), e.room.code(),
                                             place::code(e.grow))));
            } else if constexpr (std::is_same_v<T, Remove>) {
                return make(item_of(e.profile, e.slot), press);
            } else if constexpr (std::is_same_v<T, Place>) {
                return make(item_of(e.profile, e.slot),
                            text(fmt::format("{} {}", e.at.code(), e.size.code())));
            } else if constexpr (std::is_same_v<T, Size>) {
                return make(item_of(e.profile, e.slot),
                            text(fmt::format("{} {}", e.size.code(), e.room.code())));
            } else if constexpr (std::is_same_v<T, Lead>) {
                return make(item_of(e.profile, e.slot), choose(static_cast<std::size_t>(e.lead)));
            } else if constexpr (std::is_same_v<T, Icon> || std::is_same_v<T, Gauge>) {
                return make(item_of(e.profile, e.slot), toggle(e.on));
            } else if constexpr (std::is_same_v<T, Tint>) {
                return make(item_of(e.profile, e.slot), choose(static_cast<std::size_t>(e.tint)));
            } else if constexpr (std::is_same_v<T, Choice>) {
                return make(item_of(e.profile, e.slot),
                            choose((e.urgent ? 1u : 0u) + (e.only_urgent ? 2u : 0u)));
            } else if constexpr (std::is_same_v<T, Urgency>) {
                return make(item_of(e.profile), choose(e.level));
            } else if constexpr (std::is_same_v<T, Fold>) {
                return make(item_of(e.profile), text(e.grown.code()));
            } else if constexpr (std::is_same_v<T, Fit>) {
                return make(item_of(e.profile), text(e.room.code()));
            } else if constexpr (std::is_same_v<T, Restore>) {
                return make(0, text(write_restored(e)));
            } else if constexpr (std::is_same_v<T, Pin>) {
                std::vector<std::string_view> ids;
                for (const CardId& card : e.cards)
                    ids.push_back(card.text);
                return make(0, text(fmt::format("{}", fmt::join(ids, "\n"))));
            } else if constexpr (std::is_same_v<T, Open>) {
                return make(item_of(e.profile), text(e.card ? e.card->text : std::string()));
            } else if constexpr (std::is_same_v<T, Focus>) {
                return make(item_of(e.profile), text(fmt::format("{}", fmt::join(e.names, ", "))));
            } else if constexpr (std::is_same_v<T, FollowFocus> || std::is_same_v<T, Shortcut>) {
                return make(0, toggle(e.on));
            } else {
                static_assert(std::is_same_v<T, ShortcutKeys>);
                return make(0, text(e.keys.code()));
            }
        },
        what);
}

}  // namespace quenlo::module::pocket::edit
