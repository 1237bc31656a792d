/*
 * Holds the presence module's wording in English and French as two constant tables of key and
 * text, joined into one exported object. The tables are private to this unit, so other code
 * reaches them only through STRINGS. The placeholders {why} and {name} are part of the text and
 * have to be spelled the same in both languages.
 */
#include "modules/presence/strings.hpp"

namespace quenlo::modules::presence::strings {

namespace {

// The 9 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"presence.title", "Away and back"},
    {"presence.away", "Doze off when I step away, wake when I'm back"},
    {"presence.away_about",
     "From how long the keyboard and pointer were still; never what you type."},
    {"presence.late", "Yawn late at night"},
    {"presence.late_about", "Between 23:00 and 05:00, while you keep working."},
    {"presence.remark_late", "Getting late, isn't it? I'm a little sleepy."},
    {"presence.unreadable",
     "The away and back settings could not be read, so the defaults apply ({why})."},
    {"presence.unsaved", "A change could not be saved ({why})."},
    {"presence.no_idle",
     "This desktop does not tell how long the keyboard and pointer have been still, so {name} "
     "cannot see you step away."},
};

constexpr i18n::Pair fr[] = {
    {"presence.title", "Absence et retour"},
    {"presence.away", "Somnoler quand je m’éloigne, se réveiller à mon retour"},
    {"presence.away_about",
     "D’après le temps depuis lequel le clavier et le pointeur n’ont pas bougé\u00a0; jamais ce "
     "que vous tapez."},
    {"presence.late", "Bâiller tard le soir"},
    {"presence.late_about", "Entre 23\u00a0h et 5\u00a0h, tant que vous travaillez encore."},
    {"presence.remark_late", "Il se fait tard, non\u00a0? Je pique un peu du nez."},
    {"presence.unreadable",
     "Les réglages d’absence et de retour n’ont pas pu être lus\u00a0: ceux par défaut "
     "s’appliquent ({why})."},
    {"presence.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"presence.no_idle",
     "Ce bureau ne dit pas depuis quand le clavier et le pointeur n’ont pas bougé\u00a0: {name} "
     "ne peut donc pas voir que vous vous éloignez."},
};

}  // namespace

// Both tables have the same type, so only the order of the arguments tells the languages apart.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::presence::strings
