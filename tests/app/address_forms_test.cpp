// With "tu" chosen, no French text the program shows says "vous": every text
// of the program's tables written with "vous", "votre", "vos" or a verb
// addressing the user as "vous" has its "tu" wording, in every voice.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/welcome/strings.hpp"
#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "base/i18n/voices.hpp"
#include "modules/all.hpp"
#include "test_support/french_words.hpp"

namespace quenlo {
namespace {

// Whether the text addresses its reader as "vous": the pronoun or its
// possessives, or an imperative or verb ending in "-ez" ("Cliquez",
// "Ouvrez-le").
bool says_vous(std::string_view text) {
    for (const std::string& word : test_support::french_words(text, test_support::Hyphens::Join)) {
        if (word == "rendez-vous")
            continue;
        std::string_view rest = word;
        for (;;) {
            const std::string_view part = rest.substr(0, rest.find('-'));
            if (part == "vous" || part == "votre" || part == "vos")
                return true;
            if (part.size() > 4 && part.ends_with("ez") && part != "assez")
                return true;
            if (part.size() == rest.size())
                break;
            rest.remove_prefix(part.size() + 1);
        }
    }
    return false;
}

TEST(AddressForms, TheTellingOfVousIsWhatItCatches) {
    struct Case {
        std::string_view text;
        bool vous;
    };
    const Case cases[] = {
        {"Prêt quand vous l’êtes", true}, {"Votre ordinateur", true},
        {"Cliquez sur moi", true},        {"Ouvrez-le, puis réessayez.", true},
        {"Lisez-le vous-même", true},     {"Prêt quand tu l’es", false},
        {"Un rendez-vous", false},        {"Pas assez de place", false},
        {"{name} vouvoie", false},        {"Tes rappels", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(says_vous(c.text), c.vous) << c.text;
}

TEST(AddressForms, EveryVousTextHasItsTuWordingInEveryVoice) {
    std::vector<i18n::Strings> tables{i18n::core::STRINGS, app::welcome::STRINGS};
    for (const auto& module : modules::all(env::fixed({})))
        tables.push_back(module->strings());
    // The labels that name the two forms of address say both words.
    const std::vector<std::string_view> naming{"creature.address", "creature.address_tu",
                                               "creature.address_vous", "welcome.address.title"};
    std::vector<std::string> kinds;
    for (const auto& voice : i18n::voices::all())
        kinds.emplace_back(voice.kind);
    i18n::Tr tr(i18n::Lang::Fr, tables);
    std::size_t checked = 0;
    for (const i18n::Strings& table : tables) {
        for (const i18n::Pair& pair : table.fr) {
            if (!says_vous(pair.text) ||
                std::find(naming.begin(), naming.end(), pair.key) != naming.end())
                continue;
            ++checked;
            for (const std::string& kind : kinds) {
                tr.kind = kind;
                const std::string_view tu = tr.get_as(i18n::Address::Tu, pair.key);
                EXPECT_FALSE(says_vous(tu)) << pair.key << " (" << kind << "): " << tu;
            }
        }
    }
    EXPECT_GT(checked, 100u) << "the French tables were read";
}

}  // namespace
}  // namespace quenlo
