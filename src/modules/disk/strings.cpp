/*
 * Holds the disk module's texts in English and French as two lists of key and text, joined in
 * STRINGS, which Disk::strings() hands out. The code looks texts up by key, and words in braces
 * are placeholders filled in by name, so a key or placeholder renamed here has to be renamed at
 * its callers too.
 */
#include "modules/disk/strings.hpp"

namespace quenlo::modules::disk::strings {

namespace {

// The 22 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"disk.title", "Disk space"},
    {"disk.on", "Keep an eye on the free space"},
    {"disk.on_about", "Nothing leaves your computer."},
    {"disk.warn", "Warn me below"},
    {"disk.warn_about", "Below this, {name} gives you a sign, once."},
    {"disk.plenty", "Plenty of room"},
    {"disk.filling", "Getting full"},
    {"disk.almost_full", "Almost full"},
    {"disk.free", "{free} free of {total}"},
    {"disk.glance_full", "Your disk is nearly full: {free} left. A little tidy-up?"},
    {"disk.percent", "{n}%"},
    {"disk.mb", "{n}\u00a0MB"},
    {"disk.gb", "{n}\u00a0GB"},
    {"disk.tb", "{n}\u00a0TB"},
    {"disk.unreadable",
     "The disk space settings could not be read, so the defaults apply ({why})."},
    {"disk.unsaved", "A change could not be saved ({why})."},
    {"disk.card_about", "The space left on your disk."},
    {"disk.more_free", "Free"},
    {"disk.more_size", "Size"},
    {"disk.more_used", "Used"},
    {"disk.sheet_marks", "{filling} · {full}"},
    {"disk.sheet_used", "Used {used}"},
};

constexpr i18n::Pair fr[] = {
    {"disk.title", "Espace disque"},
    {"disk.on", "Garder un œil sur l’espace libre"},
    {"disk.on_about", "Rien ne quitte votre ordinateur."},
    {"disk.warn", "Me prévenir en dessous de"},
    {"disk.warn_about", "Sous ce seuil, {name} vous fait signe une fois."},
    {"disk.plenty", "Largement de la place"},
    {"disk.filling", "Se remplit"},
    {"disk.almost_full", "Presque plein"},
    {"disk.free", "{free} libres sur {total}"},
    {"disk.glance_full",
     "Votre disque est presque plein\u00a0: il reste {free}. Un petit rangement\u00a0?"},
    {"disk.percent", "{n}\u00a0%"},
    {"disk.mb", "{n}\u00a0Mo"},
    {"disk.gb", "{n}\u00a0Go"},
    {"disk.tb", "{n}\u00a0To"},
    {"disk.unreadable",
     "Les réglages de l’espace disque n’ont pas pu être lus\u00a0: ceux par défaut "
     "s’appliquent ({why})."},
    {"disk.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
    {"disk.card_about", "La place qui reste sur votre disque."},
    {"disk.more_free", "Libre"},
    {"disk.more_size", "Taille"},
    {"disk.more_used", "Occupé"},
    {"disk.sheet_marks", "{filling} · {full}"},
    {"disk.sheet_used", "Utilisé {used}"},
};

}  // namespace

// English comes first and French second; swapped lists would still compile, as both have the same
// type.
const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::disk::strings
