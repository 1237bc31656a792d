/*
 * Holds the agenda's texts as two tables of key and text, one English and one French, joined into
 * the one object the header declares. Keys are plain strings that other code may put together at
 * run time: the helpers in upkeep.cpp join a module id, a dot and a name, so the id "agenda" with
 * "no_app" asks for "agenda.no_app". Renaming a key here therefore still compiles while such a
 * lookup no longer matches. Names in braces, such as {title} or {time}, are slots for values and
 * belong to the contract with the callers just as the keys do.
 */
#include "modules/agenda/strings.hpp"

namespace quenlo::modules::agenda::strings {

namespace {

// Every space in the clock texts is a no-break space, as between a number
// and its unit.
constexpr i18n::Pair en[] = {
    {"agenda.title", "Agenda"},
    {"agenda.on", "Show my next event"},
    {"agenda.on_about",
     "From your calendars (GNOME Calendar, Evolution, online accounts). Nothing leaves this "
     "computer."},
    {"agenda.remind", "Remind me before an event"},
    {"agenda.remind_off", "Off"},
    {"agenda.remind_5", "5\u00a0min"},
    {"agenda.remind_10", "10\u00a0min"},
    {"agenda.remind_about", "Except all-day and declined events."},
    {"agenda.open_privacy", "Open Online Accounts"},
    {"agenda.refused",
     "The calendar service does not let Quenlo see your calendar: check your calendars in "
     "Settings › Online Accounts."},
    {"agenda.no_app",
     "Quenlo cannot see your calendar here: no calendar service (Evolution Data Server) "
     "answers, or calendars are switched off for this run."},
    {"agenda.cannot_see", "Cannot see your calendar"},
    {"agenda.cannot_detail", "See the agenda settings"},
    {"agenda.asking", "Waiting for your answer"},
    {"agenda.asking_detail", "The desktop asks if {name} may see your calendar"},
    {"agenda.looking", "Looking at your day"},
    {"agenda.starts_now", "{title} starts now"},
    {"agenda.starts_in", "{title} in {time}"},
    {"agenda.glance_now", "{title} starts now"},
    {"agenda.glance_in", "{title} in {time}"},
    {"agenda.minutes", "{m}\u00a0min"},
    {"agenda.until", "{title}, until {time}"},
    {"agenda.free_until", "Free until {time}"},
    {"agenda.and_calendar", "{text}, {calendar}"},
    {"agenda.day_done", "Nothing else today"},
    {"agenda.all_day", "All day: {title}"},
    {"agenda.all_day_more", "All day: {title} and {n} more"},
    {"agenda.all_day_one_more", "All day: {title} and 1 more"},
    {"agenda.tomorrow", "Tomorrow at {time}: {title}"},
    {"agenda.tomorrow_free", "Free tomorrow too"},
    {"agenda.untitled", "An event"},
    {"agenda.panel_today", "Today"},
    {"agenda.panel_tomorrow", "Tomorrow"},
    {"agenda.panel_date", "{weekday} {day}"},
    {"agenda.panel_all_day", "{when}: {titles}"},
    {"agenda.panel_line", "{time} · {title}"},
    {"agenda.panel_span", "{title}, {start} to {end}"},
    {"agenda.panel_free", "Nothing yet"},
    {"agenda.panel_more", "{n} more in your calendar"},
    {"agenda.panel_later", "+{n} later"},
    {"agenda.row_all_day", "All day"},
    {"agenda.row_until", "Until {time}"},
    {"agenda.unreadable", "The agenda settings could not be read, so the defaults apply ({why})."},
    {"agenda.unsaved", "A change could not be saved ({why})."},
    {"agenda.card_about", "Your next event and when it starts."},
};

// Has the same keys as the English table, in the same order, so the two can be compared side by
// side; a key added to one needs its twin here. Slots keep their English names even where the
// sentence around them changes, as in "de {start} à {end}". The no-break space before a colon
// keeps the colon from starting a line. A single further all-day event has its own text because
// the noun changes: two events give "et 1 autre", three give "et 2 autres" with {n} as 2.
constexpr i18n::Pair fr[] = {
    {"agenda.title", "Agenda"},
    {"agenda.on", "Montrer mon prochain rendez-vous"},
    {"agenda.on_about",
     "Depuis vos calendriers (Agenda de GNOME, Evolution, comptes en ligne). Rien ne quitte cet "
     "ordinateur."},
    {"agenda.remind", "Me prévenir avant un rendez-vous"},
    {"agenda.remind_off", "Non"},
    {"agenda.remind_5", "5\u00a0min"},
    {"agenda.remind_10", "10\u00a0min"},
    {"agenda.remind_about", "Sauf les rendez-vous sur toute la journée et ceux refusés."},
    {"agenda.open_privacy", "Ouvrir les comptes en ligne"},
    {"agenda.refused",
     "Le service d’agenda ne laisse pas Quenlo voir votre calendrier\u00a0: vérifiez vos "
     "calendriers dans Paramètres › Comptes en ligne."},
    {"agenda.no_app",
     "Quenlo ne peut pas voir votre calendrier ici\u00a0: aucun service d’agenda (Evolution Data "
     "Server) ne répond, ou les calendriers sont désactivés pour cette session."},
    {"agenda.cannot_see", "Ne voit pas votre calendrier"},
    {"agenda.cannot_detail", "Voyez les réglages de l’agenda"},
    {"agenda.asking", "En attente de votre réponse"},
    {"agenda.asking_detail", "Le bureau demande si {name} peut voir votre calendrier"},
    {"agenda.looking", "Regarde votre journée"},
    {"agenda.starts_now", "{title} commence maintenant"},
    {"agenda.starts_in", "{title} dans {time}"},
    {"agenda.glance_now", "{title} commence maintenant"},
    {"agenda.glance_in", "{title} dans {time}"},
    {"agenda.minutes", "{m}\u00a0min"},
    {"agenda.until", "{title}, jusqu’à {time}"},
    {"agenda.free_until", "Libre jusqu’à {time}"},
    {"agenda.and_calendar", "{text}, {calendar}"},
    {"agenda.day_done", "Plus rien aujourd’hui"},
    {"agenda.all_day", "Toute la journée\u00a0: {title}"},
    {"agenda.all_day_more", "Toute la journée\u00a0: {title} et {n} autres"},
    {"agenda.all_day_one_more", "Toute la journée\u00a0: {title} et 1 autre"},
    {"agenda.tomorrow", "Demain à {time}\u00a0: {title}"},
    {"agenda.tomorrow_free", "Libre demain aussi"},
    {"agenda.untitled", "Un rendez-vous"},
    {"agenda.panel_today", "Aujourd’hui"},
    {"agenda.panel_tomorrow", "Demain"},
    {"agenda.panel_date", "{weekday} {day}"},
    {"agenda.panel_all_day", "{when}\u00a0: {titles}"},
    {"agenda.panel_line", "{time} · {title}"},
    {"agenda.panel_span", "{title}, de {start} à {end}"},
    {"agenda.panel_free", "Rien pour l’instant"},
    {"agenda.panel_more", "Encore {n} dans votre calendrier"},
    {"agenda.panel_later", "+{n} plus tard"},
    {"agenda.row_all_day", "Toute la journée"},
    {"agenda.row_until", "Jusqu’à {time}"},
    {"agenda.unreadable",
     "Les réglages de l’agenda n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent ({why})."},
    {"agenda.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"agenda.card_about", "Votre prochain rendez-vous et quand il commence."},
};

}  // namespace

// The English table comes first and the French second. Both are arrays of the same element type,
// so the compiler would not object if they were swapped, and the languages would change places.
// The tables themselves sit in the unnamed namespace and cannot be named from other source files,
// which makes this object the way to reach them. The include of the header above matters too: a
// `const` object at namespace scope is private to its file unless an `extern` declaration has been
// seen first, and without it other files would fail to link.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::agenda::strings
