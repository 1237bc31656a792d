#include "base/outside_text.hpp"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "base/text.hpp"

namespace quenlo::base {

namespace {

constexpr char32_t ESC = 0x1B;
constexpr char32_t BEL = 0x07;
constexpr char32_t C1_CSI = 0x9B;
constexpr char32_t C1_ST = 0x9C;

// Where the decoder stands in the text.
enum class Escape {
    None,
    Start,         // after ESC
    Intermediate,  // after ESC and intermediate bytes (0x20 to 0x2F), before the final
    Csi,           // inside a control sequence, before its final byte
    String,        // inside a control string, before its terminator
    StringEsc,     // inside a control string, after an ESC that may start ST
};

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The characters that can make a text show other than it reads: the
// directional embeddings and overrides (U+202A to U+202E), the isolates
// (U+2066 to U+2069), the deprecated shaping and swapping switches (U+206A
// to U+206F), the zero-width space and the BOM. The marks U+200E, U+200F and
// U+061C, and the joiners, only steer what is next to them and stay.
bool disguises(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x206F) || c == 0x200B ||
           c == 0xFEFF;
}

// The C1 controls that open a control string: DCS, SOS, OSC, PM, APC.
bool opens_string(char32_t c1) {
    return c1 == 0x90 || c1 == 0x98 || c1 == 0x9D || c1 == 0x9E || c1 == 0x9F;
}

class Cleaner {
  public:
    Cleaner(std::string& out, Breaks breaks) : out_(out), breaks_(breaks) {}

    void take(char32_t c, std::string_view bytes) {
        switch (escape_) {
            case Escape::None:
                plain(c, bytes);
                return;
            case Escape::Start:
                after_esc(c, bytes);
                return;
            case Escape::Intermediate:
                if (c >= 0x20 && c <= 0x2F)
                    return;
                escape_ = Escape::None;
                if (c >= 0x30 && c <= 0x7E)
                    return;  // the final byte
                plain(c, bytes);
                return;
            case Escape::Csi:
                if (c >= 0x20 && c <= 0x3F)
                    return;  // parameter and intermediate bytes
                escape_ = Escape::None;
                if (c >= 0x40 && c <= 0x7E)
                    return;       // the final byte
                plain(c, bytes);  // a broken sequence ends before what broke it
                return;
            case Escape::String:
                in_string(c, bytes);
                return;
            case Escape::StringEsc:
                // ESC \ ends the string; ESC and anything else cancels it
                // and begins an escape of its own.
                escape_ = Escape::None;
                if (c != U'\\')
                    after_esc(c, bytes);
                return;
        }
    }

    void end() {
        if (cr_owed_)
            line_feed();
        cr_owed_ = false;
    }

  private:
    void plain(char32_t c, std::string_view bytes) {
        if (cr_owed_) {
            cr_owed_ = false;
            line_feed();
            if (c == U'\n')
                return;  // CR LF is one line break
        }
        if (disguises(c))
            return;
        if (!is_control(c)) {
            out_.append(bytes);
            return;
        }
        if (c == ESC) {
            escape_ = Escape::Start;
        } else if (c == C1_CSI) {
            escape_ = Escape::Csi;
        } else if (opens_string(c)) {
            escape_ = Escape::String;
        } else if (c == U'\r') {
            cr_owed_ = true;
        } else if (c == U'\n') {
            line_feed();
        } else if (c == U'\t') {
            out_ += breaks_ == Breaks::Keep ? '\t' : ' ';
        }
    }

    void after_esc(char32_t c, std::string_view bytes) {
        escape_ = Escape::None;
        if (c == U'[') {
            escape_ = Escape::Csi;
        } else if (c == U']' || c == U'P' || c == U'X' || c == U'^' || c == U'_') {
            escape_ = Escape::String;
        } else if (c >= 0x20 && c <= 0x2F) {
            escape_ = Escape::Intermediate;
        } else if (c >= 0x30 && c <= 0x7E) {
            // A two-byte escape: both go.
        } else {
            plain(c, bytes);  // a lone ESC goes alone
        }
    }

    void in_string(char32_t c, std::string_view bytes) {
        if (c == BEL || c == C1_ST) {
            escape_ = Escape::None;
        } else if (c == ESC) {
            escape_ = Escape::StringEsc;
        } else if (c == U'\n') {
            // An unended string stops at the line's end, so one stray
            // introducer cannot swallow the rest of a long text.
            escape_ = Escape::None;
            plain(c, bytes);
        }
    }

    void line_feed() { out_ += breaks_ == Breaks::Keep ? '\n' : ' '; }

    std::string& out_;
    Breaks breaks_;
    Escape escape_ = Escape::None;
    bool cr_owed_ = false;  // a carriage return waits to see whether a line feed follows
};

bool is_space(UChar32 c) {
    return u_isUWhiteSpace(c) != 0;
}

// Every run of white space made one space, none at either end. The text is
// well-formed UTF-8.
std::string collapsed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool space_owed = false;
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (is_space(c)) {
            space_owed = !out.empty();
            continue;
        }
        if (space_owed) {
            out += ' ';
            space_owed = false;
        }
        out.append(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
    return out;
}

// The byte length of the first `count` characters of well-formed UTF-8.
std::size_t bytes_of_first(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < text.size(); ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

// The longest beginning of `text` of at most `limit` characters that ends on
// a grapheme boundary.
std::string_view graphemes_within(std::string_view text, std::size_t limit) {
    const std::size_t within = bytes_of_first(text, limit);
    if (within == text.size())
        return text;
    // Whether a boundary lies at a place depends on the characters before it
    // and the one after: a few characters more are enough to see it.
    const std::string_view seen = text.substr(0, bytes_of_first(text, limit + 4));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, seen.data(), static_cast<std::int64_t>(seen.size()), &status),
        &utext_close);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status), &ubrk_close);
    if (U_FAILURE(status))
        return utf8_prefix(text, within);  // no break rules: cut on a character at least
    ubrk_setUText(breaks.get(), utext.get(), &status);
    if (U_FAILURE(status))
        return utf8_prefix(text, within);
    // The UTF-8 text's native indexes are byte offsets.
    const std::int32_t end = ubrk_isBoundary(breaks.get(), static_cast<std::int32_t>(within))
                                 ? static_cast<std::int32_t>(within)
                                 : ubrk_preceding(breaks.get(), static_cast<std::int32_t>(within));
    return text.substr(0, end == UBRK_DONE ? 0 : static_cast<std::size_t>(end));
}

}  // namespace

std::string without_controls(std::string_view text, Breaks breaks) {
    std::string out;
    out.reserve(text.size());
    Cleaner cleaner(out, breaks);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // ICU's decoder indexes with 32 bits: a longer text goes in slices cut
    // on a character's start.
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::string_view slice = text.substr(offset);
        if (slice.size() > (1u << 30))
            slice = utf8_prefix(slice, 1u << 30);
        if (slice.empty())
            slice = text.substr(offset, 1);
        const auto length = static_cast<std::int32_t>(slice.size());
        std::int32_t at = 0;
        while (at < length) {
            const std::int32_t start = at;
            UChar32 c = 0;
            U8_NEXT(bytes + offset, at, length, c);
            if (c < 0) {
                cleaner.take(0xFFFD, "\xEF\xBF\xBD");
            } else {
                cleaner.take(static_cast<char32_t>(c),
                             slice.substr(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(at - start)));
            }
        }
        offset += slice.size();
    }
    cleaner.end();
    return out;
}

std::string isolated(std::string_view text) {
    if (text.empty())
        return {};
    std::string out;
    out.reserve(text.size() + 6);
    out += "\u2068";  // FIRST STRONG ISOLATE
    out += text;
    out += "\u2069";  // POP DIRECTIONAL ISOLATE
    return out;
}

std::string shown_alone(std::string_view text) {
    return holds_rtl(text) ? isolated(text) : std::string(text);
}

bool holds_rtl(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    std::int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0x0590)
            continue;
        const UCharDirection direction = u_charDirection(c);
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC)
            return true;
    }
    return false;
}

std::string tidy_name(std::string_view text, std::size_t limit) {
    const std::string name = collapsed(without_controls(text, Breaks::ToSpace));
    std::string_view kept = graphemes_within(name, limit);
    while (!kept.empty() && kept.back() == ' ')
        kept.remove_suffix(1);
    return std::string(kept);
}

}  // namespace quenlo::base
