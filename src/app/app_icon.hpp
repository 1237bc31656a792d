#pragma once
// The program's icon on its windows: what the desktop's window lists and
// switchers show beside their titles.

class QIcon;

namespace quenlo::app {

// The icon theme's picture of the application id when one is installed,
// else the same drawing carried by the program itself.
[[nodiscard]] QIcon app_icon();

}  // namespace quenlo::app
