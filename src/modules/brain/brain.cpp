#include "modules/brain/brain.hpp"

#include <vector>

#include "modules/brain/trouble.hpp"

namespace quenlo::modules::brain {

namespace {

constexpr i18n::Pair title_en[] = {{"brain.title", "Brain"}};
constexpr i18n::Pair title_fr[] = {{"brain.title", "Cerveau"}};

// The module's table: its name and the sentences that tell an engine's failure.
std::vector<i18n::Pair> joined(std::span<const i18n::Pair> title,
                               std::span<const i18n::Pair> trouble) {
    std::vector<i18n::Pair> pairs(title.begin(), title.end());
    pairs.insert(pairs.end(), trouble.begin(), trouble.end());
    return pairs;
}

i18n::Strings table() {
    static const std::vector<i18n::Pair> en = joined(title_en, trouble::texts_en());
    static const std::vector<i18n::Pair> fr = joined(title_fr, trouble::texts_fr());
    return i18n::Strings{en, fr};
}

}  // namespace

Brain::Brain() : StandIn("brain", "brain.title", table()) {}

}  // namespace quenlo::modules::brain
