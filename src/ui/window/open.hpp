#pragma once
// Opening web addresses and files with the desktop's own programs.

#include <string>

namespace quenlo::ui::open {

// Only absolute addresses with a scheme open; false when the text does not
// parse or the desktop refuses.
bool url(const std::string& text);

// The path's own bytes become a file URL.
bool file(const std::string& path);

}  // namespace quenlo::ui::open
