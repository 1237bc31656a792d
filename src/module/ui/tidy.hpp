#pragma once
// How a module tidies a text field's text before it keeps it. The module
// declares it with the field, so that whoever shows the field (the settings
// page) can tell whether what a box holds is what was kept.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo::module::ui {

enum class Tidy : std::uint8_t {
    Verbatim,  // kept as typed
    Trim,      // without Unicode white space at both ends
    Name,      // as the creature's name is (`Setup::tidy_name`)
};

// `text` as a module that tidies it so keeps it.
[[nodiscard]] std::string tidied(Tidy tidy, std::string_view text);

}  // namespace quenlo::module::ui
