// How each watch stands (what its reading says now, or why it waits) and
// its rule as sentence pieces: text, choices that cycle through their
// options, and values with Less and More steppers.
#include <algorithm>

#include "module/talk/chars.hpp"
#include "modules/watches/form.hpp"
#include "modules/watches/watches.hpp"
#include "modules/watches/words.hpp"

namespace quenlo::modules::watches {

namespace {

namespace watch = module::watch;
namespace condition = watch::condition;
namespace ui = module::ui;
using watch::Kind;

// joined() puts this between the parts of a standing line, so {"A", "B"} comes out as "A · B".
constexpr std::string_view SEPARATOR = " · ";

// Option groups of the choices, each with its base in a control's item.
constexpr std::uint32_t TOOL_GROUP = 0;
// A choice's item is its group base plus an option index, and Watches::act splits it again with
// item / 16 and item % 16. Each base must therefore stay a multiple of 16, and a group can hold at
// most 16 options.
constexpr std::uint32_t WINDOW_GROUP = 16;
constexpr std::uint32_t MINUTES_GROUP = 32;

// The separator goes in only once something has been written, so an empty list gives an empty
// string and a single part comes back unchanged.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty())
            out += SEPARATOR;
        out += part;
    }
    return out;
}

// A piece of the sentence before it becomes a `ui::Piece`.
struct Choice {
    std::string shown;
    // The base added to the option index when a press is built; one of the *_GROUP constants.
    std::uint32_t group = 0;
    // Must not be 0: pieces() takes the next option modulo this count.
    std::uint32_t count = 0;
    // Zero-based index of the option the rule holds now, not the value itself.
    std::uint32_t current = 0;
};
// Holds text only. Which number a step changes is left to form::stepped, which gets the whole
// rule.
struct Value {
    std::string shown;
};
// Has the same shape as Value but is a type of its own, because pieces() picks the buttons by the
// variant's alternative.
struct Repeat {
    std::string shown;
};
using Part = std::variant<std::string, Choice, Value, Repeat>;

// Gives the index of a value in its option list, or 0 when the list lacks it. The sentence still
// shows the rule's own number in that case, since the shown text is made from the value and not
// from the index.
template <std::size_t N>
std::uint32_t place_in(const std::array<std::uint8_t, N>& options, std::uint8_t value) {
    const auto found = std::find(options.begin(), options.end(), value);
    return found == options.end() ? 0 : static_cast<std::uint32_t>(found - options.begin());
}

// A clock has two sentences, one with a text and one without. An empty result tells parts_of() to
// build the key from the kind's word instead.
std::string_view rule_key(const watch::Rule& rule) {
    if (const auto* clock = std::get_if<condition::Clock>(&rule.condition))
        return clock->text.empty() ? "watches.rule.clock" : "watches.rule.clock_text";
    return {};
}

// The piece a place of the rule's text becomes, if any.
std::optional<Part> place_piece(std::string_view place, const watch::Rule& rule,
                                const i18n::Tr& tr) {
    // The lambda is compiled once for each condition type. The `requires` tests let every type
    // with a `tool` or `percent` member share one branch, while the chain between them handles
    // places that mean something different for each type.
    return std::visit(
        [&](const auto& c) -> std::optional<Part> {
            using C = std::decay_t<decltype(c)>;
            if constexpr (requires { c.tool; }) {
                if (place == "tool") {
                    // Two options: index 1 is Codex and 0 is any other tool, so a press goes back
                    // and forth between them.
                    const auto at = c.tool == watch::Tool::Codex ? 1u : 0u;
                    return Choice{std::string(words::tool_name(c.tool)), TOOL_GROUP, 2, at};
                }
            }
            if constexpr (std::is_same_v<C, condition::AgentQuiet>) {
                if (place == "n")
                    return Choice{words::minutes(c.minutes, tr), MINUTES_GROUP,
                                  static_cast<std::uint32_t>(form::QUIET_MINUTES.size()),
                                  place_in(form::QUIET_MINUTES, c.minutes)};
            } else if constexpr (std::is_same_v<C, condition::CpuBusy>) {
                // Shares MINUTES_GROUP with the quiet minutes although the option list differs. A
                // rule has one condition, so the two never meet in one sentence.
                if (place == "n")
                    return Choice{words::minutes(c.minutes, tr), MINUTES_GROUP,
                                  static_cast<std::uint32_t>(form::BUSY_MINUTES.size()),
                                  place_in(form::BUSY_MINUTES, c.minutes)};
            } else if constexpr (std::is_same_v<C, condition::MeetingIn>) {
                // These minutes have no option list, so they become a stepped Value instead of a
                // cycling Choice.
                if (place == "n")
                    return Value{words::minutes(c.minutes, tr)};
            } else if constexpr (std::is_same_v<C, condition::DiskFree>) {
                if (place == "gb")
                    return Value{words::gb(c.gb, tr)};
            } else if constexpr (std::is_same_v<C, condition::Clock>) {
                if (place == "time")
                    return Value{words::time(c.minute, tr)};
                // The user's own text becomes plain words without any button.
                if (place == "text")
                    return Part{c.text};
            }
            // Stands outside the chain above, so a condition may offer a percentage as well as a
            // place handled there.
            if constexpr (requires { c.percent; }) {
                if (place == "pct")
                    return Value{words::percent(c.percent, tr)};
            }
            // An unknown place gives nothing, and parts_of() then leaves it out of the sentence.
            return std::nullopt;
        },
        rule.condition);
}

// Builds the sentence in a fixed order: the lead-in of the summary, the rule's own text with its
// places filled, the window for quota kinds, and last how often it tells.
std::vector<Part> parts_of(const watch::Rule& rule, const i18n::Tr& tr) {
    std::vector<Part> parts;
    const std::string_view summary = tr.get("watches.summary");
    // Keeps only what stands before "{what}". A summary reading "Tell me when {what}." would give
    // "Tell me when". Without the marker, find returns npos and substr keeps the whole text.
    parts.emplace_back(
        std::string(module::talk::chars::trim_end(summary.substr(0, summary.find("{what}")))));
    const Kind kind = watch::kind_of(rule.condition);
    std::string key(rule_key(rule));
    if (key.empty())
        key = "watches.rule." + std::string(watch::word(kind));
    for (const words::Slot& slot : words::slots(tr.get(key))) {
        // For a slot that is a place, `text` holds the place's name and not words to show.
        if (!slot.place) {
            parts.emplace_back(slot.text);
        } else if (auto piece = place_piece(slot.text, rule, tr)) {
            parts.push_back(std::move(*piece));
        }
    }
    // The window is added here as a piece of its own after the rule's text, not through
    // place_piece().
    if (kind == Kind::Quota || kind == Kind::QuotaReset) {
        const watch::Window window = std::visit(
            [](const auto& c) {
                // std::visit needs one return type for all conditions, so those without a window
                // must return something too.
                if constexpr (requires { c.window; })
                    return c.window;
                else
                    return watch::Window::Any;
            },
            rule.condition);
        const std::string_view text = window == watch::Window::FiveHours ? "watches.window.five"
                                      : window == watch::Window::Week    ? "watches.window.week"
                                                                         : "watches.window.any";
        // The enum's number serves directly as the option index, so Window's values and the order
        // of the options must agree. With value 2, the next press carries 16 + (2 + 1) % 3 = 16.
        parts.emplace_back(Choice{words::small(tr.get(text)), WINDOW_GROUP, 3,
                                  static_cast<std::uint32_t>(window)});
    }
    parts.emplace_back(
        Repeat{words::small(tr.get(rule.repeat ? "watches.every" : "watches.once"))});
    return parts;
}

ui::CardAction press(const i18n::Tr& tr, std::string_view label, module::ControlKey key,
                     bool enabled = true) {
    return ui::CardAction{std::string(tr.get(label)), ui::menu::Press{}, key, enabled,
                          std::nullopt};
}

}  // namespace

// Gives nothing before the first look, or when words::reading has no text for the value. Otherwise
// it gives the current reading or a waiting line.
std::optional<std::string> Watches::standing(const watch::Rule& rule, const i18n::Tr& tr) const {
    if (!last_seen_)
        return std::nullopt;
    // Judges the last look against now_, so what it says can change with time even when no new
    // survey has come.
    const engine::Now value = engine::now_of(rule, *last_seen_, now_);
    if (!std::holds_alternative<engine::now_is::Nothing>(value)) {
        auto said = words::reading(rule, value, tr);
        if (!said)
            return std::nullopt;
        return tr.with("watches.now", {{"value", *said}});
    }
    const std::string_view service = watch::needs(watch::kind_of(rule.condition));
    // names_ comes from the same look as last_seen_, so a module is named only if that survey
    // listed it.
    const auto named = std::find_if(names_.begin(), names_.end(),
                                    [service](const auto& n) { return n.first == service; });
    // Names the module only when the kind needs one, the survey knows it and the look has no data
    // from it. Any other wait gets the plain line.
    if (!service.empty() && named != names_.end() && !last_seen_->has(service))
        return tr.with("watches.waiting", {{"module", named->second}});
    return tr.with("watches.waiting_plain");
}

bool Watches::tells_next_time(const engine::Watch& watch) const {
    if (!watch.armed)
        return true;
    const auto* names = std::get_if<engine::memo::Names>(&watch.memo);
    // The kind is tested as well because Names is also a memo of MeetingIn. An armed quota watch
    // counts here as soon as its memo holds a name.
    return watch::kind_of(watch.rule.condition) == Kind::Quota && names != nullptr &&
           !names->names.empty();
}

// Unlike detail(), this leaves out how often the watch tells, so it can end up with no parts and
// return nothing.
std::optional<std::string> Watches::standing_line(const engine::Watch& watch,
                                                  const i18n::Tr& tr) const {
    std::vector<std::string> parts;
    if (auto now = standing(watch.rule, tr))
        parts.push_back(std::move(*now));
    if (tells_next_time(watch))
        parts.emplace_back(tr.get("watches.next"));
    if (parts.empty())
        return std::nullopt;
    return joined(parts);
}

// The first part is always present, so this line exists even before the first look.
std::string Watches::detail(const engine::Watch& watch, const i18n::Tr& tr) const {
    std::vector<std::string> parts{
        std::string(tr.get(watch.rule.repeat ? "watches.every" : "watches.once"))};
    if (auto now = standing(watch.rule, tr))
        parts.push_back(std::move(*now));
    if (tells_next_time(watch))
        parts.emplace_back(tr.get("watches.next"));
    return joined(parts);
}

// With `editable`, the fields get keys that Watches::act applies to the pending rule. Otherwise
// each pill sends `key`, or has no button when there is none.
std::vector<ui::Piece> Watches::pieces(const watch::Rule& rule, const i18n::Tr& tr, bool editable,
                                       std::optional<module::ControlKey> key) const {
    std::vector<ui::Piece> out;
    for (const Part& part : parts_of(rule, tr)) {
        if (const auto* text = std::get_if<std::string>(&part)) {
            out.emplace_back(ui::piece::Words{*text});
            continue;
        }
        ui::piece::Field field;
        field.text = std::visit(
            [](const auto& p) -> std::string {
                // Plain strings were handled above, but the lambda must still compile for them,
                // hence the empty branch.
                if constexpr (requires { p.shown; })
                    return p.shown;
                else
                    return {};
            },
            part);
        if (!editable) {
            if (key)
                field.buttons[0] = press(tr, "watches.change", *key);
        } else if (const auto* choice = std::get_if<Choice>(&part)) {
            // The button carries the option it leads to, not the current one. At index 1 of 4 in
            // the minutes group it sends 32 + 2 = 34, which act() reads as group 2, option 2.
            const std::uint32_t next = choice->group + (choice->current + 1) % choice->count;
            field.buttons[0] = press(tr, "watches.change", {"option", next});
        } else if (std::holds_alternative<Value>(part)) {
            // A field's buttons are its pill's, its "−" and its "+": a value
            // steps by its two icons, and its pill does nothing.
            field.buttons[1] =
                press(tr, "watches.less", {"less", 0}, form::stepped(rule, false) != rule);
            // A step that would leave the rule unchanged disables its button, so the limits live
            // in form::stepped alone.
            field.buttons[2] =
                press(tr, "watches.more", {"more", 0}, form::stepped(rule, true) != rule);
        } else {
            // Sends the wanted state, not a toggle, so handling the same press twice gives the
            // same result.
            field.buttons[0] = press(tr, "watches.change", {"repeat", rule.repeat ? 0u : 1u});
        }
        out.emplace_back(std::move(field));
    }
    return out;
}

}  // namespace quenlo::modules::watches
