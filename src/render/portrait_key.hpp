#pragma once
// The name a kind's portrait in one of its colour themes is kept under:
// "jelly/matcha". The renderer draws each of these once; the views ask for
// the one their kind wears now.

#include <cstddef>
#include <string>

#include "creature/kind.hpp"

namespace quenlo::render::portraits {

// The kind's key and its theme's key; a theme past the kind's last one
// counts as its first.
[[nodiscard]] inline std::string key_of(const creature::kind::Kind& kind, std::size_t theme) {
    if (theme >= kind.variants.size())
        theme = 0;
    std::string key(kind.key);
    key += '/';
    if (!kind.variants.empty())
        key += kind.variants[theme].key;
    return key;
}

}  // namespace quenlo::render::portraits
