/*
 * Holds the network module's wording in English and French, as two tables of key and text pairs
 * joined in STRINGS. Callers ask for a text by its key and fill the slots in braces by name, so
 * {down} and {up} must be spelled as the call passes them. The kb, mb and gb texts take a figure
 * in {n}, while the unit_ texts are the unit alone, for places that show figure and unit apart. A
 * new text needs a row under the same key in both tables.
 */
#include "modules/network/strings.hpp"

namespace quenlo::modules::network::strings {

namespace {

// The 29 keys, in the same order in both lists. "network.rates" has two
// spaces between its parts.
constexpr i18n::Pair en[] = {
    {"network.title", "Network"},
    {"network.on", "Keep an eye on the connection"},
    {"network.on_about", "{name} connects nowhere to find out."},
    {"network.react", "React when the connection drops"},
    {"network.react_about", "When the network drops, and when it comes back."},
    {"network.online", "Online"},
    {"network.offline", "Offline"},
    {"network.portal", "Sign-in needed"},
    {"network.limited", "No internet"},
    {"network.watching", "Watching for it to come back"},
    {"network.glance_figure", "offline"},
    {"network.glance_offline", "Offline for now. I'm watching for it to come back."},
    {"network.remark_back", "And we're back online!"},
    {"network.quiet", "All quiet"},
    {"network.rates", "↓ {down}  ↑ {up}"},
    {"network.kb", "{n}\u00a0KB/s"},
    {"network.mb", "{n}\u00a0MB/s"},
    {"network.gb", "{n}\u00a0GB/s"},
    {"network.unit_kb", "KB/s"},
    {"network.unit_mb", "MB/s"},
    {"network.unit_gb", "GB/s"},
    {"network.last_minute", "The last minute"},
    {"network.spoken", "Down {down}, up {up}"},
    {"network.more_down", "Down"},
    {"network.more_lately", "Lately"},
    {"network.more_minutes", "{m}\u00a0min"},
    {"network.more_offline", "Offline for"},
    {"network.more_up", "Up"},
    {"network.unreadable",
     "The network settings could not be read, so the defaults apply ({why})."},
    {"network.unsaved", "A change could not be saved ({why})."},
    {"network.card_about", "Whether you are online, and how fast."},
};

constexpr i18n::Pair fr[] = {
    {"network.title", "Réseau"},
    {"network.on", "Garder un œil sur la connexion"},
    {"network.on_about", "{name} ne se connecte nulle part pour le savoir."},
    {"network.react", "Réagir quand la connexion tombe"},
    {"network.react_about", "Quand le réseau tombe, et quand il revient."},
    {"network.online", "En ligne"},
    {"network.offline", "Hors ligne"},
    {"network.portal", "Connexion à valider"},
    {"network.limited", "Pas d’internet"},
    {"network.watching", "On guette son retour"},
    {"network.glance_figure", "coupé"},
    {"network.glance_offline", "Hors ligne pour l’instant. Je guette son retour."},
    {"network.remark_back", "Et hop, de retour en ligne\u00a0!"},
    {"network.quiet", "Tout est calme"},
    {"network.rates", "↓ {down}  ↑ {up}"},
    {"network.kb", "{n}\u00a0Ko/s"},
    {"network.mb", "{n}\u00a0Mo/s"},
    {"network.gb", "{n}\u00a0Go/s"},
    {"network.unit_kb", "Ko/s"},
    {"network.unit_mb", "Mo/s"},
    {"network.unit_gb", "Go/s"},
    {"network.last_minute", "La dernière minute"},
    {"network.spoken", "Reçoit {down}, envoie {up}"},
    {"network.more_down", "Reçoit"},
    {"network.more_lately", "Ces dernières minutes"},
    {"network.more_minutes", "{m}\u00a0min"},
    {"network.more_offline", "Hors ligne depuis"},
    {"network.more_up", "Envoie"},
    {"network.unreadable",
     "Les réglages du réseau n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent ({why})."},
    {"network.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"network.card_about", "Si vous êtes en ligne, et à quel débit."},
};

}  // namespace

// English comes first and French second, matched by position. Both arrays have the same element
// type and length, so swapping them would still compile and show each reader the other language.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::network::strings
