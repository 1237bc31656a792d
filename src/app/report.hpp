#pragma once
// The problem report's app side: the sheet's texts, the user's choices and
// the services on and off as the report lists them, where the program runs
// from, and where the sheet stands on the creature's screen.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "base/install.hpp"
#include "module/setup.hpp"
#include "module/ui/section.hpp"
#include "ui/displays.hpp"
#include "ui/report_sheet.hpp"

namespace quenlo::app::report {

// Where the report asks to be sent: the address whoever ships the program
// gave its build (QUENLO_REPORT_ADDRESS); empty when the build names none.
std::string_view contact();

// The sheet's texts in the translator's own form of address. With an
// address the sheet asks for the report to be sent there; without one it
// promises none and offers the report to copy or to save.
ui::report_sheet::Words words(const i18n::Tr& tr, std::string_view address = contact());

// The six (label, value) pairs of the user's choices; `lang` is "en" or "fr".
std::vector<std::pair<std::string, std::string>> choices(const module::Setup& setup,
                                                         std::string_view lang);

// Module ids switched on and off, by their sections' main switches: one on
// is enough; a module with no toggle as a main switch is in neither list.
struct Services {
    std::vector<std::string> on;
    std::vector<std::string> off;
};
using ModuleSections = std::pair<std::string_view, std::vector<module::ui::Section>>;
Services services(std::span<const ModuleSections> modules);

// The short English phrase for where the program runs from.
std::string_view runs_from(install::Seat seat);

// The sheet's bottom-left corner on a screen's visible frame: centred, a
// little above the middle, kept on the screen, in whole points.
std::pair<double, double> sheet_at(const ui::displays::Rect& visible, double width, double height);

}  // namespace quenlo::app::report
