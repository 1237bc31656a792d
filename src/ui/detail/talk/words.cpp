/*
 * Builds the page's texts from a lookup, and checks a finished set against the lookup without
 * building a second one. words_of and same_words walk the same members with the same keys, so a
 * text added or renamed in one has to change in the other, or the check reports a difference for a
 * set just built.
 */
#include "ui/detail/talk/words.hpp"

#include <array>
#include <charconv>
#include <string_view>
#include <system_error>

#include "module/talk.hpp"

namespace quenlo::ui::talk_page {

// The list fills Words by position, in the order its members are declared. All are strings, so two
// swapped lines would still compile and show the wrong text.
Words words_of(const i18n::Tr& tr) {
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    return {get("core.talk.you"),
            tr.name,
            get("core.talk.thinking"),
            tr.with("core.talk.empty"),
            get("core.talk.send"),
            get("core.talk.new"),
            get("core.talk.past"),
            get("core.talk.back"),
            get("core.talk.forget"),
            tr.with("core.talk.no_past"),
            get("core.talk.copy"),
            get("core.talk.sources"),
            module::talk::question_too_long_line(tr),
            module::talk::paste_cut_line(tr)};
}

namespace {

// A text filled without values is its lookup as it stands, unless it holds a
// place, or, in French, the name an elision may change.
bool same_filled(const std::string& word, const i18n::Tr& tr, std::string_view key) {
    // The plain case compares against the lookup directly; tr.with runs only for a text with a
    // brace or, in French, the name.
    const std::string_view text = tr.get(key);
    const bool plain =
        text.find('{') == std::string_view::npos &&
        (tr.lang() != i18n::Lang::Fr || text.find(tr.name) == std::string_view::npos);
    return plain ? word == text : word == tr.with(key);
}

// Whether a line is the lookup with the limit in its place, compared piece by
// piece.
bool same_limit_line(std::string_view word, const i18n::Tr& tr, std::string_view key,
                     long long limit_number) {
    // With the text "Up to {limit} signs" and 500, at is 6, the digits are "500" and the rest is "
    // signs", so only a word of 15 bytes goes on to the piece checks.
    constexpr std::string_view place = "{limit}";
    const std::string_view text = tr.get(key);
    const auto at = text.find(place);
    if (at == std::string_view::npos) {
        return word == text;
    }
    // Room for the longest long long, 19 digits and a sign.
    std::array<char, 24> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), limit_number);
    const std::string_view limit(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const std::string_view after = text.substr(at + place.size());
    // The size is compared before the pieces: substr throws when its start lies past the end, and
    // equal sizes keep each start inside the word.
    return error == std::errc() && word.size() == at + limit.size() + after.size() &&
           word.substr(0, at) == text.substr(0, at) && word.substr(at, limit.size()) == limit &&
           word.substr(at + limit.size()) == after;
}

}  // namespace

bool same_words(const Words& w, const i18n::Tr& tr) {
    return w.you == tr.get("core.talk.you") && w.name == tr.name &&
           w.thinking == tr.get("core.talk.thinking") &&
           same_filled(w.empty, tr, "core.talk.empty") && w.send == tr.get("core.talk.send") &&
           w.fresh == tr.get("core.talk.new") && w.past == tr.get("core.talk.past") &&
           w.back == tr.get("core.talk.back") && w.forget == tr.get("core.talk.forget") &&
           same_filled(w.no_past, tr, "core.talk.no_past") && w.copy == tr.get("core.talk.copy") &&
           w.sources == tr.get("core.talk.sources") &&
           same_limit_line(w.too_long, tr, "core.talk.too_long_field",
                           static_cast<long long>(module::talk::QUESTION_LIMIT)) &&
           same_limit_line(w.cut, tr, "core.settings.cut",
                           static_cast<long long>(module::talk::FIELD_ROOM));
}

}  // namespace quenlo::ui::talk_page
