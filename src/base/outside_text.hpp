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
// - the characters that would let a text show other than it reads are
//   dropped: the directional embeddings, overrides and isolates (U+202A to
//   U+202E, U+2066 to U+2069, and the deprecated U+206A to U+206F), the
//   zero-width space and the BOM ("invoice" RLO "fdp.exe" would show as
//   "invoiceexe.pdf").
// Everything else is kept: the joiners (emoji sequences, Indic and Arabic
// shaping) and the marks U+200E, U+200F and U+061C right-to-left text needs.
[[nodiscard]] std::string without_controls(std::string_view text, Breaks breaks = Breaks::Keep);

// Outside text put inside a line of the program's own words, wrapped in a
// first-strong isolate (U+2068 ... U+2069): its direction is its own and
// never reorders the words around it. Empty stays empty. The text is
// expected cleaned (`without_controls`), so no isolate inside it is left
// open to swallow the closing one.
[[nodiscard]] std::string isolated(std::string_view text);

// Outside text shown by itself (a name on its tag or its pill): isolated
// when it holds a right-to-left letter, so that it reads in its own
// direction, as in its box and in the program's sentences (a line of the
// program's otherwise reads left to right); as it is otherwise.
[[nodiscard]] std::string shown_alone(std::string_view text);

// Whether the text holds a right-to-left letter (Hebrew, Arabic...) or the
// right-to-left mark: only such a text can reorder the words around it.
[[nodiscard]] bool holds_rtl(std::string_view text);

// A name as the user gave it (typed, stored or pasted): `without_controls`
// with breaks made spaces, every run of white space made one space, no white
// space at either end, and at most `limit` characters (Unicode scalar
// values). A longer name is cut at the last grapheme boundary within the
// limit, so a letter keeps its accents and an emoji sequence joined by ZWJ is
// never split; a single grapheme longer than the limit is dropped whole.
[[nodiscard]] std::string tidy_name(std::string_view text, std::size_t limit);

}  // namespace quenlo::base
