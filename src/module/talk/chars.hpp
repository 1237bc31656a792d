#pragma once
// Unicode character walking over UTF-8 text for the reply and watch texts.
// Offsets are bytes of the original text, so slices never split a sequence;
// an ill-formed byte counts as one character (U+FFFD) and is kept as it is.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::module::talk::chars {

struct Char {
    char32_t cp = 0;
    std::size_t begin = 0;  // byte offset
    std::size_t end = 0;    // one past its last byte
};

// The characters of `text` in order.
std::vector<Char> decode(std::string_view text);

// The character starting at byte `at` (which must be below `text.size()`).
Char at(std::string_view text, std::size_t at);

// The number of characters.
std::size_t count(std::string_view text);

// Unicode's White_Space property.
bool is_space(char32_t cp);
// A to Z, or a character above U+00BF with Unicode's Uppercase property.
bool is_upper(char32_t cp);

// `text` without leading and trailing white space.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// Whether `text` is empty after trimming white space.
bool is_blank(std::string_view text);

// The first `n` characters of `text` (all of it when shorter).
std::string_view first(std::string_view text, std::size_t n);

// Every run of white space made one space, both ends dropped, cut to at most
// `max` characters, and the white space the cut left at the end removed. An
// ill-formed byte becomes U+FFFD, so the result is always UTF-8 that can be
// stored.
std::string tidy(std::string_view text, std::size_t max);

// The white-space separated words of `text`.
std::vector<std::string_view> words(std::string_view text);

// The lines of `text`, split at line feeds, a carriage return before a feed
// removed (a final line feed gives no empty last line).
std::vector<std::string_view> lines(std::string_view text);

}  // namespace quenlo::module::talk::chars
