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

// The order is binding: `input()` takes the key at the variant's index, and `from_input` uses a
// key's position to pick its reader. A new edit needs the same position in the variant, here and
// in READERS. For example, `pocket_rename` is at 1, as is `rename_profile`.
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
    // For example, item 0x00020005 names profile 2 and, through `low`, slot 5.
    return item >> 16;
}
std::size_t low(std::uint32_t item) {
    return item & 0xFFFFu;
}
// Caps instead of wrapping: with a 64-bit size, index 4294967296 would otherwise turn into 0 and
// aim the edit at the first profile.
std::uint32_t item_of(std::size_t profile) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(profile, 0xFFFFFFFFu));
}
// Each half is capped by itself, so a large slot cannot spill into the profile's bits. Slot 70000
// becomes 65535; profile 2 with slot 5 gives 0x00020005.
std::uint32_t item_of(std::size_t profile, std::size_t slot) {
    return static_cast<std::uint32_t>((std::min<std::size_t>(profile, 0xFFFFu) << 16) |
                                      std::min<std::size_t>(slot, 0xFFFFu));
}

// The pointer leads into `v` and is good only as long as that value lives.
const std::string* text_of(const Value& v) {
    const auto* t = std::get_if<module::Text>(&v);
    return t ? &t->text : nullptr;
}
// `most` is the highest index allowed, not a count. Readers rely on this check before they cast
// the index to an enumeration or a smaller integer.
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
    // Lets readers ask for optional words without checking the count first; a missing word reaches
    // its parser as an empty view.
    return n < parts.size() ? parts[n] : std::string_view{};
}

// The restore text: one JSON object and nothing after it but white space;
// a field given twice refuses the whole text.
std::optional<json> parse_restored(std::string_view text) {
    // Duplicates are noted, not refused by the parser, so that the check below can decide which of
    // them matter.
    const quenlo::json::Options options{.duplicates = quenlo::json::Duplicates::Note};
    auto parsed = quenlo::json::parse_with(text, options);
    if (!parsed || !parsed->value.is_object())
        return std::nullopt;
    // Only a duplicate with an empty `top` refuses the text; others are let through.
    const bool repeated =
        std::ranges::any_of(parsed->duplicates, [](const auto& d) { return d.top.empty(); });
    if (repeated)
        return std::nullopt;
    return std::move(parsed->value);
}

// Needs both `profiles` as an array and `active` as a string. Further fields are ignored.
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
    // A stored profile that cannot be read is left out and the rest still count: of three with one
    // unreadable, two are restored.
    for (const json& stored : *profiles) {
        if (auto profile = pocket::Profile::from_saved(stored)) {
            restore.profiles.push_back(std::move(*profile));
        }
    }
    // With nothing readable there is no edit at all, so the present profiles are kept.
    if (restore.profiles.empty())
        return std::nullopt;
    restore.active = active->get<std::string>();
    return restore;
}

// Writes the text that `read_restored` takes back. The doubled braces are literal ones for fmt,
// and both values are dumped as JSON, so quotes and line breaks in names come out escaped.
std::string write_restored(const E::Restore& restore) {
    json profiles = json::array();
    for (const pocket::Profile& profile : restore.profiles)
        profiles.push_back(to_json(profile));
    // By default `dump` throws on broken UTF-8. With `replace` it writes U+FFFD instead, so making
    // the input does not fail over a stray byte.
    constexpr auto replace = json::error_handler_t::replace;
    return fmt::format("{{\"profiles\":{},\"active\":{}}}", profiles.dump(-1, ' ', false, replace),
                       json(restore.active).dump(-1, ' ', false, replace));
}

// Reads one card per line, keeping the order given. Lines that name no card are skipped, and
// repeated cards are not removed here.
std::vector<CardId> read_pins(std::string_view text) {
    std::vector<CardId> cards;
    std::size_t start = 0;
    // The test is `<=` so that the last line is read even when empty; `end + 1` then passes the
    // size and stops the loop. "ab\ncd" has size 5: start goes from 0 to 3 to 6.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Takes off the carriage return of a CRLF line end, which would otherwise count as part of
        // the card's text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (auto card = CardId::parse(line))
            cards.push_back(std::move(*card));
        start = end + 1;
    }
    return cards;
}

// Does not check the index. Callers must have limited it through `choose_of`, with a highest index
// that matches the enumeration.
template <class Enum>
Enum enum_at(std::size_t index) {
    return static_cast<Enum>(index);
}

// What an input hands an edit's reader: its value, its text (mended) when it
// is one, and the target its item names.
struct Given {
    // Holds a reference and a pointer, no copies, so a `Given` is meant only for the length of one
    // reader's call.
    const Value& value;
    const std::string* text;  // none unless the value is a text
    std::uint32_t item;

    // The item is read in two ways: whole for edits of a profile, in halves for edits of a slot.
    // Item 0x00010002 is profile 65538 in the first reading, but profile 1, slot 2 in the second.
    // A reader must use the same form as the `item_of` call for its edit in `input()`.
    std::size_t profile() const { return item; }
    std::size_t slot_profile() const { return high(item); }
    std::size_t slot() const { return low(item); }
    // The text's words; none without a text.
    std::vector<std::string_view> split() const {
        // The words are views into the text, so anything an edit keeps from them has to be copied
        // or parsed.
        return text ? words::split(*text) : std::vector<std::string_view>{};
    }
};

using Read = std::optional<E> (*)(const Given&);

// A room's code, or the whole room for anything else.
pocket::Grid room_at(std::string_view code) {
    return pocket::Grid::from_code(code).value_or(WHOLE_ROOM);
}

// Edits of a whole profile that a press makes.
template <class Edit>
std::optional<E> pressed(const Given& g) {
    // The edit is built by field order, so `Edit` must begin with its profile. The same goes for
    // the templates below; those for slots expect profile, slot and value in that order.
    if (press_of(g.value))
        return E{Edit{g.profile()}};
    return std::nullopt;
}

// Edits of a profile that choose one of an enumeration's `Most` + 1 values.
template <class Edit, class Enum, std::size_t Most>
std::optional<E> chosen(const Given& g) {
    // An index above `Most` gives no edit: with 3, the indices 0 to 3 pass and 4 is refused. When
    // the enumeration gains a value, the number in READERS has to rise with it.
    if (const auto i = choose_of(g.value, Most))
        return E{Edit{g.profile(), enum_at<Enum>(*i)}};
    return std::nullopt;
}

// Edits of one slot that choose one of an enumeration's `Most` + 1 values.
template <class Edit, class Enum, std::size_t Most>
std::optional<E> chosen_for_slot(const Given& g) {
    // Differs from `chosen` in the target: the item is split into profile and slot.
    if (const auto i = choose_of(g.value, Most))
        return E{Edit{g.slot_profile(), g.slot(), enum_at<Enum>(*i)}};
    return std::nullopt;
}

// Switches of a profile.
template <class Edit>
std::optional<E> toggled(const Given& g) {
    // A value that is not a toggle gives no edit; it is not taken as off.
    if (const auto on = toggle_of(g.value))
        return E{Edit{g.profile(), *on}};
    return std::nullopt;
}

// Switches of one slot.
template <class Edit>
std::optional<E> toggled_for_slot(const Given& g) {
    if (const auto on = toggle_of(g.value))
        return E{Edit{g.slot_profile(), g.slot(), *on}};
    return std::nullopt;
}

// Switches of the whole pocket.
template <class Edit>
std::optional<E> toggled_for_pocket(const Given& g) {
    // The item is not looked at, since there is no profile to name.
    if (const auto on = toggle_of(g.value))
        return E{Edit{*on}};
    return std::nullopt;
}

// Edits of a profile that a code text names, read by `Code::from_code`.
template <class Edit, class Code>
std::optional<E> coded(const Given& g) {
    // `Code` is separate from `Edit` because the type that reads the text is the field's, not the
    // edit's: `Fold` is read by `place::Grown`, `Fit` by `pocket::Grid`.
    if (g.text) {
        if (const auto code = Code::from_code(*g.text))
            return E{Edit{g.profile(), *code}};
    }
    return std::nullopt;
}

// The pocket is not known here, so any index passes; `pocket_step` ignores one beyond the last
// profile.
std::optional<E> choose_profile(const Given& g) {
    if (const auto i = choose_of(g.value, SIZE_MAX))
        return E{E::Profile{*i}};
    return std::nullopt;
}

// The name is passed on as it came. Trimming happens when the edit is applied, as it does for
// `add_profile`.
std::optional<E> rename_profile(const Given& g) {
    if (g.text)
        return E{E::Rename{g.profile(), *g.text}};
    return std::nullopt;
}

std::optional<E> add_profile(const Given& g) {
    if (g.text)
        return E{E::AddProfile{*g.text}};
    return std::nullopt;
}

// A grid by its code, or by the index of a template's grid.
std::optional<E> set_grid(const Given& g) {
    // A text that is no grid code ends here and is not tried as an index. The size is not limited
    // yet; `profile_step` clamps it.
    if (g.text) {
        if (const auto grid = pocket::Grid::from_code(*g.text))
            return E{E::Grid{g.profile(), *grid}};
        return std::nullopt;
    }
    // Accepts the indices 0 to 6, so `templates::ALL` must hold at least seven entries. Only the
    // grid's size is taken, not the layout. `input()` writes grids as codes and does not use this
    // form.
    if (const auto i = choose_of(g.value, 6)) {
        const auto& t = templates::ALL[*i];
        return E{E::Grid{g.profile(), {t.columns, t.rows}}};
    }
    return std::nullopt;
}

std::optional<E> lay_template(const Given& g) {
    // An unknown template gives no edit, so the profile keeps its layout.
    if (g.text) {
        if (const auto t = templates::Template::of(*g.text))
            return E{E::Template{g.profile(), *t}};
    }
    return std::nullopt;
}

// "SIZE [ROOM]".
std::optional<E> place_chat(const Given& g) {
    const auto parts = g.split();
    const auto size = pocket::Size::from_code(part(parts, 0));
    // Without a text the list of words is empty and the parsing above sees only empty views, so
    // testing `g.text` after it is harmless. Whether the size suits a chat is checked later, in
    // `chat_at`.
    if (!g.text || !size)
        return std::nullopt;
    return E{E::ChatAt{g.profile(), *size, room_at(part(parts, 1))}};
}

// "CARD [SIZE]".
std::optional<E> add_to_profile(const Given& g) {
    const auto parts = g.split();
    auto card = CardId::parse(part(parts, 0));
    if (!g.text || parts.empty() || !card)
        return std::nullopt;
    // A size that is missing or cannot be read does not refuse the edit; the card is then added
    // with the default `Size`.
    const auto size = pocket::Size::from_code(part(parts, 1)).value_or(pocket::Size{});
    return E{E::Add{g.profile(), std::move(*card), size}};
}

// "CARD AT [ROOM [GROW]]".
std::optional<E> put_card(const Given& g) {
    const auto parts = g.split();
    auto card = CardId::parse(part(parts, 0));
    const auto at = At::from_code(part(parts, 1));
    // Card and position are required. The room falls back to the whole room, and the last word is
    // left to `grow_from_code`, which gets an empty view when it is missing.
    if (!g.text || parts.size() < 2 || !card || !at)
        return std::nullopt;
    return E{E::Put{g.profile(), std::move(*card), *at, room_at(part(parts, 2)),
                    place::grow_from_code(part(parts, 3))}};
}

// Not made with `pressed`, which would take the whole item as the profile and have no slot to
// give.
std::optional<E> remove_slot(const Given& g) {
    if (press_of(g.value))
        return E{E::Remove{g.slot_profile(), g.slot()}};
    return std::nullopt;
}

// "AT SIZE".
std::optional<E> place_slot(const Given& g) {
    const auto parts = g.split();
    const auto at = At::from_code(part(parts, 0));
    const auto size = pocket::Size::from_code(part(parts, 1));
    // Both words are required here. The position comes first, unlike in `size_slot`, where the
    // size leads and a room may follow.
    if (!g.text || parts.size() < 2 || !at || !size)
        return std::nullopt;
    return E{E::Place{g.slot_profile(), g.slot(), *at, *size}};
}

// "SIZE [ROOM]".
std::optional<E> size_slot(const Given& g) {
    const auto parts = g.split();
    const auto size = pocket::Size::from_code(part(parts, 0));
    // Only the size is required. Whether it suits the slot's kind is checked when the edit is
    // applied, since the slot is not known here.
    if (!g.text || !size)
        return std::nullopt;
    return E{E::Size{g.slot_profile(), g.slot(), *size, room_at(part(parts, 1))}};
}

// The choice's two bits: urgent, only urgent.
std::optional<E> choose_tile(const Given& g) {
    // The low bit is urgent, the next one only urgent: 0 is neither, 1 urgent, 3 both. 2 sets only
    // the second, which `choice_step` treats as switching off.
    if (const auto i = choose_of(g.value, 3))
        return E{E::Choice{g.slot_profile(), g.slot(), (*i & 1u) != 0, (*i & 2u) != 0}};
    return std::nullopt;
}

std::optional<E> set_urgency(const Given& g) {
    // The limit of 255 keeps the cast to eight bits exact; 256 would otherwise wrap to level 0.
    if (const auto i = choose_of(g.value, 255))
        return E{E::Urgency{g.profile(), static_cast<std::uint8_t>(*i)}};
    return std::nullopt;
}

std::optional<E> restore_profiles(const Given& g) {
    if (g.text) {
        // A text that `read_restored` refuses gives no edit, so it never reaches the pocket.
        if (auto r = read_restored(*g.text))
            return E{std::move(*r)};
    }
    return std::nullopt;
}

// A text in which no line names a card still makes an edit, with an empty list.
std::optional<E> pin_cards(const Given& g) {
    if (g.text)
        return E{E::Pin{read_pins(*g.text)}};
    return std::nullopt;
}

// A text that names no card is not refused: the edit then holds none, and applying it clears
// `open`.
std::optional<E> open_on(const Given& g) {
    if (g.text)
        return E{E::Open{g.profile(), CardId::parse(*g.text)}};
    return std::nullopt;
}

// The names replace the old list as a whole, so a text without any name clears the focus.
std::optional<E> follow_names(const Given& g) {
    if (g.text)
        return E{E::Focus{g.profile(), names(*g.text)}};
    return std::nullopt;
}

std::optional<E> shortcut_keys(const Given& g) {
    if (g.text) {
        // Refuses texts that are no key code; `pocket_step` checks the keys that were read once
        // more with `valid()`.
        if (const auto k = keys::Keys::from_code(*g.text))
            return E{E::ShortcutKeys{*k}};
    }
    return std::nullopt;
}

// The reader of each key, in the order of KEYS (the variant's order).
constexpr std::array<Read, KEYS.size()> READERS{
    choose_profile,
    rename_profile,
    add_profile,
    pressed<E::RemoveProfile>,
    pressed<E::Reset>,
    set_grid,
    chosen<E::GridMode, pocket::GridMode, 1>,
    lay_template,
    chosen<E::Density, pocket::Density, 1>,
    chosen<E::Position, pocket::Position, 3>,
    toggled<E::AskField>,
    pressed<E::BarForChat>,
    place_chat,
    chosen<E::AskAt, pocket::AskAt, 1>,
    add_to_profile,
    put_card,
    remove_slot,
    place_slot,
    size_slot,
    chosen_for_slot<E::Lead, pocket::Lead, 1>,
    toggled_for_slot<E::Icon>,
    chosen_for_slot<E::Tint, pocket::Tint, 4>,
    toggled_for_slot<E::Gauge>,
    choose_tile,
    set_urgency,
    pressed<E::Tidy>,
    pressed<E::Trim>,
    coded<E::Fold, place::Grown>,
    coded<E::Fit, pocket::Grid>,
    restore_profiles,
    pin_cards,
    open_on,
    follow_names,
    toggled_for_pocket<E::FollowFocus>,
    toggled_for_pocket<E::Shortcut>,
    shortcut_keys,
};

}  // namespace

// The reference is to a constant with static lifetime, so callers may keep it and views of the
// keys.
const std::array<std::string_view, 36>& PocketEdit::keys() {
    return KEYS;
}

// Splits at commas and line breaks, trims each piece and drops the empty ones: "a, b,,c" gives a,
// b and c. Order and duplicates are kept.
std::vector<std::string> names(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // `<=` lets the piece after a final separator be looked at; it is empty and dropped. After the
    // last piece `start` is the size plus one, which ends the loop.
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

// Finds the key, mends the text if needed and hands both value and target to the key's reader.
// None is returned for an unknown key and for a value the reader cannot use.
std::optional<PocketEdit> PocketEdit::from_input(const Input& input) {
    const auto found = std::ranges::find(KEYS, input.key.id);
    if (found == KEYS.end())
        return std::nullopt;
    // Texts end up in the settings file, whose writer refuses broken UTF-8;
    // a stray byte becomes U+FFFD here rather than a failed save later.
    std::string mended;
    // `text` points either into the input or at `mended`, so `mended` is declared outside the
    // branch and has to live until the reader returns.
    const std::string* text = text_of(input.value);
    if (text && !base::valid_utf8(*text)) {
        mended = log::lossy_utf8(*text);
        text = &mended;
    }
    // `value` still holds the text as it came, unmended. Readers must therefore take texts from
    // `given.text` and use the value only for the other kinds.
    const Given given{input.value, text, input.key.item};
    // The position found in KEYS is the index into READERS; both arrays have the same length, so
    // it stays in range.
    return READERS[static_cast<std::size_t>(found - KEYS.begin())](given);
}

// The reverse of `from_input`: the key comes from the variant's index, and each value is written
// in the form and word order its reader expects. Changing one side means changing the other.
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
            // Edits of the whole pocket use item 0, which their readers ignore. Here the profile's
            // index travels as the value, not as the target.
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
                // The room is written out even when it is the whole one, so reading back does not
                // depend on the default.
                return make(item_of(e.profile),
                            text(fmt::format("{} {}", e.size.code(), e.room.code())));
            } else if constexpr (std::is_same_v<T, AskAt>) {
                return make(item_of(e.profile), choose(static_cast<std::size_t>(e.at)));
            } else if constexpr (std::is_same_v<T, Add>) {
                return make(item_of(e.profile),
                            text(fmt::format("{} {}", e.card.text, e.size.code())));
            } else if constexpr (std::is_same_v<T, Put>) {
                // All four words are written, including the optional ones, in the order `put_card`
                // reads them.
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
                // The same two bits that `choose_tile` takes apart: urgent adds 1 and only urgent
                // adds 2, so both give 3.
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
                // The ids are views into the edit's cards, which outlive the join. One id goes on
                // each line, as `read_pins` expects.
                std::vector<std::string_view> ids;
                for (const CardId& card : e.cards)
                    ids.push_back(card.text);
                return make(0, text(fmt::format("{}", fmt::join(ids, "\n"))));
            } else if constexpr (std::is_same_v<T, Open>) {
                // An edit without a card still writes a text, because `open_on` makes no edit from
                // any other kind of value.
                return make(item_of(e.profile), text(e.card ? e.card->text : std::string()));
            } else if constexpr (std::is_same_v<T, Focus>) {
                // The blank after each comma is only for reading; `names` trims it off again.
                return make(item_of(e.profile), text(fmt::format("{}", fmt::join(e.names, ", "))));
            } else if constexpr (std::is_same_v<T, FollowFocus> || std::is_same_v<T, Shortcut>) {
                return make(0, toggle(e.on));
            } else {
                // The last branch names its type, so an edit added to the variant without a branch
                // above fails to compile here instead of being written as shortcut keys.
                static_assert(std::is_same_v<T, ShortcutKeys>);
                return make(0, text(e.keys.code()));
            }
        },
        what);
}

}  // namespace quenlo::module::pocket::edit
