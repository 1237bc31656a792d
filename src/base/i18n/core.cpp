/*
 * Holds the core's wordings in two constant lists, one per language, and offers them as one
 * `Strings` for the `Tr` constructor to enter. The lists are joined by key, so a key added to one
 * belongs in the other too: without its French text it shows in English.
 */
#include "base/i18n/core.hpp"

#include <array>

namespace quenlo::i18n::core {

namespace {

// Place names are part of the contract with callers: "{name}’s pocket" becomes "Olive’s pocket",
// while a misspelt place would be shown with its braces.
constexpr std::array EN{
    Pair{"core.group.quenlo", "{name}"},
    Pair{"core.creature.label", "{name}"},
    Pair{"core.pocket.label", "{name}’s pocket"},
    Pair{"core.talk.you", "You"},
    Pair{"core.talk.thinking", "Thinking…"},
    Pair{"core.menu.settings", "Settings…"},
    Pair{"core.menu.quit", "Quit Quenlo"},
    Pair{"core.settings.on", "On"},
    Pair{"core.settings.off", "Off"},
};

// These are the "vous" wordings. A text that differs with "tu", such as "core.talk.you", has its
// other form in the informal table. "de {name}" is written in full, because `elide` turns it into
// "d’Olive" where needed.
constexpr std::array FR{
    Pair{"core.group.quenlo", "{name}"},
    Pair{"core.creature.label", "{name}"},
    Pair{"core.pocket.label", "La poche de {name}"},
    Pair{"core.talk.you", "Vous"},
    Pair{"core.talk.thinking", "Je réfléchis…"},
    Pair{"core.menu.settings", "Réglages…"},
    Pair{"core.menu.quit", "Quitter Quenlo"},
    Pair{"core.settings.on", "Activé"},
    Pair{"core.settings.off", "Éteint"},
};

}  // namespace

// The spans point at the two arrays above, which last as long as the process, so a `Tr` may keep
// views of their texts.
const Strings STRINGS{EN, FR};

}  // namespace quenlo::i18n::core
