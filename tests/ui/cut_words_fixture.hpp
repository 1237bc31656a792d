#pragma once
// What a bounded box says, in each language, once a paste was cut to its
// room of `limit` characters, or typing met it.

#include <cstddef>
#include <string>
#include <vector>

#include "base/i18n.hpp"

namespace quenlo::test_support {

struct CutWords {
    i18n::Lang lang;
    std::string said;
};

[[nodiscard]] inline std::vector<CutWords> cut_words(std::size_t limit) {
    const std::string n = std::to_string(limit);
    return {
        {i18n::Lang::En, "Pasted text cut to fit: " + n + " characters at most."},
        {i18n::Lang::Fr, "Texte collé coupé pour tenir\u00a0: " + n + "\u00a0caractères au plus."},
    };
}

// What a bounded box says, in each language, once typing met its room of
// `limit` characters.
[[nodiscard]] inline std::vector<CutWords> full_words(std::size_t limit) {
    const std::string n = std::to_string(limit);
    return {
        {i18n::Lang::En, "Too long: " + n + " characters at most"},
        {i18n::Lang::Fr, "Trop long\u00a0: " + n + "\u00a0caractères au plus"},
    };
}

}  // namespace quenlo::test_support
