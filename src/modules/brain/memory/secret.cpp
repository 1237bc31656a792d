#include "modules/brain/memory/secret.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "module/talk/chars.hpp"
#include "modules/brain/letters.hpp"

namespace quenlo::modules::brain::memory {

namespace {

namespace chars = module::talk::chars;

// Words that name a secret, matched whole; phrases with a space, anywhere.
constexpr std::array<std::string_view, 29> phrases = {
    "password",    "passwd",      "passcode",        "passphrase",       "mot de passe",
    "mdp",         "pin code",    "code pin",        "my pin",           "mon pin",
    "secret code", "code secret", "security code",   "code de sécurité", "cvv",
    "cvc",         "iban",        "social security", "sécurité sociale", "api key",
    "clé d'api",   "clé d’api",   "private key",     "clé privée",       "token",
    "jeton",       "2fa",         "one-time code",   "seed phrase"};

// A credential's fixed beginning and the least length of the whole word, bytes.
struct Form {
    std::string_view prefix;
    std::size_t least;
};

// The providers' documented forms, lower-cased as the text is.
constexpr std::array<Form, 17> forms = {{
    // Secret keys of AI and payment services: OpenAI and Anthropic ("sk-"),
    // Stripe's secret and restricted keys, Hugging Face's tokens.
    {"sk-", 15},
    {"sk_", 15},
    {"rk_", 15},
    {"hf_", 15},
    // GitHub: personal, OAuth, server and user tokens, fine-grained tokens.
    {"ghp_", 16},
    {"gho_", 16},
    {"ghs_", 16},
    {"ghu_", 16},
    {"github_pat_", 23},
    // GitLab personal access tokens.
    {"glpat-", 18},
    // Slack bot, user and app tokens.
    {"xoxb-", 17},
    {"xoxp-", 17},
    {"xapp-", 17},
    // AWS access key ids, Google API keys and OAuth access tokens.
    {"akia", 16},
    {"aiza", 16},
    {"ya29.", 17},
    // JSON Web Tokens: the Base64 of `{"`.
    {"eyj", 15},
}};

bool splits_words(char32_t cp) {
    return letters::is_space(cp) || cp == U'"' || cp == U'\'' || cp == U'(' || cp == U')' ||
           cp == U',' || cp == U';';
}

// A word: its characters in the text's decoded characters, [first, last).
struct Word {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::vector<Word> words_of(const std::vector<chars::Char>& cs) {
    std::vector<Word> out;
    std::size_t start = cs.size();
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (splits_words(cs[i].cp)) {
            if (start != cs.size())
                out.push_back({start, i});
            start = cs.size();
        } else if (start == cs.size()) {
            start = i;
        }
    }
    if (start != cs.size())
        out.push_back({start, cs.size()});
    return out;
}

// The word without the characters for which `keep` fails at both ends. The
// text is decoded once for all its words: a long answer is tested at every
// save of the conversations.
template <class F>
std::string_view trimmed(std::string_view text, const std::vector<chars::Char>& cs, Word word,
                         F&& keep) {
    std::size_t begin = word.first;
    std::size_t end = word.last;
    while (begin < end && !keep(cs[begin].cp))
        ++begin;
    while (end > begin && !keep(cs[end - 1].cp))
        --end;
    if (begin == end)
        return {};
    return text.substr(cs[begin].begin, cs[end - 1].end - cs[begin].begin);
}

bool alnum(char32_t cp) {
    return letters::is_alphabetic(cp) || letters::is_numeric(cp);
}

bool credential_char(char32_t cp) {
    return alnum(cp) || cp == U'_' || cp == U'-';
}

bool names_a_secret(std::string_view text, const std::vector<chars::Char>& cs,
                    const std::vector<Word>& words) {
    for (const auto phrase : phrases) {
        if (phrase.find(' ') == std::string_view::npos)
            continue;
        const std::boyer_moore_horspool_searcher searcher(phrase.begin(), phrase.end());
        if (std::search(text.begin(), text.end(), searcher) != text.end())
            return true;
    }
    for (const Word word : words) {
        const std::string_view bare = trimmed(text, cs, word, alnum);
        if (bare.empty())
            continue;
        for (const auto phrase : phrases)
            if (bare.size() == phrase.size() && bare.front() == phrase.front() && bare == phrase)
                return true;
    }
    return false;
}

bool credential(std::string_view word) {
    for (const auto& form : forms)
        if (word.starts_with(form.prefix) && word.size() >= form.least)
            return true;
    return false;
}

bool long_mixed(std::string_view word) {
    if (word.find('/') != std::string_view::npos || word.find('.') != std::string_view::npos)
        return false;
    std::size_t digits = 0;
    std::size_t letters_seen = 0;
    for (const char c : word) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            ++letters_seen;
    }
    return digits + letters_seen >= 20 && digits >= 3 && letters_seen >= 3;
}

bool luhn(const std::string& digits) {
    int sum = 0;
    bool twice = false;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int d = *it - '0';
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

bool card_number(std::string_view text) {
    std::string run;
    bool separated = false;  // a single separator follows the last digit
    auto ends = [&] {
        const bool found = run.size() >= 13 && run.size() <= 19 && luhn(run);
        run.clear();
        separated = false;
        return found;
    };
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            run += c;
            separated = false;
        } else if ((c == ' ' || c == '-') && !run.empty() && !separated) {
            separated = true;
        } else if (!run.empty() && ends()) {
            return true;
        }
    }
    return !run.empty() && ends();
}

}  // namespace

bool secret(std::string_view text) {
    const std::string lowered = letters::lower(text);
    if (lowered.find("-----begin") != std::string::npos)
        return true;
    const auto cs = chars::decode(lowered);
    const auto words = words_of(cs);
    if (names_a_secret(lowered, cs, words))
        return true;
    for (const Word word : words) {
        const auto bare = trimmed(lowered, cs, word, credential_char);
        if (credential(bare) || long_mixed(bare))
            return true;
    }
    return card_number(lowered);
}

}  // namespace quenlo::modules::brain::memory
