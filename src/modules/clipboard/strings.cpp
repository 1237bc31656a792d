/*
 * Holds the module's wording in two parallel tables, English and French, and joins them into
 * STRINGS. Code asks for a text by its key through tr.with or tr.get, and the names in braces are
 * filled by the call: clipboard.kept with n = 5 and max = 20 reads "5 of 20 kept". A key or a
 * brace name changed in one table has to change in the other and in the calls that use it. The
 * figure 20 in clipboard.on_about is plain text, so it does not follow KEPT.
 */
#include "modules/clipboard/strings.hpp"

namespace quenlo::modules::clipboard::strings {

namespace {

// The 32 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"clipboard.title", "Clipboard history"},
    {"clipboard.card", "Clipboard"},
    {"clipboard.on", "Keep what I copy"},
    {"clipboard.on_about", "The last 20 texts copied, never passwords, on this computer only."},
    {"clipboard.keep", "Keep the history after Quenlo quits"},
    {"clipboard.keep_about",
     "Off, it is forgotten when Quenlo quits. On, it stays on this computer."},
    {"clipboard.clear", "Clear the history"},
    {"clipboard.menu_clear", "Clear clipboard history"},
    {"clipboard.open_privacy", "Open the settings"},
    {"clipboard.refused",
     "Quenlo cannot read what you copy on this desktop: it needs an X11 session (or XWayland)."},
    {"clipboard.cannot_read", "Cannot read what you copy"},
    {"clipboard.cannot_detail", "It needs an X11 session"},
    {"clipboard.nothing", "Nothing copied yet"},
    {"clipboard.nothing_detail", "Copy some text and it shows here"},
    {"clipboard.more", "{n} more"},
    {"clipboard.more_one", "1 more"},
    {"clipboard.again", "Copy again"},
    {"clipboard.copy", "Copy"},
    {"clipboard.last", "Last copy"},
    {"clipboard.kept", "{n} of {max} kept"},
    {"clipboard.now", "just now"},
    {"clipboard.cut_row", "Cut from {n} chars: {line}"},
    {"clipboard.cut_said", "Kept cut from {n} characters: {line}"},
    {"clipboard.when_cut", "{when} · kept cut from {n} characters"},
    {"clipboard.minutes", "{n} min ago"},
    {"clipboard.hours", "{n} h ago"},
    {"clipboard.yesterday", "yesterday"},
    {"clipboard.days", "{n} days ago"},
    {"clipboard.show_card", "Show copied text on the card"},
    {"clipboard.show_card_about", "Off, the card shows dots. Always dots during a call."},
    {"clipboard.hidden_call",
     "Kept from view during a call, a game or a full-screen film. Copy still works."},
    {"clipboard.unreadable",
     "The clipboard settings could not be read, so the defaults apply ({why})."},
    {"clipboard.unsaved", "A change could not be saved ({why})."},
    {"clipboard.card_about", "What you copied last, to copy it again."},
    {"clipboard.uncopied", "That text could not be copied again."},
};

constexpr i18n::Pair fr[] = {
    {"clipboard.title", "Historique du presse-papiers"},
    {"clipboard.card", "Presse-papiers"},
    {"clipboard.on", "Garder ce que je copie"},
    {"clipboard.on_about",
     "Les 20 derniers textes copiés, jamais les mots de passe, sur cet ordinateur seulement."},
    {"clipboard.keep", "Garder l’historique quand Quenlo quitte"},
    {"clipboard.keep_about",
     "Désactivé, il est oublié quand Quenlo quitte. Activé, il reste sur cet ordinateur."},
    {"clipboard.clear", "Effacer l’historique"},
    {"clipboard.menu_clear", "Effacer l’historique du presse-papiers"},
    {"clipboard.open_privacy", "Ouvrir les réglages"},
    {"clipboard.refused",
     "Quenlo ne peut pas lire ce que vous copiez sur ce bureau\u00a0: il lui faut une session "
     "X11 (ou XWayland)."},
    {"clipboard.cannot_read", "Ne peut pas lire ce que vous copiez"},
    {"clipboard.cannot_detail", "Il faut une session X11"},
    {"clipboard.nothing", "Rien de copié pour l’instant"},
    {"clipboard.nothing_detail", "Copiez un texte et il s’affiche ici"},
    {"clipboard.more", "{n} autres"},
    {"clipboard.more_one", "1 autre"},
    {"clipboard.again", "Recopier"},
    {"clipboard.copy", "Copier"},
    {"clipboard.last", "Dernière copie"},
    {"clipboard.kept", "{n} sur {max} gardées"},
    {"clipboard.now", "à l’instant"},
    {"clipboard.cut_row", "Coupée, sur {n}\u00a0car.\u00a0: {line}"},
    {"clipboard.cut_said", "Gardée coupée, sur {n}\u00a0caractères\u00a0: {line}"},
    {"clipboard.when_cut", "{when} · coupée, sur {n}\u00a0caractères"},
    {"clipboard.minutes", "il y a {n}\u00a0min"},
    {"clipboard.hours", "il y a {n}\u00a0h"},
    {"clipboard.yesterday", "hier"},
    {"clipboard.days", "il y a {n}\u00a0j"},
    {"clipboard.show_card", "Afficher le texte copié sur la carte"},
    {"clipboard.show_card_about",
     "Éteint, la carte montre des points. Toujours des points pendant un appel."},
    {"clipboard.hidden_call",
     "Masqués pendant un appel, un jeu ou un film en plein écran. Copier marche toujours."},
    {"clipboard.unreadable",
     "Les réglages du presse-papiers n’ont pas pu être lus\u00a0: ceux par défaut "
     "s’appliquent ({why})."},
    {"clipboard.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"clipboard.card_about", "Ce que vous avez copié en dernier, à recopier."},
    {"clipboard.uncopied", "Ce texte n’a pas pu être recopié."},
};

}  // namespace

// The order of the two arguments decides which table serves which language. A const at namespace
// scope is local to its source file by default; the extern declaration in strings.hpp, included
// above, is what lets other files link to this one.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::clipboard::strings
