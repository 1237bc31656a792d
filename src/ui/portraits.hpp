#pragma once
// The creature kinds' finished portraits, kept on the main thread for the
// views that show them (option rows, the kind tiles). The app core stores
// each portrait as the renderer hands it over; storing one restyles the
// views so that those waiting for it show it.

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::ui::portraits {

// The kind's portrait, none while it is not drawn yet.
[[nodiscard]] std::optional<QImage> get(std::string_view kind_key);
void store(std::string kind_key, QImage image);
// Keeps a picture the renderer drew (straight RGBA, rows top first, two
// pixels a point); false, keeping nothing, for bytes that do not cover
// the size.
bool store_rgba(std::string kind_key, std::uint32_t width, std::uint32_t height,
                const std::vector<std::uint8_t>& rgba);
// Forgets every portrait and the requester (tests).
void clear();

// Asks the renderer for the portraits of these kinds that are not kept yet
// (the renderer draws only kinds it has not drawn, and nothing while it is
// drawing). Nothing happens before the app core installs its requester.
void request(const std::vector<std::string>& kind_keys);
using Requester = std::function<void(const std::vector<std::string>& kind_keys)>;
void set_requester(Requester requester);

}  // namespace quenlo::ui::portraits
