#include "modules/keep_awake/strings.hpp"

namespace quenlo::modules::keep_awake::strings {

namespace {

// The 47 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"keep_awake.title", "Keep awake"},
    {"keep_awake.on", "Offer to keep the computer awake"},
    {"keep_awake.length", "For how long"},
    {"keep_awake.low_battery", "Let go when the battery runs low"},
    {"keep_awake.low_battery_about",
     "On battery with about a fifth left, the computer may sleep again, so it never runs itself "
     "flat."},
    {"keep_awake.low_battery_said",
     "The battery is getting low, so I let the computer rest. Plug it in and I’ll keep it up!"},
    {"keep_awake.length_about", "Off again at each Quenlo launch."},
    {"keep_awake.until_off", "Until I turn it off"},
    {"keep_awake.one_hour", "1 hour"},
    {"keep_awake.three_hours", "3 hours"},
    {"keep_awake.menu", "Keep awake"},
    {"keep_awake.menu_refused", "Keep awake: refused"},
    {"keep_awake.menu_lost", "Keep awake: not held now"},
    {"keep_awake.reading_on", "Wide awake"},
    {"keep_awake.reading_off", "Sleeps as usual"},
    {"keep_awake.reading_lost", "Not held just now"},
    {"keep_awake.left", "For {time} more"},
    {"keep_awake.until_you", "Until you turn it off"},
    {"keep_awake.glance_on", "on"},
    {"keep_awake.glance_left", "Keeping the computer awake for {time} more"},
    {"keep_awake.glance_until", "Keeping the computer awake until you turn it off"},
    {"keep_awake.minutes", "{m}\u00a0min"},
    {"keep_awake.hours", "{h}\u00a0h"},
    {"keep_awake.hours_minutes", "{h}\u00a0h {m}"},
    {"keep_awake.more_battery", "On a low battery"},
    {"keep_awake.more_holds", "Stays awake"},
    {"keep_awake.more_lets_go", "Lets the computer sleep"},
    {"keep_awake.more_now", "Now"},
    {"keep_awake.refused", "The desktop did not let Quenlo keep the computer awake ({why})."},
    {"keep_awake.unreleased",
     "Quenlo could not let the computer sleep again, so it stays awake ({why}). Turning it off "
     "once more tries again."},
    {"keep_awake.unreadable",
     "The keep awake settings could not be read, so the defaults apply ({why})."},
    {"keep_awake.unsaved", "A change could not be saved ({why})."},
    {"keep_awake.card_about", "Keeps the computer awake, in one click."},
    {"keep_awake.cup_left", "left"},
    {"keep_awake.cup_awake", "awake"},
    {"keep_awake.cup_no_end", "No end"},
    {"keep_awake.cup_rest", "At rest"},
    {"keep_awake.cup_refused", "Refused"},
    {"keep_awake.cup_lost", "Not held"},
    {"keep_awake.cup_refused_why", "No screen saver or logind on this desktop would hold it."},
    {"keep_awake.no_display", "The screen saver does not hold the display now: it may go dark."},
    {"keep_awake.no_system",
     "The display stays awake, but logind would not keep the computer from sleeping."},
    {"keep_awake.no_hold",
     "The screen saver went away and logind would not hold the computer: nothing keeps it awake "
     "now. It is held again when the screen saver comes back."},
    {"keep_awake.short_until", "No limit"},
    {"keep_awake.short_one", "1\u00a0h"},
    {"keep_awake.short_three", "3\u00a0h"},
    {"keep_awake.could_not", "Could not keep the computer awake"},
};

// Names in braces stay as in the English list, since the same call fills either language: with 45
// minutes left, how_long() gives "Encore 45 min", and glance_left takes the same time at the end
// of its sentence. The gap may move within a text, but its name may not change. A no-break space
// also goes before the colon and the exclamation mark, as French typography asks, so neither can
// start a line alone. Long texts are split into literals that the compiler joins with nothing
// between them, so each piece but the last must end with its own space.
constexpr i18n::Pair fr[] = {
    {"keep_awake.title", "Rester éveillé"},
    {"keep_awake.on", "Proposer de garder l’ordinateur éveillé"},
    {"keep_awake.length", "Pendant combien de temps"},
    {"keep_awake.low_battery", "Laisser dormir quand la batterie faiblit"},
    {"keep_awake.low_battery_about",
     "Sur batterie, à un cinquième environ, l’ordinateur peut se rendormir\u00a0: il ne se vide "
     "jamais tout seul."},
    {"keep_awake.low_battery_said",
     "La batterie faiblit, alors je laisse l’ordinateur se reposer. Branchez-le et je le garde "
     "éveillé\u00a0!"},
    {"keep_awake.length_about", "Éteint à chaque démarrage de Quenlo."},
    {"keep_awake.until_off", "Jusqu’à ce que je l’éteigne"},
    {"keep_awake.one_hour", "1 heure"},
    {"keep_awake.three_hours", "3 heures"},
    {"keep_awake.menu", "Rester éveillé"},
    {"keep_awake.menu_refused", "Rester éveillé\u00a0: refusé"},
    {"keep_awake.menu_lost", "Rester éveillé\u00a0: pas retenu"},
    {"keep_awake.reading_on", "Bien réveillé"},
    {"keep_awake.reading_off", "Peut s’endormir"},
    {"keep_awake.reading_lost", "Pas retenu pour l’instant"},
    {"keep_awake.left", "Encore {time}"},
    {"keep_awake.until_you", "Jusqu’à nouvel ordre"},
    {"keep_awake.glance_on", "actif"},
    {"keep_awake.glance_left", "L’ordinateur reste éveillé encore {time}"},
    {"keep_awake.glance_until", "L’ordinateur reste éveillé jusqu’à ce que vous l’arrêtiez"},
    {"keep_awake.minutes", "{m}\u00a0min"},
    {"keep_awake.hours", "{h}\u00a0h"},
    {"keep_awake.hours_minutes", "{h}\u00a0h {m}"},
    {"keep_awake.more_battery", "Batterie faible"},
    {"keep_awake.more_holds", "Il reste éveillé"},
    {"keep_awake.more_lets_go", "Il laisse l’ordinateur dormir"},
    {"keep_awake.more_now", "Maintenant"},
    {"keep_awake.refused", "Le bureau n’a pas laissé Quenlo garder l’ordinateur éveillé ({why})."},
    {"keep_awake.unreleased",
     "Quenlo n’a pas pu laisser l’ordinateur se rendormir\u00a0: il reste éveillé ({why}). "
     "L’éteindre encore une fois réessaie."},
    {"keep_awake.unreadable",
     "Les réglages de Rester éveillé n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent "
     "({why})."},
    {"keep_awake.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"keep_awake.card_about", "Garde l’ordinateur éveillé, en un clic."},
    {"keep_awake.cup_left", "encore"},
    {"keep_awake.cup_awake", "éveillé"},
    {"keep_awake.cup_no_end", "Sans fin"},
    {"keep_awake.cup_rest", "Au repos"},
    {"keep_awake.cup_refused", "Refusé"},
    {"keep_awake.cup_lost", "Pas retenu"},
    {"keep_awake.cup_refused_why",
     "Ni l’économiseur d’écran ni logind n’ont voulu le retenir sur ce bureau."},
    {"keep_awake.no_display",
     "L’économiseur d’écran ne retient plus l’écran\u00a0: il peut s’éteindre."},
    {"keep_awake.no_system",
     "L’écran reste allumé, mais logind n’a pas voulu empêcher l’ordinateur de se mettre en "
     "veille."},
    {"keep_awake.no_hold",
     "L’économiseur d’écran est parti et logind n’a pas voulu retenir l’ordinateur\u00a0: plus "
     "rien ne le garde éveillé. Il est retenu de nouveau au retour de l’économiseur d’écran."},
    {"keep_awake.short_until", "Sans limite"},
    {"keep_awake.short_one", "1\u00a0h"},
    {"keep_awake.short_three", "3\u00a0h"},
    {"keep_awake.could_not", "N’a pas pu garder l’ordinateur éveillé"},
};

}  // namespace

// English goes first and French second. Both lists have the same type and length, so the compiler
// would accept them swapped and say nothing. A new text needs its pair at the same place in each
// list, and a removed one must leave both. The lists are constexpr, so they are ready before any
// start-up code runs and STRINGS can be built from them at any time. A const object at namespace
// scope is private to its file unless an extern declaration comes before it, so the include of
// strings.hpp at the top has to stay for other files to reach this name.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::keep_awake::strings
