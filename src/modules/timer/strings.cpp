/*
 * Keeps the timer's texts as two constant lists of key and text, one per language, joined into
 * `STRINGS`, which `Timer::strings` gives out. The timer's code asks for a text by its key and
 * fills the names in braces, so a key or brace name changed here must change there too. `{time}`
 * receives a length already written through "timer.minutes", such as "25 min", so a sentence
 * around it adds no unit of its own.
 */
#include "modules/timer/strings.hpp"

namespace quenlo::modules::timer::strings {

namespace {

// The 35 keys, in the same order in both lists. A number and "minutes" or
// "min" are joined by a no-break space, as is French punctuation.
constexpr i18n::Pair en[] = {
    {"timer.title", "Timer"},
    {"timer.on", "Offer a focus timer"},
    {"timer.say_idle", "Ready for {time} of focus."},
    {"timer.say_running", "Running, about {time} left."},
    {"timer.say_last_minute", "Running, less than a minute left."},
    {"timer.say_done", "All done, well played. Time for a break."},
    {"timer.glance_running", "Focus timer: about {time} left"},
    {"timer.glance_last_minute", "Focus timer: less than a minute left"},
    {"timer.remark_done", "That's a wrap! Time for a stretch?"},
    {"timer.start", "Start"},
    {"timer.stop", "Stop"},
    {"timer.again", "Start again"},
    {"timer.less", "{m}\u00a0minutes less"},
    {"timer.more", "{m}\u00a0minutes more"},
    {"timer.length", "Usual length"},
    {"timer.length_about", "The starting length. A timer stops when Quenlo quits."},
    {"timer.calm", "Quiet during a focus timer"},
    {"timer.calm_about", "Fewer reactions, so nothing pulls you away."},
    {"timer.minutes", "{m}\u00a0min"},
    {"timer.ready", "Ready when you are"},
    {"timer.running", "Focus time left"},
    {"timer.reading_done", "All done!"},
    {"timer.done", "{time} of focus, time for a break"},
    {"timer.more_ended", "Ended at {at}"},
    {"timer.more_next", "Next run"},
    {"timer.more_none", "No run over yet today"},
    {"timer.more_one_run", "1 run, {time} of focus"},
    {"timer.more_run", "{time} of focus"},
    {"timer.more_runs", "{n} runs, {time} of focus"},
    {"timer.more_today", "Today"},
    {"timer.menu_start", "Start a focus timer"},
    {"timer.menu_stop", "Stop the timer"},
    {"timer.unreadable", "The timer settings could not be read, so the defaults apply ({why})."},
    {"timer.unsaved", "A change could not be saved ({why})."},
    {"timer.card_about", "A timer to start and stop from the pocket."},
};

// The brace names stay untranslated, since the callers fill them by the same name in either
// language. "Finie" agrees with "séance", the word used here for a run, so a change of that noun
// touches both. The text of "timer.unreadable" is two literals joined into one, and the space
// closing the first keeps its last word apart from the bracket.
constexpr i18n::Pair fr[] = {
    {"timer.title", "Minuteur"},
    {"timer.on", "Proposer un minuteur de concentration"},
    {"timer.say_idle", "Prêt pour {time} de concentration."},
    {"timer.say_running", "En cours, encore {time} environ."},
    {"timer.say_last_minute", "En cours, moins d’une minute restante."},
    {"timer.say_done", "C’est fini, bien joué. Place à la pause."},
    {"timer.glance_running", "Minuteur\u00a0: encore {time} environ"},
    {"timer.glance_last_minute", "Minuteur\u00a0: moins d’une minute"},
    {"timer.remark_done", "Et voilà, c’est fini\u00a0! On s’étire un peu\u00a0?"},
    {"timer.start", "Lancer"},
    {"timer.stop", "Arrêter"},
    {"timer.again", "Relancer"},
    {"timer.less", "{m}\u00a0minutes de moins"},
    {"timer.more", "{m}\u00a0minutes de plus"},
    {"timer.length", "Durée habituelle"},
    {"timer.length_about", "La durée de départ. Un minuteur s’arrête quand Quenlo quitte."},
    {"timer.calm", "Calme pendant un minuteur"},
    {"timer.calm_about", "Moins de réactions, pour que rien ne vous distraie."},
    {"timer.minutes", "{m}\u00a0min"},
    {"timer.ready", "Prêt quand vous l’êtes"},
    {"timer.running", "Concentration en cours"},
    {"timer.reading_done", "C’est fini\u00a0!"},
    {"timer.done", "{time} de concentration, place à la pause"},
    {"timer.more_ended", "Finie à {at}"},
    {"timer.more_next", "Prochaine séance"},
    {"timer.more_none", "Aucune séance finie aujourd’hui"},
    {"timer.more_one_run", "1 séance, {time} de concentration"},
    {"timer.more_run", "{time} de concentration"},
    {"timer.more_runs", "{n} séances, {time} de concentration"},
    {"timer.more_today", "Aujourd’hui"},
    {"timer.menu_start", "Lancer un minuteur"},
    {"timer.menu_stop", "Arrêter le minuteur"},
    {"timer.unreadable",
     "Les réglages du minuteur n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent "
     "({why})."},
    {"timer.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"timer.card_about", "Un minuteur à lancer et arrêter depuis la poche."},
};

// Stops the build when an entry is added to one list alone. It compares counts only: a misspelt
// key or two swapped entries pass, so the order has to be kept by hand. A new text needs a line in
// each list and both numbers here raised.
static_assert(std::size(en) == 35 && std::size(fr) == 35);

}  // namespace

// English comes first, then French. The `extern` declaration in the header gives this constant
// external linkage; a namespace-level `const` is otherwise private to its own source file.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::timer::strings
