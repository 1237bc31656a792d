/*
 * Holds the module's texts as two constant tables of key and text, English and French, and joins
 * them into the one object other code refers to. A key added, removed or moved in one table needs
 * the same change in the other, and the placeholders {bpm} and {why} must keep their spelling in
 * both.
 */
#include "modules/music/strings.hpp"

namespace quenlo::modules::music::strings {

namespace {

// The same keys in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"music.title", "Music"},
    {"music.on", "Dance to the music"},
    {"music.listen", "Listen to what the players play"},
    {"music.on_about", "When a media player plays, from what it tells the desktop: no permission."},
    {"music.ask_tempo", "Follow the song’s tempo"},
    {"music.tempo_on",
     "Quenlo dances at the tempo the player gives for each song, where it "
     "gives one."},
    {"music.tempo_off", "Off: the dance keeps {bpm} beats per minute."},
    {"music.unreadable", "The music settings could not be read, so the defaults apply ({why})."},
    {"music.unsaved", "A change could not be saved ({why})."},
};

constexpr i18n::Pair fr[] = {
    {"music.title", "Musique"},
    {"music.on", "Danser sur la musique"},
    {"music.listen", "Écouter ce que jouent les lecteurs"},
    {"music.on_about",
     "Quand un lecteur multimédia joue, d’après ce qu’il dit au bureau\u00a0: aucune "
     "autorisation."},
    {"music.ask_tempo", "Suivre le tempo du morceau"},
    {"music.tempo_on",
     "Quenlo danse au tempo que le lecteur donne pour chaque morceau, quand il "
     "en donne un."},
    {"music.tempo_off", "Désactivé\u00a0: la danse garde {bpm} battements par minute."},
    {"music.unreadable",
     "Les réglages de la musique n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent "
     "({why})."},
    {"music.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
};

}  // namespace

const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::music::strings
