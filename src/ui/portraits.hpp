#pragma once
// The creature kinds' finished portraits, kept on the main thread for the
// views that show them (option rows, the kind tiles). The app core stores
// each portrait as the renderer hands it over; storing one restyles the
// views so that those waiting for it show it.

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::ui::portraits {

// The kind's portrait, none while it is not drawn yet.
[[nodiscard]] std::optional<QImage> get(std::string_view kind_key);
void store(std::string kind_key, QImage image);
// Forgets every portrait (tests).
void clear();

}  // namespace quenlo::ui::portraits
