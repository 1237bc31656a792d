#include "base/i18n/informal.hpp"

#include <array>

namespace quenlo::i18n::informal {

namespace {

constexpr std::array TU{
    Pair{"core.talk.you", "Toi"},
    Pair{"core.alert.hint", "Appuie pour dire que c\u2019est vu."},
    Pair{"core.pocket.edit.choice", "Laisse {name} choisir"},
};

}  // namespace

std::span<const Pair> pairs() {
    return TU;
}

}  // namespace quenlo::i18n::informal
