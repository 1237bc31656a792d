/*
 * Translates playbook toy names into looks and tells the looks eaten from a dish from those played
 * as a ball.
 */
#include "creature/scene.hpp"

#include <array>
#include <utility>

namespace quenlo::creature::scene {

std::optional<ToyLook> named(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, ToyLook>, 11> names{{
        {"bubbleberries", ToyLook::Bubbleberries},
        {"marble", ToyLook::Marble},
        {"suds", ToyLook::Suds},
        {"crystals", ToyLook::Crystals},
        {"pebble", ToyLook::Pebble},
        {"yarn", ToyLook::Yarn},
        {"feather", ToyLook::Feather},
        {"juice", ToyLook::Juice},
        {"beach_ball", ToyLook::BeachBall},
        {"watering_can", ToyLook::WateringCan},
        {"dandelion", ToyLook::Dandelion},
    }};
    // A name that matches no key exactly, such as "Beach_Ball", gives nullopt.
    for (const auto& [key, look] : names) {
        if (key == name)
            return look;
    }
    return std::nullopt;
}

bool is_dish_look(std::uint8_t look) {
    // The enum's fixed underlying type makes the cast valid for any byte; numbers above 10 match
    // no look and give false.
    const auto l = static_cast<ToyLook>(look);
    return l == ToyLook::Bubbleberries || l == ToyLook::Crystals || l == ToyLook::Juice ||
           l == ToyLook::WateringCan;
}

}  // namespace quenlo::creature::scene
