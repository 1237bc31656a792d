/*
 * Pairs each key with its wording in English and in French, then gathers both tables into STRINGS.
 * The views ask for a text by key, and names in braces are filled from the values passed along
 * with it: reminders.due_at with a title and a time becomes something like "Buy milk, due 9:00".
 * Keys and brace names are plain strings, so a rename has to be made in both tables and in the
 * code that asks. The two tables hold the same keys in the same order, which makes them easy to
 * compare side by side.
 */
#include "modules/reminders/strings.hpp"

namespace quenlo::modules::reminders::strings {

namespace {

// Every space in the clock texts is a no-break space.
constexpr i18n::Pair en[] = {
    {"reminders.title", "Reminders"},
    {"reminders.on", "Show what is due"},
    {"reminders.on_about",
     "From your task lists in Evolution or your online accounts. Nothing leaves this computer."},
    {"reminders.nudge", "Nudge me when one is due"},
    {"reminders.nudge_about", "{name} gives you a little nudge when a reminder’s time comes."},
    {"reminders.open_privacy", "Open Online Accounts"},
    {"reminders.refused",
     "The calendar service does not let Quenlo see your reminders: check your task lists in "
     "Settings › Online Accounts."},
    {"reminders.no_app",
     "Quenlo cannot see your reminders here: no calendar service (Evolution Data Server) "
     "answers, or calendars are switched off for this run."},
    {"reminders.not_done", "That reminder could not be marked done ({why})."},
    {"reminders.not_done_note", "Not marked done"},
    {"reminders.why_gone", "it is no longer there"},
    {"reminders.why_not_task", "it is not a reminder"},
    {"reminders.why_no_service", "the calendar service does not answer"},
    {"reminders.why_no_answer", "its list did not answer in time"},
    {"reminders.why_unopened", "its list could not be opened"},
    {"reminders.why_refused", "its list refused the change"},
    {"reminders.cannot_see", "Cannot see your reminders"},
    {"reminders.cannot_detail", "See the reminders settings"},
    {"reminders.asking", "Waiting for your answer"},
    {"reminders.asking_detail", "The desktop asks if {name} may see your reminders"},
    {"reminders.looking", "Looking at your lists"},
    {"reminders.nothing_due", "Nothing due today"},
    {"reminders.more_today", "{n} more today"},
    {"reminders.later", "{n} for later"},
    {"reminders.due_at", "{title}, due {time}"},
    {"reminders.was_due", "{title}, was due {time}"},
    {"reminders.today", "{title}, today"},
    {"reminders.since_yesterday", "{title}, since yesterday"},
    {"reminders.still_to_do", "{title}, still to do"},
    {"reminders.untitled", "A reminder"},
    {"reminders.done", "Done"},
    {"reminders.row_due_at", "Due {time}"},
    {"reminders.row_was_due", "Was due {time}"},
    {"reminders.row_today", "Today"},
    {"reminders.row_yesterday", "Since yesterday"},
    {"reminders.row_late", "Still to do"},
    {"reminders.check_yesterday", "yesterday"},
    {"reminders.check_late", "late"},
    {"reminders.panel_later", "{n} more for later, in your task lists"},
    {"reminders.unreadable",
     "The reminders settings could not be read, so the defaults apply ({why})."},
    {"reminders.unsaved", "A change could not be saved ({why})."},
    {"reminders.card_about", "The next thing to do, to tick off."},
};

constexpr i18n::Pair fr[] = {
    {"reminders.title", "Rappels"},
    {"reminders.on", "Montrer ce qui est à faire"},
    {"reminders.on_about",
     "Depuis vos listes de tâches d’Evolution ou de vos comptes en ligne. Rien ne quitte cet "
     "ordinateur."},
    {"reminders.nudge", "Me faire signe quand l’un arrive"},
    {"reminders.nudge_about", "{name} vous fait un petit signe quand l’heure d’un rappel arrive."},
    {"reminders.open_privacy", "Ouvrir les comptes en ligne"},
    {"reminders.refused",
     "Le service d’agenda ne laisse pas Quenlo voir vos rappels\u00a0: vérifiez vos listes de "
     "tâches dans Paramètres › Comptes en ligne."},
    {"reminders.no_app",
     "Quenlo ne peut pas voir vos rappels ici\u00a0: aucun service d’agenda (Evolution Data "
     "Server) ne répond, ou les calendriers sont désactivés pour cette session."},
    {"reminders.not_done", "Ce rappel n’a pas pu être marqué comme fait ({why})."},
    {"reminders.not_done_note", "Pas marqué comme fait"},
    {"reminders.why_gone", "il n’existe plus"},
    {"reminders.why_not_task", "ce n’est pas un rappel"},
    {"reminders.why_no_service", "le service d’agenda ne répond pas"},
    {"reminders.why_no_answer", "sa liste n’a pas répondu à temps"},
    {"reminders.why_unopened", "sa liste n’a pas pu être ouverte"},
    {"reminders.why_refused", "sa liste a refusé le changement"},
    {"reminders.cannot_see", "Ne voit pas vos rappels"},
    {"reminders.cannot_detail", "Voyez les réglages des rappels"},
    {"reminders.asking", "En attente de votre réponse"},
    {"reminders.asking_detail", "Le bureau demande si {name} peut voir vos rappels"},
    {"reminders.looking", "Regarde vos listes"},
    {"reminders.nothing_due", "Rien de prévu aujourd’hui"},
    {"reminders.more_today", "Encore {n} aujourd’hui"},
    {"reminders.later", "{n} pour plus tard"},
    {"reminders.due_at", "{title}, à {time}"},
    {"reminders.was_due", "{title}, prévu à {time}"},
    {"reminders.today", "{title}, aujourd’hui"},
    {"reminders.since_yesterday", "{title}, depuis hier"},
    {"reminders.still_to_do", "{title}, encore à faire"},
    {"reminders.untitled", "Un rappel"},
    {"reminders.done", "Fait"},
    {"reminders.row_due_at", "À {time}"},
    {"reminders.row_was_due", "Prévu à {time}"},
    {"reminders.row_today", "Aujourd’hui"},
    {"reminders.row_yesterday", "Depuis hier"},
    {"reminders.row_late", "Encore à faire"},
    {"reminders.check_yesterday", "hier"},
    {"reminders.check_late", "en retard"},
    {"reminders.panel_later", "Encore {n} pour plus tard, dans vos listes de tâches"},
    {"reminders.unreadable",
     "Les réglages des rappels n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent ({why})."},
    {"reminders.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"reminders.card_about", "La prochaine chose à faire, à cocher."},
};

}  // namespace

// English comes first and French second, the same order as in the other modules' tables. The
// tables are private to this file, so this object is the way to them from elsewhere. A const at
// namespace scope would be private as well; it is the extern declaration in the included header
// that lets other files link to it, so that include must stay. The tables live for the whole run,
// whatever the object keeps of them.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::reminders::strings
