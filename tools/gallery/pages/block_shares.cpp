// The shares block: one line per application, its bar against the largest.

#include <limits>

#include "block_page.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
// Placed beside a share of 0.5, since finding the largest share means comparing numbers and every
// ordered comparison with NaN is false.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Both shares in extreme are 0, so the largest is 0 too and a bar measured against it has nothing
// to divide by. Its first name is only spaces, and éditeur in typical has no application id and
// starts with a letter outside ASCII.
const Registration registration{
    "block-shares",
    block_states({
        {"empty", block::Shares{}, 320, 50},
        {"typical",
         block::Shares{{{"Firefox", "31 %", "firefox", 0.31f},
                        {"Terminal", "12 %", "org.gnome.Terminal", 0.12f},
                        {"éditeur", "4 %", std::nullopt, 0.04f}}},
         320, 120},
        {"extreme",
         block::Shares{{{"  ", "0 %", std::nullopt, 0}, {"Zero", "0 %", std::nullopt, 0}}}, 320,
         90},
        {"nan",
         block::Shares{{{"Unknown", "—", std::nullopt, NaN}, {"Half", "50 %", std::nullopt, 0.5f}}},
         320, 90},
        {"long-en", block::Shares{{{LONG_EN, LONG_EN, std::nullopt, 0.5f}}}, 320, 60},
        {"long-fr", block::Shares{{{LONG_FR, LONG_FR, std::nullopt, 0.5f}}}, 320, 60},
    })};

}  // namespace
}  // namespace quenlo::gallery
