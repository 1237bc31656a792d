/*
 * Answers questions about single code points and maps case, with ICU supplying the Unicode data.
 * The tests and single-character mappings take a code point, while the text functions take and
 * return UTF-8. Whatever passes through ICU's UTF-16 string comes back by way of to_utf8, and
 * trimming and word splitting are left to the shared chars helpers.
 */
#include "modules/brain/letters.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::letters {

namespace chars = module::talk::chars;

// ASCII is answered without ICU, as ICU would: the secret test looks at
// every character of every turn at a save.

bool is_space(char32_t cp) {
    // The range runs from U+0009 to U+000D; the separators U+001C to U+001F stay outside it, since
    // they lack the White_Space property.
    if (cp < 0x80)
        return cp == U' ' || (cp >= U'\t' && cp <= U'\r');
    return u_isUWhiteSpace(static_cast<UChar32>(cp)) != 0;
}

bool is_alphabetic(char32_t cp) {
    if (cp < 0x80)
        return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
    return u_isUAlphabetic(static_cast<UChar32>(cp)) != 0;
}

bool is_numeric(char32_t cp) {
    if (cp < 0x80)
        return cp >= U'0' && cp <= U'9';
    const auto type = u_charType(static_cast<UChar32>(cp));
    // Wider than digits: "Ⅷ" (a letter number) and "½" (another number) both count.
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

bool is_lower(char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || u_isULowercase(static_cast<UChar32>(cp)) != 0;
}

bool is_upper(char32_t cp) {
    return (cp >= U'A' && cp <= U'Z') || u_isUUppercase(static_cast<UChar32>(cp)) != 0;
}

char32_t lower(char32_t cp) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

namespace {

std::string to_utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string lower(std::string_view text) {
    bool ascii = true;
    // The cast matters where char is signed: byte 0xC3 would be -61 and pass for ASCII.
    for (const char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    // The result can differ in length from the input, so byte offsets don't carry over: ill-formed
    // bytes become U+FFFD, and "İ" grows from two bytes to three.
    auto unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // The root locale keeps "I" mapping to "i" whatever the user's language; Turkish rules would
    // give "ı".
    unicode.toLower(icu::Locale::getRoot());
    return to_utf8(unicode);
}

std::string upper(char32_t cp) {
    icu::UnicodeString unicode(static_cast<UChar32>(cp));
    unicode.toUpper(icu::Locale::getRoot());
    return to_utf8(unicode);
}

std::string lowered(char32_t cp) {
    icu::UnicodeString unicode(static_cast<UChar32>(cp));
    unicode.toLower(icu::Locale::getRoot());
    return to_utf8(unicode);
}

std::string utf8(char32_t cp) {
    return to_utf8(icu::UnicodeString(static_cast<UChar32>(cp)));
}

std::string_view trim(std::string_view text) {
    return chars::trim(text);
}

std::string collapse(std::string_view text) {
    std::string out;
    for (const auto word : chars::words(text)) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

}  // namespace quenlo::modules::brain::letters
