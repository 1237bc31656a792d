#pragma once
// Byte-level text helpers that never split a UTF-8 sequence.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::base {

// The longest prefix of `text` of at most `max_bytes` bytes that ends on a
// character boundary.
std::string_view utf8_prefix(std::string_view text, std::size_t max_bytes);

// Whether `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool valid_utf8(std::string_view text);

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate).
void append_utf8(std::string& out, std::uint32_t code);

// The character a JSON backslash escape stands for ("n" gives a line feed),
// or none for a letter that is no simple escape ("u" is read by its caller).
std::optional<char> json_simple_escape(char letter);

// ASCII-only lower case, for code words.
std::string ascii_lower(std::string_view text);

// `text` without leading and trailing ASCII white space.
std::string_view trim(std::string_view text);

// Equal when compared without ASCII case.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace quenlo::base
