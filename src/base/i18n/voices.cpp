/*
 * Keeps the voiced lines as constant tables, one for each kind it lists, and hands them out as a
 * span; the tables have static storage, so the views stay valid for the whole run.
 */
#include "base/i18n/voices.hpp"

#include <array>

namespace quenlo::i18n::voices {

namespace {

constexpr std::array JELLY{
    Line{"core.talk.thinking", {"Thinking…", "Je réfléchis…", "Je réfléchis…"}},
    Line{"core.pocket.empty",
         {"My pocket’s empty for now.", "Ma poche est vide pour l’instant.",
          "Ma poche est vide pour l’instant."}},
};

constexpr std::array VUVEV{
    Line{"core.talk.thinking",
         {"Looking, looking…", "Je cherche, je cherche…", "Je cherche, je cherche…"}},
};

constexpr std::array VOICES{
    Voice{"jelly", JELLY},
    Voice{"vuvev", VUVEV},
};

}  // namespace

std::span<const Voice> all() {
    return VOICES;
}

}  // namespace quenlo::i18n::voices
