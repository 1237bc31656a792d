/*
 * Trims, splits and lower-cases UTF-8 text by Unicode rules through ICU. `trim` and `split` walk
 * the bytes with `space_at`, which moves the index past one code point and tells whether it was
 * white space. Both return views into the caller's text, so that text must outlive them.
 */
#include "module/pocket/words.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace quenlo::module::pocket::words {

namespace {

// The code point at `i` and the index after it; a broken sequence counts as
// one non-space character.
bool space_at(std::string_view text, std::int32_t& i) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), i,
            static_cast<std::int32_t>(text.size()), c);
    return c >= 0 && u_isUWhiteSpace(c);
}

}  // namespace

std::string_view trim(std::string_view text) {
    std::int32_t start = 0;
    const auto n = static_cast<std::int32_t>(text.size());
    while (start < n) {
        std::int32_t next = start;
        if (!space_at(text, next))
            break;
        start = next;
    }
    // Text of nothing but white space skips the loop below and gives an empty view.
    std::int32_t end = start;
    std::int32_t i = start;
    while (i < n) {
        // Only a non-space moves `end`, so inner spaces stay: " a b " gives start 1, end 4, "a b".
        if (!space_at(text, i))
            end = i;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> parts;
    const auto n = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    // -1 means no part is open.
    std::int32_t part = -1;
    while (i < n) {
        const std::int32_t at = i;
        if (space_at(text, i)) {
            if (part >= 0) {
                parts.push_back(text.substr(static_cast<std::size_t>(part),
                                            static_cast<std::size_t>(at - part)));
                part = -1;
            }
        } else if (part < 0) {
            part = at;
        }
    }
    if (part >= 0)
        parts.push_back(text.substr(static_cast<std::size_t>(part)));
    return parts;
}

std::string lower(std::string_view text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // The root locale keeps the result the same under every system language; Turkish rules would
    // lower "I" differently.
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace quenlo::module::pocket::words
