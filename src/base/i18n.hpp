#pragma once
// Texts the user reads, by key, in English and French.
//
// Every table is static data: a main table (`Strings`) per part of the
// program, one informal table of French "tu" wordings, and one voice table per
// creature kind with the lines the creature itself says. `Tr` gathers them
// into hash maps once and answers lookups without allocating.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/i18n/voices.hpp"

namespace quenlo::i18n {

// The language of the texts.
enum class Lang : std::uint8_t { En, Fr };

// The French form of address; it changes French texts only.
enum class Address : std::uint8_t { Tu, Vous };

// Code words: "en", "fr"; "tu", "vous".
std::string_view code(Lang lang);
std::string_view code(Address address);

// Trims white space at both ends, lower-cases ASCII letters, then accepts only
// the exact code words; anything else (the empty text included) gives none.
template <class E>
std::optional<E> from_code(std::string_view text);
template <>
std::optional<Lang> from_code<Lang>(std::string_view text);
template <>
std::optional<Address> from_code<Address>(std::string_view text);

// The language for the app: QUENLO_LANG when it names one, else the first of
// the system's preferred languages that is English or French, else English.
Lang system_lang();

// The same decision from given facts, for tests: `forced` is QUENLO_LANG's
// value, `preferred` the system's languages in their order ("de-DE", "fr_CA.UTF-8").
Lang system_lang_from(std::optional<std::string_view> forced,
                      std::span<const std::string> preferred);

// The system's preferred languages on Linux as GLib reads them for
// gettext (g_get_language_names): the first of LANGUAGE (a colon-separated
// list), LC_ALL, LC_MESSAGES and LANG that is set, each locale followed by
// its more general forms ("fr_CA", "fr"), without encodings or modifiers
// and without "C" and "POSIX", which name none.
std::vector<std::string> preferred_languages();

// One (key, text) pair of static texts.
struct Pair {
    std::string_view key;
    std::string_view text;
};

// One main table: the same keys in both lists, matched by key, not position.
struct Strings {
    std::span<const Pair> en;
    std::span<const Pair> fr;
};

// One named place to fill in a text: "{what}" with its value.
struct Place {
    std::string_view name;
    std::string_view value;
};

// The one lookup object. Built from the main tables; its owner then sets
// `name`, `kind` and `address` and changes nothing more while it is in use
// (a change of language, name, kind or address builds a new one).
class Tr {
  public:
    // Enters every table in the order given (a key met again takes the later
    // text), the five voice tables and the informal table; `locale` is the
    // language's code.
    Tr(Lang lang, std::span<const Strings> tables);
    Tr(Lang lang, std::initializer_list<Strings> tables)
        : Tr(lang, std::span<const Strings>(tables.begin(), tables.size())) {}

    // The text for `key` in this language and the given form of address: the
    // creature's voice first, then the informal table (French "tu"), then the
    // main tables (French falls back to English key by key). A key found
    // nowhere is returned itself and warned once per process.
    std::string_view get_as(Address address, std::string_view key) const;

    // `get_as`, then the places filled ("{name}" is always the creature's
    // name; "{why}", a reason in the log's English, is said in this language,
    // `reasons::said`) and, in French, the elision before a name that starts
    // with a vowel.
    std::string with_as(Address address, std::string_view key,
                        std::span<const Place> places = {}) const;
    std::string with_as(Address address, std::string_view key,
                        std::initializer_list<Place> places) const {
        return with_as(address, key, std::span<const Place>(places.begin(), places.size()));
    }

    // The same with the `Tr`'s own form of address.
    std::string_view get(std::string_view key) const { return get_as(address, key); }
    std::string with(std::string_view key, std::initializer_list<Place> places = {}) const {
        return with_as(address, key, places);
    }

    Lang lang() const { return lang_; }

    std::string name = "Quenlo";  // the creature's name
    std::string kind = "jelly";   // whose voice applies
    Address address = Address::Tu;
    // The ICU locale dates and times are written in (base/dates.hpp): the
    // language's code until the owner sets the user's ("en_GB", "fr_CA").
    std::string locale;

  private:
    struct Texts {
        std::optional<std::string_view> en;
        std::optional<std::string_view> fr;
    };
    struct VoiceKey {
        std::string_view kind;
        std::string_view key;
        bool operator==(const VoiceKey&) const = default;
    };
    struct VoiceHash {
        std::size_t operator()(const VoiceKey& k) const noexcept;
    };
    Lang lang_;
    std::unordered_map<std::string_view, Texts> texts_;
    std::unordered_map<VoiceKey, voices::Said, VoiceHash> voices_;
    std::unordered_map<std::string_view, std::string_view> tu_;
};

// The next "{place}" in `text` at or after `from`: [open, end) spans the
// braces; none when no "}" follows the "{".
struct FoundPlace {
    std::size_t open;
    std::size_t end;
    std::string_view name;
};
std::optional<FoundPlace> next_place(std::string_view text, std::size_t from);

// Fills "{place}"s in `text`: "{name}" always takes `name`; another place
// takes the first matching value; an unknown place keeps its braces; from a
// "{" with no "}" after it the rest is copied as it is.
std::string fill_places(std::string_view text, std::string_view name,
                        std::span<const Place> places);

// French elision before `name` when it starts with a vowel: "de Olive" gives
// "d’Olive", "que Olive" "qu’Olive" (and the capitals), where the word starts
// the text or follows white space, a double quote, "(" or "«".
std::string elide(std::string text, std::string_view name);

namespace missing {
// Whether `key` was reported missing before in this process; the first call
// for a key records it and returns false.
bool seen_before(std::string_view key);
}  // namespace missing

}  // namespace quenlo::i18n
