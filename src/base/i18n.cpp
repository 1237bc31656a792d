/*
 * Chooses the language of the program's texts and turns a text key into a finished sentence. Code
 * words and the system's language list lead to a `Lang`; a `Tr` built for it gathers the static
 * tables into hash maps that hold views, so those tables must outlive it. A lookup tries the
 * creature's voice, then the informal French, then the main tables, and at last gives back the
 * key. `with_as` runs that text through `fill_places` and, in French, through `elide`, in that
 * order. Lookups change nothing in the `Tr`; what they share is the process-wide set of missing
 * keys, kept under a lock.
 */
#include "base/i18n.hpp"

#include <glib.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <set>

#include "base/env.hpp"
#include "base/i18n/informal.hpp"
#include "base/i18n/reasons.hpp"
#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "base/text.hpp"

namespace quenlo::i18n {

// The views are of literals, so a caller may keep them for good. `from_code` reads the same words
// back.
std::string_view code(Lang lang) {
    return lang == Lang::Fr ? "fr" : "en";
}

std::string_view code(Address address) {
    return address == Address::Vous ? "vous" : "tu";
}

namespace {

// Puts a code in the one form the comparisons below expect: " FR " becomes "fr".
std::string code_word(std::string_view text) {
    return base::ascii_lower(base::trim(text));
}

}  // namespace

template <>
std::optional<Lang> from_code<Lang>(std::string_view text) {
    const std::string word = code_word(text);
    if (word == "en")
        return Lang::En;
    if (word == "fr")
        return Lang::Fr;
    return std::nullopt;
}

template <>
std::optional<Address> from_code<Address>(std::string_view text) {
    const std::string word = code_word(text);
    if (word == "tu")
        return Address::Tu;
    if (word == "vous")
        return Address::Vous;
    return std::nullopt;
}

Lang system_lang_from(std::optional<std::string_view> forced,
                      std::span<const std::string> preferred) {
    // A forced value that names no language is no error: "de" or "fr_CA" falls through to the
    // preferred list, because only the exact code words count here.
    if (forced) {
        if (auto lang = from_code<Lang>(*forced))
            return *lang;
    }
    for (const std::string& entry : preferred) {
        const std::string word = code_word(entry);
        // Only the part before the first "-" or "_" is compared, and compared whole: "fr_CA.UTF-8"
        // is lower-cased to "fr_ca.utf-8" and cut to "fr", while "fro" stays "fro" and matches
        // nothing. With no separator `find_first_of` gives npos and `substr` keeps the whole word.
        const std::string_view base = std::string_view(word).substr(0, word.find_first_of("-_"));
        if (base == "en")
            return Lang::En;
        if (base == "fr")
            return Lang::Fr;
    }
    // Reached with an empty list too, or with one that names only other languages.
    return Lang::En;
}

std::vector<std::string> preferred_languages() {
    std::vector<std::string> out;
    // The array belongs to GLib and ends with a null pointer; it is not freed here, and the names
    // kept are copied.
    for (const gchar* const* name = g_get_language_names(); *name != nullptr; ++name) {
        const std::string_view value = *name;
        // The same language with its encoding or modifier comes again without.
        if (value.empty() || value == "C" || value == "POSIX" ||
            value.find_first_of(".@") != std::string_view::npos ||
            std::find(out.begin(), out.end(), value) != out.end())
            continue;
        // The first sight of a name keeps its place, so the order of preference survives:
        // "fr_CA.UTF-8", "fr_CA", "fr.UTF-8", "fr", "C" gives "fr_CA", "fr".
        out.emplace_back(value);
    }
    return out;
}

Lang system_lang() {
    // Kept in a local because the view passed below points into it.
    const std::optional<std::string> forced = env::var("LANG");
    const auto preferred = preferred_languages();
    return system_lang_from(forced ? std::optional<std::string_view>(*forced) : std::nullopt,
                            preferred);
}

// Mixes the two hashes unevenly, so that swapping `kind` and `key` does not by design give the
// same value. The map still compares both fields, so two keys with one hash cost time, never a
// wrong line.
std::size_t Tr::VoiceHash::operator()(const VoiceKey& k) const noexcept {
    const std::size_t a = std::hash<std::string_view>{}(k.kind);
    const std::size_t b = std::hash<std::string_view>{}(k.key);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

// Keys and texts are entered as views, not copies: the tables passed in must be static data, or at
// least live as long as this object.
Tr::Tr(Lang lang, std::span<const Strings> tables) : locale(code(lang)), lang_(lang) {
    // Counts the English lists alone, as the same keys are expected in the French ones. It only
    // sizes the map up front; a wrong count would cost a rehash, not a text.
    std::size_t count = 0;
    for (const Strings& table : tables)
        count += table.en.size();
    texts_.reserve(count);
    for (const Strings& table : tables) {
        // Each list sets only its own half of the entry, so the two may stand in different orders.
        // A key without a French text leaves `fr` empty, which is what lets `get_as` fall back to
        // English.
        for (const Pair& pair : table.en)
            texts_[pair.key].en = pair.text;
        for (const Pair& pair : table.fr)
            texts_[pair.key].fr = pair.text;
    }
    // The lines of every kind go in, not just the current one, since the owner sets `kind` only
    // after construction.
    for (const voices::Voice& voice : voices::all()) {
        for (const voices::Line& line : voice.lines)
            voices_[{voice.kind, line.key}] = line.said;
    }
    // Entered in either language; `get_as` looks here only for French with "tu".
    for (const Pair& pair : informal::pairs())
        tu_[pair.key] = pair.text;
}

// Does not allocate for a key that is found. When none is found the result is a view of the
// caller's own `key`, so it lives no longer than that does.
std::string_view Tr::get_as(Address form, std::string_view key) const {
    // The key pairs views of `kind` and `key`, made for this one search. The voice has to come
    // first: a line the creature says itself carries its own "tu" and "vous" wordings and must win
    // over the tables below.
    if (auto voiced = voices_.find(VoiceKey{kind, key}); voiced != voices_.end()) {
        const voices::Said& said = voiced->second;
        if (lang_ == Lang::En)
            return said.en;
        return form == Address::Vous ? said.vous : said.tu;
    }
    // Most French texts may do without an informal wording: a miss here simply goes on to the main
    // table. With "tu", "core.talk.you" gives "Toi" from here; with "vous" it gives "Vous" from
    // the main table.
    if (lang_ == Lang::Fr && form == Address::Tu) {
        if (auto found = tu_.find(key); found != tu_.end())
            return found->second;
    }
    if (auto found = texts_.find(key); found != texts_.end()) {
        const Texts& texts = found->second;
        if (lang_ == Lang::Fr && texts.fr)
            return *texts.fr;
        // Serves English, and French where the key has no French text.
        if (texts.en)
            return *texts.en;
    }
    // `seen_before` records the key as it answers, so a text asked for again and again fills no
    // log.
    if (!missing::seen_before(key))
        log::warn("no text for {}", key);
    return key;
}

std::string Tr::with_as(Address form, std::string_view key, std::span<const Place> places) const {
    // A reason ("{why}") comes in the log's English: said in this language.
    std::vector<std::string> said;
    std::vector<Place> translated;
    // The places are rebuilt only when a reason has to be translated; otherwise the caller's span
    // is used as it came.
    if (lang_ != Lang::En &&
        std::ranges::any_of(places, [](const Place& p) { return p.name == "why"; })) {
        // `translated` holds views into the strings of `said`. Without this reserve a growing
        // vector would move its strings, and the views of short ones, stored inside the string
        // object itself, would dangle.
        said.reserve(places.size());
        for (const Place& place : places) {
            said.push_back(place.name == "why" ? reasons::said(lang_, place.value)
                                               : std::string(place.value));
            translated.push_back({place.name, said.back()});
        }
        // Both vectors are declared outside this block because the span now points into them until
        // `fill_places` returns.
        places = translated;
    }
    // The places must be filled before the elision, which looks for the real name after "de" or
    // "que" and would find only "{name}" in the raw text.
    std::string text = fill_places(get_as(form, key), name, places);
    if (lang_ == Lang::Fr)
        text = elide(std::move(text), name);
    return text;
}

// In "Hi {name}!" from 0, `open` is 3 and the "}" stands at 8, so `end` is 9 and the name is the 4
// bytes from 4. An empty "{}" counts as a place with an empty name.
std::optional<FoundPlace> next_place(std::string_view text, std::size_t from) {
    const auto open = text.find('{', from);
    if (open == std::string_view::npos)
        return std::nullopt;
    const auto close = text.find('}', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return FoundPlace{open, close + 1, text.substr(open + 1, close - open - 1)};
}

// Works in one pass over `text`. Values go straight to the output and are not searched again, so
// an event titled "{name}" is shown with its braces rather than filled.
std::string fill_places(std::string_view text, std::string_view name,
                        std::span<const Place> places) {
    std::string out;
    out.reserve(text.size() + name.size());
    std::size_t from = 0;
    // Each turn moves `from` past a closing brace, so the loop ends.
    while (const auto place = next_place(text, from)) {
        out.append(text.substr(from, place->open - from));
        const Place* found = nullptr;
        for (const Place& candidate : places) {
            if (candidate.name == place->name) {
                found = &candidate;
                break;
            }
        }
        // A value with right-to-left letters (the creature's name, an
        // event's title, a server's words) goes in as an isolate of its own,
        // so it never reorders the program's words around it.
        const auto fill = [&](std::string_view value) {
            if (base::holds_rtl(value))
                out += base::isolated(value);
            else
                out.append(value);
        };
        // Tested before `found`, so a caller's own place called "name" cannot replace the
        // creature's name.
        if (place->name == "name") {
            fill(name);
        } else if (found) {
            fill(found->value);
        } else {
            out.append(text.substr(place->open, place->end - place->open));
        }
        from = place->end;
    }
    // Copies what follows the last place, or the whole text when there was none.
    out.append(text.substr(from));
    return out;
}

namespace {

// The code point that starts `text`, or -1.
UChar32 first_code_point(std::string_view text) {
    if (text.empty())
        return -1;
    std::int32_t at = 0;
    UChar32 c = 0;
    // ICU gives a negative value for a malformed sequence, so broken UTF-8 reads like an empty
    // text.
    U8_NEXT(text.data(), at, static_cast<std::int32_t>(text.size()), c);
    return c;
}

// The code point that ends text[0, end), or -1 when there is none.
UChar32 code_point_before(std::string_view text, std::size_t end) {
    if (end == 0)
        return -1;
    auto at = static_cast<std::int32_t>(end);
    UChar32 c = 0;
    // Steps back over a whole UTF-8 sequence: before "de" in "« de", with a no-break space, it
    // gives that space and not its last byte.
    U8_PREV(text.data(), 0, at, c);
    return c;
}

// Compares code points, not bytes, since "É" takes two bytes in UTF-8. "y" counts as a vowel and
// "h" does not: "de Yuki" is elided, "de Hugo" is not.
bool starts_with_vowel(std::string_view name) {
    static constexpr std::u32string_view vowels = U"aeiouyàâäéèêëîïôöùûüAEIOUYÀÂÄÉÈÊËÎÏÔÖÙÛÜ";
    const UChar32 c = first_code_point(name);
    // The sign is tested first because -1 cast to `char32_t` would become a huge code point.
    return c >= 0 && vowels.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Where an elided word may start: the text's start, white space, '"', '(' or '«'.
bool word_may_start_after(UChar32 c) {
    // A negative value means the text's start, and also a malformed sequence. The Unicode white
    // space test takes in the no-break space that French puts after "«".
    return c < 0 || u_isUWhiteSpace(c) || c == '"' || c == '(' || c == U'«';
}

}  // namespace

// With the name "Olive", "La poche de Olive" matches "de Olive" at 9: "La poche " is copied, then
// "d’" and the name, giving "La poche d’Olive".
std::string elide(std::string text, std::string_view name) {
    if (name.empty() || !starts_with_vowel(name))
        return text;
    struct Rule {
        std::string_view word;
        std::string_view elided;
    };
    // The search is case-sensitive, hence a rule for each capital form; "DE Olive" is left alone.
    static constexpr std::array<Rule, 4> rules{{
        {"de", "d\u2019"},
        {"De", "D\u2019"},
        {"que", "qu\u2019"},
        {"Que", "Qu\u2019"},
    }};
    for (const Rule& rule : rules) {
        std::string pattern = std::string(rule.word) + " " + std::string(name);
        std::string out;
        std::size_t from = 0;
        for (;;) {
            const auto at = text.find(pattern, from);
            if (at == std::string::npos)
                break;
            out.append(text, from, at - from);
            // Keeps the tail of a longer word from being cut: in "monde Olive" the pattern is
            // found at 3, but the "n" before it means the words are copied unchanged.
            if (word_may_start_after(code_point_before(text, at))) {
                out.append(rule.elided);
                out.append(name);
            } else {
                out.append(pattern);
            }
            from = at + pattern.size();
        }
        // The pattern is never empty, so `from` still at 0 means this rule matched nothing; `out`
        // is empty then and must not replace the text.
        if (from == 0)
            continue;
        out.append(text, from, std::string::npos);
        // The next rule searches this result, so one text may have both "de" and "que" elided.
        text = std::move(out);
    }
    return text;
}

namespace missing {

bool seen_before(std::string_view key) {
    // Never destroyed: a worker may look a text up while the process exits.
    static auto* lock = new std::mutex;
    // Owns copies of the keys, as the view passed in may be gone by the next call. The transparent
    // `std::less<>` lets `contains` search by view without building a string.
    static auto* said = new std::set<std::string, std::less<>>;
    // Held over both the search and the insertion, so that of two threads missing the same key
    // only one is told it is new.
    std::lock_guard guard(*lock);
    if (said->contains(key))
        return true;
    said->emplace(key);
    return false;
}

}  // namespace missing

}  // namespace quenlo::i18n
