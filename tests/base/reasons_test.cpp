// The reasons the program gives in English, said in French where the user
// reads them: the system's error texts and the program's own, inside the
// sentences that carry them; a reason it does not know stays as it is, and
// English is left alone.
#include "base/i18n/reasons.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/files.hpp"
#include "base/i18n.hpp"

namespace quenlo::i18n {
namespace {

TEST(Reasons, FrenchSaysTheReasonsItKnows) {
    const std::string full = base::reason_of_errno(ENOSPC);
    struct Case {
        std::string english;
        std::string french;
    };
    const Case cases[] = {
        {full, "plus de place sur le disque"},
        {"settings.json cannot be saved: " + full,
         "settings.json ne peut pas être enregistré\u00a0: plus de place sur le disque"},
        {"settings.json cannot be saved: " + base::reason_of_errno(EROFS),
         "settings.json ne peut pas être enregistré\u00a0: système de fichiers en lecture seule"},
        {"settings.json cannot be read: is a link",
         "settings.json ne peut pas être lu\u00a0: c’est un lien"},
        {"settings.json cannot be saved: the file cannot be read: is a folder",
         "settings.json ne peut pas être enregistré\u00a0: le fichier ne peut pas être "
         "lu\u00a0: c’est un dossier"},
        {"the brain settings do not fit: duplicate field `on`",
         "les réglages «\u00a0brain\u00a0» ne conviennent pas\u00a0: champ `on` en double"},
        {"/home/ada/.local/share/quenlo is not a folder",
         "/home/ada/.local/share/quenlo n’est pas un dossier"},
        {"larger than 64 MiB", "plus de 64 Mio"},
        {"the keyring is locked", "the keyring is locked"},  // not known: as it is
        {"settings.json cannot be saved: disk on fire",
         "settings.json ne peut pas être enregistré\u00a0: disk on fire"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reasons::said(Lang::Fr, c.english), c.french) << c.english;
        EXPECT_EQ(reasons::said(Lang::En, c.english), c.english);
    }
}

// A text's "{why}" is said in the text's language; its other places stay.
TEST(Reasons, TheWhyOfATextIsSaidInItsLanguage) {
    constexpr Pair en[] = {{"x.unsaved", "{what} could not be saved ({why})."}};
    constexpr Pair fr[] = {{"x.unsaved", "{what} n’a pas pu être enregistré ({why})."}};
    const std::string why = "settings.json cannot be saved: " + base::reason_of_errno(ENOSPC);
    const Tr french(Lang::Fr, {Strings{en, fr}});
    EXPECT_EQ(french.with("x.unsaved", {{"what", "is a link"}, {"why", why}}),
              "is a link n’a pas pu être enregistré (settings.json ne peut pas être "
              "enregistré\u00a0: plus de place sur le disque).");
    const Tr english(Lang::En, {Strings{en, fr}});
    EXPECT_EQ(english.with("x.unsaved", {{"what", "It"}, {"why", why}}),
              "It could not be saved (" + why + ").");
}

}  // namespace
}  // namespace quenlo::i18n
