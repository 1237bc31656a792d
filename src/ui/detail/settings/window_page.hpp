#pragma once
// The settings page behind the detail window's interface for it.

#include <memory>

#include "ui/detail/pages.hpp"

namespace quenlo::ui::detail::pages {

// The settings page in the window's pages view.
[[nodiscard]] std::unique_ptr<Settings> settings_page(QWidget* parent);

}  // namespace quenlo::ui::detail::pages
