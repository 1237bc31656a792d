#pragma once
// The words of a French text in lower case, for the tests that look for a
// form of address ("tu", "vous") in the program's texts. Every byte of a
// UTF-8 sequence counts as a letter, so an accented word stays whole.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::test_support {

// Whether "Ouvrez-le" is one word or two.
enum class Hyphens { Join, Split };

inline std::vector<std::string> french_words(std::string_view text, Hyphens hyphens) {
    const auto letter = [hyphens](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 ||
               (static_cast<unsigned char>(c) & 0x80) != 0 ||
               (hyphens == Hyphens::Join && c == '-');
    };
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && !letter(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && letter(text[end]))
            ++end;
        std::string word(text.substr(at, end - at));
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!word.empty())
            words.push_back(std::move(word));
        at = end;
    }
    return words;
}

}  // namespace quenlo::test_support
