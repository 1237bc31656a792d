/*
 * Holds the note module's wording in English and French and hands both tables to the module
 * through Note::strings. The code in note.cpp looks texts up by key and fills {why}, {count} and
 * {limit} by name.
 */
#include "modules/note/note.hpp"

namespace quenlo::modules::note {

namespace {

constexpr i18n::Pair en[] = {
    {"note.title", "Note"},
    {"note.card_about", "A sticky note: a few words to keep in sight."},
    {"note.empty", "Nothing written yet"},
    {"note.count", "{count} / {limit}"},
    {"note.sheet_title", "Note"},
    {"note.hint", "Write something to keep in mind…"},
    {"note.clear", "Clear"},
    {"note.on", "Sticky note"},
    {"note.on_about", "A note in the pocket for a few words you want to keep in sight."},
    {"note.unreadable", "The note could not be read, so it starts empty ({why})."},
    {"note.unsaved", "The note could not be saved ({why})."},
    {"note.cut", "Pasted text cut to fit: {limit} characters at most."},
};

constexpr i18n::Pair fr[] = {
    {"note.title", "Note"},
    {"note.card_about", "Une note collée\u00a0: quelques mots à garder sous les yeux."},
    {"note.empty", "Rien d’écrit pour l’instant"},
    {"note.count", "{count} / {limit}"},
    {"note.sheet_title", "Note"},
    {"note.hint", "Quelques mots à garder en tête…"},
    {"note.clear", "Effacer"},
    {"note.on", "Note collée"},
    {"note.on_about", "Une note dans la poche pour quelques mots à garder sous les yeux."},
    {"note.unreadable", "La note n’a pas pu être lue\u00a0; elle repart vide ({why})."},
    {"note.unsaved", "La note n’a pas pu être enregistrée ({why})."},
    {"note.cut", "Texte collé coupé pour tenir\u00a0: {limit}\u00a0caractères au plus."},
};

}  // namespace

// The order is English, then French; nothing in the types would catch a swap.
i18n::Strings Note::strings() const {
    return i18n::Strings{en, fr};
}

}  // namespace quenlo::modules::note
