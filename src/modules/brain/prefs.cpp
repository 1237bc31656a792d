/*
 * Turns the brain's settings between a JSON object and a BrainPrefs record, and works out the
 * values in effect from what is stored. Reading starts from a default record and passes the known
 * keys through a Fields helper, which fills the member or sets the raw value aside. Later steps
 * then derive the engine, and whether it was chosen, for records lacking those keys, so they
 * depend on the members read before them. Writing uses the same word tables as reading, and the
 * lookups for addresses, models and remarks leave the record unchanged.
 */
#include "modules/brain/prefs.hpp"

#include "base/text.hpp"

namespace quenlo::modules::brain {

// The result is matched against the entries of `keys` and differs from the word stored for the
// preset: OpenAi is "openai" here but "open_ai" in API_WORDS. Using one in place of the other
// would make the lookup miss.
std::string_view account_of(ApiPreset preset) {
    switch (preset) {
        case ApiPreset::Anthropic:
            return "anthropic";
        case ApiPreset::OpenAi:
            return "openai";
        case ApiPreset::Custom:
            return "custom";
    }
    return "custom";
}

// A week is 7 * 86400 = 604800, and a month counts as 31 days, 31 * 86400 = 2678400. Always and
// Never both give none, so a caller must tell these opposites apart by the Keep value itself, as
// Brain::conversation does for Never.
std::optional<std::uint64_t> seconds_of(Keep keep) {
    switch (keep) {
        case Keep::Week:
            return 604800;
        case Keep::Month:
            return 2678400;
        case Keep::Always:
        case Keep::Never:
            return std::nullopt;
    }
    return std::nullopt;
}

// Half an hour is 30 * 60 = 1800 and a day 24 * 3600 = 86400.
std::optional<std::uint64_t> seconds_of(Fresh fresh) {
    switch (fresh) {
        case Fresh::HalfHour:
            return 1800;
        case Fresh::Day:
            return 86400;
        case Fresh::Never:
            return std::nullopt;
    }
    return std::nullopt;
}

// The result is a string of its own, so it does not depend on how long either view lives. The
// fallback is used as given, untrimmed: "  m " gives "m", and "   " gives the fallback.
std::string or_default(std::string_view text, std::string_view fallback) {
    const auto trimmed = base::trim(text);
    return std::string(trimmed.empty() ? fallback : trimmed);
}

// The fixed presets ignore `local_url`, which stays in the record and counts again once the preset
// is Custom.
std::string BrainPrefs::local_base() const {
    switch (local_preset) {
        case LocalPreset::Ollama:
            return "http://localhost:11434/v1";
        case LocalPreset::LmStudio:
            return "http://localhost:1234/v1";
        case LocalPreset::Custom:
            return std::string(base::trim(local_url));
    }
    return {};
}

std::string BrainPrefs::api_base() const {
    switch (api_preset) {
        case ApiPreset::Anthropic:
            return std::string(ANTHROPIC_BASE);
        case ApiPreset::OpenAi:
            return std::string(OPENAI_BASE);
        case ApiPreset::Custom:
            return std::string(base::trim(api_url));
    }
    return {};
}

std::string BrainPrefs::api_model_used() const {
    switch (api_preset) {
        case ApiPreset::Anthropic:
            return or_default(api_model, ANTHROPIC_MODEL);
        case ApiPreset::OpenAi:
            return or_default(api_model, OPENAI_MODEL);
        // A custom service has no default model, so a blank one gives an empty string that the
        // caller has to expect.
        case ApiPreset::Custom:
            return or_default(api_model, "");
    }
    return {};
}

std::string BrainPrefs::local_model_used() const {
    switch (local_preset) {
        case LocalPreset::Ollama:
            return or_default(local_model, OLLAMA_MODEL);
        case LocalPreset::LmStudio:
            return or_default(local_model, LM_STUDIO_MODEL);
        case LocalPreset::Custom:
            return or_default(local_model, "");
    }
    return {};
}

// Only the pair Sometimes and not chosen is lowered, and only for Claude: the same record gives
// Sometimes with Local, and Always stays Always with Claude. The stored `remarks` is left alone,
// so changing the engine brings the wording back.
Intensity BrainPrefs::remarks_used() const {
    if (remarks == Intensity::Sometimes && !remarks_chosen && engine == EngineKind::Claude)
        return Intensity::Off;
    return remarks;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

template <class Table>
json::Value word_value(json::WordOf<Table> value, const Table& words) {
    return std::string(json::code_of(value, words));
}

}  // namespace

// Values in `unread` are not merged here: a field that could not be read goes out with its
// member's current value, so putting the stored one back is up to the caller. `engine_set` is
// written each time, so reading this output skips the guess that deserialize makes for older
// records.
json::Value BrainPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["engine"] = word_value(engine, ENGINE_WORDS);
    out["engine_set"] = engine_set;
    out["api_preset"] = word_value(api_preset, API_WORDS);
    out["api_url"] = api_url;
    out["api_model"] = api_model;
    json::Value key_list = json::Value::array();
    for (const auto& key : keys)
        key_list.push_back(key);
    out["keys"] = std::move(key_list);
    out["local_preset"] = word_value(local_preset, LOCAL_WORDS);
    out["local_url"] = local_url;
    out["local_model"] = local_model;
    out["remarks"] = word_value(remarks, INTENSITY_WORDS);
    out["remarks_chosen"] = remarks_chosen;
    out["shortcut"] = shortcut;
    out["claude_config"] = claude_config;
    out["claude_model"] = model::to_json(claude_model);
    out["claude_plan"] = model::to_json(claude_plan);
    out["remember"] = word_value(remember, REMEMBER_WORDS);
    out["long"] = word_value(long_answers, LONG_WORDS);
    out["flair"] = word_value(flair, FLAIR_WORDS);
    json::Value voice_map = json::Value::object();
    for (const auto& [kind, voice] : voices)
        voice_map[kind] = json::Value{{"on", voice.on}, {"text", voice.text}};
    out["voices"] = std::move(voice_map);
    out["keep"] = word_value(keep, KEEP_WORDS);
    out["fresh"] = word_value(fresh, FRESH_WORDS);
    out["search"] = search;
    return out;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// A code word compared exactly, or the object holding only that word with null.
template <class Table>
std::optional<json::WordOf<Table>> enum_of(const json::Value& value, const Table& words) {
    // Both "api" and {"api": null} give EngineKind::Api with ENGINE_WORDS. {"api": 1} or an object
    // with two keys gives none.
    if (value.is_string())
        return json::exact_word_of(value.get_ref<const std::string&>(), words);
    if (value.is_object() && value.size() == 1 && value.begin().value().is_null())
        return json::exact_word_of(value.begin().key(), words);
    return std::nullopt;
}

// One entry that is not a string rejects the whole list, so the raw list is kept instead of a
// shortened one. Repeated names collapse into one, and an empty list is a valid empty set.
std::optional<std::set<std::string>> keys_of(const json::Value& value) {
    if (!value.is_array())
        return std::nullopt;
    std::set<std::string> out;
    for (const auto& entry : value) {
        if (!entry.is_string())
            return std::nullopt;
        out.insert(entry.get<std::string>());
    }
    return out;
}

// Accepts an object with named members or an array by position, on first and then text. Missing
// parts keep their defaults, so {} and [] are both a voice that is off with no text, and [true] is
// on with no text. A part of the wrong type rejects the voice.
std::optional<OwnVoice> voice_of(const json::Value& value) {
    OwnVoice voice;
    if (value.is_object()) {
        if (const auto on = value.find("on"); on != value.end()) {
            if (!on->is_boolean())
                return std::nullopt;
            voice.on = on->get<bool>();
        }
        if (const auto text = value.find("text"); text != value.end()) {
            if (!text->is_string())
                return std::nullopt;
            voice.text = text->get<std::string>();
        }
        return voice;
    }
    if (value.is_array()) {
        // Extra array entries are refused, while unknown members of an object are passed over.
        if (value.size() > 2)
            return std::nullopt;
        if (value.size() > 0) {
            if (!value[0].is_boolean())
                return std::nullopt;
            voice.on = value[0].get<bool>();
        }
        if (value.size() > 1) {
            if (!value[1].is_string())
                return std::nullopt;
            voice.text = value[1].get<std::string>();
        }
        return voice;
    }
    return std::nullopt;
}

// A single unreadable voice fails the whole map. Dropping just that one would lose it at the next
// write, as only a failed field reaches `unread`.
std::optional<std::map<std::string, OwnVoice>> voices_of(const json::Value& value) {
    if (!value.is_object())
        return std::nullopt;
    std::map<std::string, OwnVoice> out;
    for (const auto& [kind, entry] : value.items()) {
        auto voice = voice_of(entry);
        if (!voice)
            return std::nullopt;
        out.emplace(kind, std::move(*voice));
    }
    return out;
}

// Reads the fields in their order, each into its default or into `unread`.
class Fields {
  public:
    // Both arguments are held by reference, so the object and the record must outlive this helper.
    Fields(const json::Value& object, BrainPrefs& prefs) : object_(object), prefs_(prefs) {}

    // `read` gives the field's value, or none when it cannot be read.
    template <class T, class F>
    void take(std::string_view key, T& out, F&& read) {
        // A missing key is no failure: the member keeps its default and nothing is added to
        // `unread`.
        const auto found = object_.find(std::string(key));
        if (found == object_.end())
            return;
        // The member changes only after a successful read, so a failed one never leaves it half
        // filled.
        if (auto value = read(*found))
            out = std::move(*value);
        else
            prefs_.unread.emplace(std::string(key), *found);
    }

    void flag(std::string_view key, bool& out) {
        take(key, out, [](const json::Value& v) -> std::optional<bool> {
            if (!v.is_boolean())
                return std::nullopt;
            return v.get<bool>();
        });
    }

    void text(std::string_view key, std::string& out) {
        take(key, out, [](const json::Value& v) -> std::optional<std::string> {
            if (!v.is_string())
                return std::nullopt;
            return v.get<std::string>();
        });
    }

    template <class E, class Table>
    void word(std::string_view key, E& out, const Table& words) {
        take(key, out, [&](const json::Value& v) { return enum_of(v, words); });
    }

    // Tells whether the key is present, not whether it could be read: {"engine": 5} has an engine.
    bool has(std::string_view key) const { return object_.contains(std::string(key)); }

  private:
    const json::Value& object_;
    BrainPrefs& prefs_;
};

}  // namespace

std::expected<BrainPrefs, std::string> BrainPrefs::deserialize(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(std::string("not an object"));
    BrainPrefs prefs;
    Fields fields(value, prefs);
    // `on` has to be read before the engine fallback below: {"on": true} without an engine becomes
    // Claude, while {} stays at the default Local. An engine that is present but unreadable also
    // stays Local.
    fields.flag("on", prefs.on);
    fields.word("engine", prefs.engine, ENGINE_WORDS);
    // A record written before there was a choice of engine.
    if (prefs.on && !fields.has("engine"))
        prefs.engine = EngineKind::Claude;
    fields.word("api_preset", prefs.api_preset, API_WORDS);
    fields.text("api_url", prefs.api_url);
    fields.text("api_model", prefs.api_model);
    fields.take("keys", prefs.keys, keys_of);
    fields.word("local_preset", prefs.local_preset, LOCAL_WORDS);
    fields.text("local_url", prefs.local_url);
    fields.text("local_model", prefs.local_model);
    fields.word("remarks", prefs.remarks, INTENSITY_WORDS);
    fields.flag("remarks_chosen", prefs.remarks_chosen);
    fields.flag("shortcut", prefs.shortcut);
    fields.text("claude_config", prefs.claude_config);
    fields.take("claude_model", prefs.claude_model,
                [](const json::Value& v) -> std::optional<model::ModelChoice> {
                    auto read = model::choice_from_json(v);
                    return read ? std::optional(*read) : std::nullopt;
                });
    fields.take("claude_plan", prefs.claude_plan,
                [](const json::Value& v) -> std::optional<std::optional<model::Plan>> {
                    auto read = model::plan_from_json(v);
                    return read ? std::optional(*read) : std::nullopt;
                });
    fields.word("remember", prefs.remember, REMEMBER_WORDS);
    fields.word("long", prefs.long_answers, LONG_WORDS);
    fields.word("flair", prefs.flair, FLAIR_WORDS);
    fields.take("voices", prefs.voices, voices_of);
    fields.word("keep", prefs.keep, KEEP_WORDS);
    fields.word("fresh", prefs.fresh, FRESH_WORDS);
    fields.flag("search", prefs.search);
    // This comes after the fields it weighs: on, engine, and the local and Claude ones. A stored
    // `engine_set` settles the matter, even an unreadable one, which leaves the flag false and
    // goes to `unread`.
    if (fields.has("engine_set")) {
        fields.flag("engine_set", prefs.engine_set);
    } else {
        // An older record: an untouched one counts as never chosen.
        if (!prefs.on && prefs.engine == EngineKind::Claude && !prefs.claude_plan &&
            prefs.claude_config.empty() && prefs.claude_model == model::ModelChoice::Auto)
            prefs.engine = EngineKind::Local;
        // False only for the untouched local default. {"engine": "claude"} alone was just switched
        // to Local and gives false. With "on": true added it stays Claude and gives true, and
        // {"local_model": "m"} gives true because a model was filled in.
        prefs.engine_set = !(prefs.engine == EngineKind::Local && !prefs.on &&
                             prefs.local_preset == LocalPreset::Ollama && prefs.local_url.empty() &&
                             prefs.local_model.empty());
    }
    return prefs;
}

}  // namespace quenlo::modules::brain
