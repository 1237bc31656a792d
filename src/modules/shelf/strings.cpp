/*
 * Supplies the shelf's wording in English and French, as two constant tables that pair a message
 * key with its text. The tables are private to this source file and leave it only through the
 * `strings` override, which wraps both in one `i18n::Strings`. Nothing is formatted here: texts
 * carry named slots in braces, such as `{name}` or `{why}`, for values known only when a text is
 * shown. Both tables hold the same keys in the same order, so a key added, renamed or removed in
 * one needs the same change in the other.
 */
#include "modules/shelf/shelf.hpp"

namespace quenlo::modules::shelf {

namespace {

// Slot names are part of the contract with the code that fills them: translate the words around a
// slot, never the name inside the braces. The singular has its own key because its noun differs:
// with a count of 3, `shelf.things` reads "3 things", while `shelf.one_thing` has no slot at all.
// Sizes go together in two steps: 12 put in `shelf.size_kb` gives "12 kB", and that put in
// `{size}` of `shelf.text_sub` gives "Text · 12 kB". Where a text is split over several literals,
// the compiler joins them with nothing between, so the space at the break must stay inside the
// quotes.
constexpr i18n::Pair en[] = {
    {"shelf.title", "Shelf"},
    {"shelf.card_about", "Files, links and texts dropped on {name}, kept at hand."},
    {"shelf.on", "Keep what is dropped on {name}"},
    {"shelf.on_about",
     "Drop files, folders or pictures on {name}: it holds them, then puts them on its shelf. "
     "Copies "
     "are kept; the originals stay where they were."},
    {"shelf.texts", "Links and text too"},
    {"shelf.texts_about", "Also keep web links and bits of text dropped on {name}."},
    {"shelf.folder", "Folder"},
    {"shelf.empty", "Empty"},
    {"shelf.one_thing", "1 thing"},
    {"shelf.things", "{count} things"},
    {"shelf.empty_hint",
     "Drop files, links or text on {name}: they wait here until you need them."},
    {"shelf.empty_files", "Drop files on {name}: they wait here until you need them."},
    {"shelf.help", "Press to have {name} hold it, then drag it out of its hands."},
    {"shelf.copying", "Copying…"},
    {"shelf.text_sub", "Text · {size}"},
    {"shelf.folder_sub", "Folder · {size}"},
    {"shelf.size_b", "{n} B"},
    {"shelf.size_kb", "{n} kB"},
    {"shelf.size_mb", "{n} MB"},
    {"shelf.size_gb", "{n} GB"},
    {"shelf.reveal", "Show in the file manager"},
    {"shelf.copy", "Copy"},
    {"shelf.copy_link", "Copy the address"},
    {"shelf.trash", "Move to the Trash"},
    {"shelf.forget", "Take off the shelf"},
    {"shelf.hold_all", "Hold everything"},
    {"shelf.reveal_all", "Show the files"},
    {"shelf.clear", "Clear the shelf"},
    {"shelf.menu_hold_last", "Hold the last thing"},
    {"shelf.menu_show", "Show the shelf’s files"},
    {"shelf.missed", "{what} was gone before I could keep it."},
    {"shelf.missed_room", "There is no room left on the disk for {what}, so I could not keep it."},
    {"shelf.missed_unreadable", "{what} could not be read, so I could not keep it."},
    {"shelf.missed_special", "{what} is a pipe or a device, not a file I can keep."},
    {"shelf.missed_other", "I could not put {what} on the shelf."},
    {"shelf.full", "The shelf is full: take something off it first."},
    {"shelf.untrashed", "{what} could not be moved to the Trash."},
    {"shelf.uncopied", "That could not be copied."},
    {"shelf.no_folder", "Without a home folder there is nowhere to keep things."},
    {"shelf.list_unreadable",
     "The list of the shelf could not be read; what is in its folder is on the shelf again."},
    {"shelf.unsaved_list", "The list of the shelf could not be saved ({why})."},
    {"shelf.unreadable", "The shelf settings could not be read, so the defaults apply ({why})."},
    {"shelf.unsaved", "The shelf settings could not be saved ({why})."},
};

constexpr i18n::Pair fr[] = {
    {"shelf.title", "Étagère"},
    {"shelf.card_about", "Les fichiers, liens et textes déposés sur {name}, gardés sous la main."},
    {"shelf.on", "Garder ce qui est déposé sur {name}"},
    {"shelf.on_about",
     "Des fichiers, dossiers ou images déposés sur {name}\u00a0: {name} les tient, puis les range "
     "sur son étagère. Des copies sont gardées\u00a0; les originaux restent où ils étaient."},
    {"shelf.texts", "Les liens et le texte aussi"},
    {"shelf.texts_about", "Garder aussi les liens web et les bouts de texte déposés sur {name}."},
    {"shelf.folder", "Dossier"},
    {"shelf.empty", "Vide"},
    {"shelf.one_thing", "1 chose"},
    {"shelf.things", "{count} choses"},
    {"shelf.empty_hint", "Les fichiers, liens et textes déposés sur {name} attendent ici."},
    {"shelf.empty_files", "Les fichiers déposés sur {name} attendent ici."},
    {"shelf.help", "Appuyer pour que {name} le tienne, puis le tirer de ses mains."},
    {"shelf.copying", "Copie…"},
    {"shelf.text_sub", "Texte · {size}"},
    {"shelf.folder_sub", "Dossier · {size}"},
    {"shelf.size_b", "{n}\u00a0o"},
    {"shelf.size_kb", "{n}\u00a0ko"},
    {"shelf.size_mb", "{n}\u00a0Mo"},
    {"shelf.size_gb", "{n}\u00a0Go"},
    {"shelf.reveal", "Afficher dans le gestionnaire de fichiers"},
    {"shelf.copy", "Copier"},
    {"shelf.copy_link", "Copier l’adresse"},
    {"shelf.trash", "Mettre à la corbeille"},
    {"shelf.forget", "Retirer de l’étagère"},
    {"shelf.hold_all", "Tout tenir"},
    {"shelf.reveal_all", "Afficher les fichiers"},
    {"shelf.clear", "Vider l’étagère"},
    {"shelf.menu_hold_last", "Tenir la dernière chose"},
    {"shelf.menu_show", "Afficher les fichiers de l’étagère"},
    {"shelf.missed", "{what} avait disparu avant que je le garde."},
    {"shelf.missed_room",
     "Il n’y a plus de place sur le disque pour {what}\u00a0: je n’ai pas pu le garder."},
    {"shelf.missed_unreadable", "{what} n’a pas pu être lu\u00a0: je n’ai pas pu le garder."},
    {"shelf.missed_special",
     "{what} est un tube ou un périphérique, pas un fichier que je peux garder."},
    {"shelf.missed_other", "Je n’ai pas pu mettre {what} sur l’étagère."},
    {"shelf.full", "L’étagère est pleine\u00a0: il faut d’abord en retirer quelque chose."},
    {"shelf.untrashed", "{what} n’a pas pu aller à la corbeille."},
    {"shelf.uncopied", "Ça n’a pas pu être copié."},
    {"shelf.no_folder", "Sans dossier personnel, rien ne peut être gardé."},
    {"shelf.list_unreadable",
     "La liste de l’étagère n’a pas pu être lue\u00a0; ce qui est dans son dossier y revient."},
    {"shelf.unsaved_list", "La liste de l’étagère n’a pas pu être enregistrée ({why})."},
    {"shelf.unreadable",
     "Les réglages de l’étagère n’ont pas pu être lus\u00a0; les valeurs par défaut s’appliquent "
     "({why})."},
    {"shelf.unsaved", "Les réglages de l’étagère n’ont pas pu être enregistrés ({why})."},
};

}  // namespace

// Builds a new `Strings` at each call and reads no member, so the answer does not depend on
// settings or on whether the module has started.
i18n::Strings Shelf::strings() const {
    // English goes first, then French. The two arrays have the same type, so the compiler would
    // not notice them swapped. Both have static storage and outlive whatever is built from them
    // here.
    return i18n::Strings{en, fr};
}

}  // namespace quenlo::modules::shelf
