#pragma once
// The Unicode letter tests and case mappings the brain's texts need (the
// memory's cleaning and matching, the secret test, the reworded remarks),
// over UTF-8 through ICU. Pure.

#include <string>
#include <string_view>

namespace quenlo::modules::brain::letters {

// Unicode's White_Space property.
[[nodiscard]] bool is_space(char32_t cp);
// Unicode's Alphabetic property.
[[nodiscard]] bool is_alphabetic(char32_t cp);
// ASCII digits and the number categories Nd, Nl and No.
[[nodiscard]] bool is_numeric(char32_t cp);
// ASCII a to z, or Unicode's Lowercase property.
[[nodiscard]] bool is_lower(char32_t cp);
// A to Z, or Unicode's Uppercase property.
[[nodiscard]] bool is_upper(char32_t cp);

// The character's simple lower-case mapping (itself when it has none).
[[nodiscard]] char32_t lower(char32_t cp);

// The text in lower case (Unicode's full mapping, no locale).
[[nodiscard]] std::string lower(std::string_view text);
// The character's full upper-case form ("ß" gives "SS").
[[nodiscard]] std::string upper(char32_t cp);
// The character's full lower-case form.
[[nodiscard]] std::string lowered(char32_t cp);

// A character written as UTF-8.
[[nodiscard]] std::string utf8(char32_t cp);

// `text` without Unicode white space at both ends.
[[nodiscard]] std::string_view trim(std::string_view text);

// The words of `text` (the runs between white space) joined by single spaces.
[[nodiscard]] std::string collapse(std::string_view text);

}  // namespace quenlo::modules::brain::letters
