// The stored forms of a watch, of its memo and of a fired entry, and their
// lenient reading: a bad element is dropped alone, a bad memo costs only
// the memo.
#include <limits>

#include "modules/watches/engine.hpp"
#include "modules/watches/fired.hpp"

namespace quenlo::modules::watches {

namespace {

// A member of an object, or null.
const json::Value* member(const json::Value& object, std::string_view key) {
    // The pointer leads into `object` and is good only as long as that value lives unchanged.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A whole number of at least 0 that fits 64 bits.
std::optional<std::uint64_t> whole(const json::Value* value) {
    // Taking a null pointer lets callers pass member()'s result straight in, so an absent member
    // and an unreadable one look the same.
    if (value == nullptr)
        return std::nullopt;
    auto read = json::as<std::uint64_t>(*value);
    return read ? std::optional(*read) : std::nullopt;
}

}  // namespace

namespace engine {

// None becomes the bare string "none"; every other memo becomes an object with a single member
// named after it, such as {"since": 100}. memo_from_value() tells the memos apart by that name, so
// both must change together.
json::Value memo_to_value(const Memo& memo) {
    return std::visit(
        [](const auto& m) -> json::Value {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, memo::None>) {
                return "none";
            } else if constexpr (std::is_same_v<M, memo::Since>) {
                return {{"since", m.since}};
            } else if constexpr (std::is_same_v<M, memo::Held>) {
                return {{"held", {{"since", m.since}, {"gap", m.gap}}}};
            } else if constexpr (std::is_same_v<M, memo::Half>) {
                return {{"half", {{"at", m.at}, {"ready", m.ready}}}};
            } else if constexpr (std::is_same_v<M, memo::Names>) {
                return {{"names", m.names}};
            } else {
                // Due lands here as the last alternative. A new memo type without a `due` member
                // would fail to compile instead of being stored wrongly.
                return {{"due", m.due}};
            }
        },
        memo);
}

// An empty result means unreadable, which is different from a memo that was read as None.
std::optional<Memo> memo_from_value(const json::Value& value) {
    if (value.is_string()) {
        if (value.get_ref<const std::string&>() == "none")
            return memo::None{};
        return std::nullopt;
    }
    // Exactly one member is required, which also makes the begin() below valid.
    if (!value.is_object() || value.size() != 1)
        return std::nullopt;
    const auto entry = value.begin();
    const std::string& name = entry.key();
    const json::Value& inner = entry.value();
    // Both hold one plain number, so they are read together and only the name decides the type.
    if (name == "since" || name == "due") {
        const auto t = whole(&inner);
        if (!t)
            return std::nullopt;
        return name == "since" ? Memo{memo::Since{*t}} : Memo{memo::Due{*t}};
    }
    if (name == "names") {
        auto names = json::as<std::vector<std::string>>(inner);
        if (!names)
            return std::nullopt;
        return memo::Names{std::move(*names)};
    }
    if (name == "held") {
        memo::Held held;
        json::Record record(inner, "Held");
        // Both members are required: half a spell is refused, not filled with defaults.
        record.required("since", held.since).required("gap", held.gap);
        if (!record.finish())
            return std::nullopt;
        return held;
    }
    if (name == "half") {
        memo::Half half;
        json::Record record(inner, "Half");
        record.required("at", half.at).required("ready", half.ready);
        if (!record.finish())
            return std::nullopt;
        return half;
    }
    return std::nullopt;
}

// Decides which memos outlast the program: Names for quota and meeting watches, Due for clocks.
// All others, such as a running spell, become None. It is applied when writing and when reading,
// and Watches::check compares through it to see whether a save is needed.
Memo kept_over_restart(watch::Kind kind, const Memo& memo) {
    const bool names = kind == watch::Kind::Quota || kind == watch::Kind::MeetingIn;
    if (names && std::holds_alternative<memo::Names>(memo))
        return memo;
    if (kind == watch::Kind::Clock && std::holds_alternative<memo::Due>(memo))
        return memo;
    return memo::None{};
}

json::Value Watch::to_value() const {
    json::Value out = json::Value::object();
    out["id"] = id;
    out["rule"] = rule.to_value();
    out["set_at"] = set_at;
    out["armed"] = armed;
    // The live memo is left as it is; only its stored copy is reduced.
    out["memo"] = memo_to_value(kept_over_restart(watch::kind_of(rule.condition), memo));
    return out;
}

// Only the id and the rule are essential. Without either the watch is dropped, while the other
// members fall back to defaults.
std::optional<Watch> Watch::from_value(const json::Value& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto id = whole(member(value, "id"));
    // Checked before the cast to 32 bits, which would otherwise turn 4294967296 into id 0.
    if (!id || *id > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    const json::Value* rule_value = member(value, "rule");
    if (rule_value == nullptr)
        return std::nullopt;
    auto rule = watch::Rule::from_json(*rule_value, 0);
    if (!rule)
        return std::nullopt;
    Watch w;
    w.id = static_cast<std::uint32_t>(*id);
    w.rule = std::move(*rule);
    w.set_at = whole(member(value, "set_at")).value_or(0);
    const json::Value* armed = member(value, "armed");
    // Unarmed only when the stored value is exactly false; a missing or mistyped one counts as
    // armed.
    w.armed = armed == nullptr || !armed->is_boolean() || armed->get<bool>();
    if (const json::Value* m = member(value, "memo")) {
        // Needs w.rule to be set already, as the kind decides what stays. A "due" memo on a quota
        // watch, for instance, ends up as None.
        if (auto memo = memo_from_value(*m))
            w.memo = kept_over_restart(watch::kind_of(w.rule.condition), *memo);
    }
    // Not part of the stored form: each watch read back starts out fresh.
    w.fresh = true;
    return w;
}

}  // namespace engine

json::Value Fired::to_value() const {
    json::Value out = json::Value::object();
    out["at"] = at;
    out["rule"] = rule.to_value();
    // An absent value is written as null. from_value() accepts only a string here, so it comes
    // back absent.
    out["value"] = value ? json::Value(*value) : json::Value();
    out["seen"] = seen;
    out["missed"] = missed;
    out["due"] = due ? json::Value(*due) : json::Value();
    return out;
}

std::optional<Fired> Fired::from_value(const json::Value& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto at = whole(member(value, "at"));
    const json::Value* rule_value = member(value, "rule");
    // The time and the rule are the two things an entry cannot do without.
    if (!at || rule_value == nullptr)
        return std::nullopt;
    auto rule = module::watch::Rule::from_json(*rule_value, 0);
    if (!rule)
        return std::nullopt;
    Fired fired;
    fired.at = *at;
    fired.rule = std::move(*rule);
    if (const json::Value* v = member(value, "value"); v && v->is_string())
        fired.value = v->get<std::string>();
    const json::Value* seen = member(value, "seen");
    // Defaults to seen, so an entry with a damaged flag is not announced again by the alert, which
    // looks for unseen ones.
    fired.seen = seen == nullptr || !seen->is_boolean() || seen->get<bool>();
    const json::Value* missed = member(value, "missed");
    // The default is the other way round here: only a stored true marks an entry as missed.
    fired.missed = missed != nullptr && missed->is_boolean() && missed->get<bool>();
    fired.due = whole(member(value, "due"));
    return fired;
}

}  // namespace quenlo::modules::watches
