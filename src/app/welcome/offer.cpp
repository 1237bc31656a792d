#include "app/welcome/offer.hpp"

#include <variant>

namespace quenlo::app::welcome {

namespace control = module::ui::control;

std::uint64_t plan::Offer::bits() const {
    // Walked without an index: gcc 12's bounds check, under the address
    // sanitizer's stack of returned frames, took a local array's index for
    // an address and reported it out of bounds.
    std::uint64_t out = 0;
    unsigned shift = 0;
    for (const bool flag : {french, login, kinds, brain, no_battery}) {
        out |= std::uint64_t{flag ? 1u : 0u} << shift;
        shift += 8;
    }
    return out;
}

std::optional<bool> login_switch(std::span<const module::ui::Section> sections) {
    for (const module::ui::Section& section : sections) {
        for (const module::ui::Control& c : section.all_controls()) {
            const auto* toggle = std::get_if<control::Toggle>(&c);
            if (toggle != nullptr && toggle->key == module::ControlKey{"open", 0}) {
                return toggle->on;
            }
        }
    }
    return std::nullopt;
}

std::optional<Kinds> kinds_offered(std::span<const module::ui::Section> sections) {
    for (const module::ui::Section& section : sections) {
        for (const module::ui::Control& c : section.all_controls()) {
            const auto* kinds = std::get_if<control::Kinds>(&c);
            if (kinds != nullptr && kinds->key == module::ControlKey{"kind", 0} &&
                kinds->kinds.size() > 1) {
                return Kinds{kinds->kinds, kinds->chosen.value_or(0)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace quenlo::app::welcome
