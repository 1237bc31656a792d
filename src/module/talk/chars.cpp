/*
 * Walks UTF-8 text one character at a time and builds counting, trimming, cutting and splitting on
 * that walk. The decoder consumes at least one byte per call, even for ill-formed input, so loops
 * that continue from a character's end always finish. White space is judged on decoded code
 * points, while line splitting searches for the line feed byte directly. The functions share no
 * state. Those returning views copy nothing, so the caller's text must outlive the results.
 */
#include "module/talk/chars.hpp"

#include <unicode/uchar.h>

namespace quenlo::module::talk::chars {

namespace {
constexpr char32_t replacement = 0xFFFD;

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

Char at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t left = text.size() - i;
    auto bad = Char{replacement, i, i + 1};
    auto more = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (lead < 0x80)
        return Char{lead, i, i + 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // C0 and C1 could only encode values below 0x80, and F5 upwards only values above 0x10FFFF, so
    // neither they nor a stray continuation byte can lead a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return bad;
    }
    // Checked before any later byte is read, which keeps the reads inside the text. A text ending
    // in E2 82 therefore yields two one-byte replacement characters.
    if (left < length)
        return bad;
    for (std::size_t k = 1; k < length; ++k) {
        if (!continuation(more(k)))
            return bad;
        // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (more(k) & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80, which decodes to 0 but needs at least 0x800, as
    // well as surrogates and values past the Unicode range.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return bad;
    return Char{cp, i, i + length};
}

std::vector<Char> decode(std::string_view text) {
    std::vector<Char> out;
    // A character takes at least one byte, so the byte count is an upper bound and the vector
    // never regrows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(at(text, i));
        i = out.back().end;
    }
    return out;
}

std::size_t count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i = at(text, i).end)
        ++n;
    return n;
}

bool is_space(char32_t cp) {
    return u_isUWhiteSpace(static_cast<UChar32>(cp)) != 0;
}

bool is_upper(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z')
        return true;
    return cp > 0xBF && u_isUUppercase(static_cast<UChar32>(cp)) != 0;
}

std::string_view trim_start(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Char c = at(text, i);
        if (!is_space(c.cp))
            break;
        i = c.end;
    }
    return text.substr(i);
}

std::string_view trim_end(std::string_view text) {
    // Read from the end, so a long text costs only its trailing white space
    // (a streamed answer is trimmed on every piece). A byte that is no
    // continuation byte starts a character however the text before it
    // reads, so the last character is the one decoded from the nearest such
    // byte when it ends where the text does; otherwise the last byte is an
    // ill-formed one, which is no space.
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t lead = end - 1;
        // Steps back at most three bytes, since a sequence has at most four.
        while (lead > 0 && end - lead < 4 && continuation(static_cast<unsigned char>(text[lead])))
            --lead;
        const Char c = at(text.substr(0, end), lead);
        if (c.end != end || !is_space(c.cp))
            break;
        end = lead;
    }
    return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

bool is_blank(std::string_view text) {
    return trim_start(text).empty();
}

std::string_view first(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t taken = 0; taken < n && i < text.size(); ++taken)
        i = at(text, i).end;
    return text.substr(0, i);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        const Char c = at(text, i);
        if (is_space(c.cp)) {
            if (start != std::string_view::npos)
                out.push_back(text.substr(start, i - start));
            // npos means no word is open, so a run of several spaces adds no empty words.
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i = c.end;
    }
    if (start != std::string_view::npos)
        out.push_back(text.substr(start));
    return out;
}

std::string tidy(std::string_view text, std::size_t max) {
    std::string out;
    std::size_t taken = 0;
    for (const auto word : words(text)) {
        if (taken == max)
            break;
        if (!out.empty()) {
            // The joining space counts towards the limit: "ab  cd" cut to 4 gives "ab c", and cut
            // to 3 gives "ab" once the trailing space is dropped.
            out += ' ';
            if (++taken == max)
                break;
        }
        for (std::size_t i = 0; i < word.size() && taken < max; ++taken) {
            const Char c = at(word, i);
            // A genuine U+FFFD in the text spans three bytes, so a length of one identifies an
            // ill-formed byte.
            if (c.cp == replacement && c.end - c.begin == 1)
                out += "\uFFFD";
            else
                out += word.substr(c.begin, c.end - c.begin);
            i = c.end;
        }
    }
    // The cut may end on the space between two words.
    if (out.ends_with(' '))
        out.pop_back();
    return out;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const auto feed = text.find('\n');
        auto line = text.substr(0, feed);
        // Without a feed the carriage return stays: "a\r\nb\r" gives "a" and "b\r".
        if (feed != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        out.push_back(line);
        if (feed == std::string_view::npos)
            break;
        text.remove_prefix(feed + 1);
    }
    return out;
}

}  // namespace quenlo::module::talk::chars
