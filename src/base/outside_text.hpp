#pragma once
// Text that comes from outside the program (a server's answer or error body,
// an old memory file, a typed or stored name) made fit to show, store or put
// in a prompt. Such text may hold anything: NUL bytes, bytes that are not
// UTF-8, terminal escapes that retitle or repaint the terminal where the log
// is read. Every entry of outside text passes through `without_controls`.

#include <cstddef>
#include <string>
#include <string_view>

namespace quenlo::base {

// What becomes of tabs and line breaks.
enum class Breaks {
    Keep,     // tab and line feed stay (answers, error bodies, memories before they are tidied)
    ToSpace,  // each tab, line feed or carriage return becomes a space (names, one-line texts)
};

// `text` as well-formed UTF-8 without control characters:
// - each ill-formed sequence (a stray byte, a cut or overlong sequence, a
//   surrogate) becomes one U+FFFD, as ICU's decoder delimits it;
// - a terminal escape is dropped whole: ESC [ … final byte (and its one-byte
//   form U+009B), a string ESC ] / ESC P / ESC X / ESC ^ / ESC _ … up to BEL,
//   ESC \ or U+009C (it also ends at a line feed, which stays), and ESC with
//   its intermediate and final bytes;
// - every other C0 control, DEL and C1 control (U+0080 to U+009F) is
//   dropped, except, by `breaks`, tab and line feed; a carriage return before
//   a line feed is dropped and a lone one counts as a line feed.
// Everything else, format characters such as ZWJ included, is kept.
[[nodiscard]] std::string without_controls(std::string_view text, Breaks breaks = Breaks::Keep);

// A name as the user gave it (typed, stored or pasted): `without_controls`
// with breaks made spaces, every run of white space made one space, no white
// space at either end, and at most `limit` characters (Unicode scalar
// values). A longer name is cut at the last grapheme boundary within the
// limit, so a letter keeps its accents and an emoji sequence joined by ZWJ is
// never split; a single grapheme longer than the limit is dropped whole.
[[nodiscard]] std::string tidy_name(std::string_view text, std::size_t limit);

}  // namespace quenlo::base
