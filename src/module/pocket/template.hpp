#pragma once
// Ready grids a profile can start from: plain grids and grids with the chat
// card in a given place.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/pocket/profile.hpp"
#include "module/pocket/slot.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::module::pocket::templates {

struct Chat {
    At at;
    Size size;

    friend bool operator==(const Chat&, const Chat&) = default;
};

struct Template {
    std::string_view code;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    std::optional<Chat> chat;  // none for the plain grids

    // The template whose code equals the trimmed text exactly.
    static std::optional<Template> of(std::string_view text);

    // A chat template's name from the texts; a plain one "C × R".
    std::string name(const i18n::Tr& tr) const;

    friend bool operator==(const Template&, const Template&) = default;
};

// The eleven templates in the order the editor offers them; the first seven
// are the plain grids, also picked by index in the grid edit.
extern const std::array<Template, 11> ALL;

// The profile's cards laid into the template: (placed, left out unchanged).
std::pair<std::vector<Slot>, std::vector<Slot>> plan(const Profile& profile, const Template& tmpl);

}  // namespace quenlo::module::pocket::templates
