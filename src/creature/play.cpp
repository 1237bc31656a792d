#include "creature/play.hpp"

#include "creature/kind.hpp"

namespace quenlo::creature::play {

const Plays NONE{};

const PlayBook* Plays::book(scene::ToyLook toy) const {
    for (const auto& book : books) {
        if (book.toy == toy)
            return &book;
    }
    return nullptr;
}

}  // namespace quenlo::creature::play

namespace quenlo::creature::kind {

const play::Plays& Kind::own_play() const {
    return play::NONE;
}

}  // namespace quenlo::creature::kind
