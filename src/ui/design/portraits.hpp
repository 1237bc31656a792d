#pragma once
// The creature kinds' finished portraits, kept on the main thread for the
// views that show them (option rows, the kind tiles). The app core stores
// each portrait as the renderer hands it over; storing one restyles the
// views so that those waiting for it show it. A kind is shown in the colour
// theme it wears now: the current habitat's kind in the chosen theme, the
// others in their first; each theme's portrait is kept once drawn.

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::ui::portraits {

// The kind's portrait in the theme it wears now, none while it is not drawn yet.
[[nodiscard]] std::optional<QImage> get(std::string_view kind_key);
// The theme (an index into the kind's variants) the kind wears now.
[[nodiscard]] std::size_t theme_of(std::string_view kind_key);
// Keeps a portrait under a kind's key in the theme it wears now, or under
// the full key of one of its themes ("jelly/matcha").
void store(std::string key, QImage image);
// Whether a portrait is kept under that full key.
[[nodiscard]] bool kept(std::string_view full_key);
// Keeps a picture the renderer drew (straight RGBA, rows top first, two
// pixels a point); false, keeping nothing, for bytes that do not cover
// the size.
bool store_rgba(std::string key, std::uint32_t width, std::uint32_t height,
                const std::vector<std::uint8_t>& rgba);
// Forgets every portrait and the requester (tests).
void clear();

// Asks the renderer for the portraits of these kinds, in the themes they
// wear now, that are not kept yet (the renderer draws only those it has not
// drawn, and nothing while it is drawing); the requester is given the kinds'
// keys and reads their themes with `theme_of`. Nothing happens before the
// app core installs its requester.
void request(const std::vector<std::string>& kind_keys);
using Requester = std::function<void(const std::vector<std::string>& kind_keys)>;
void set_requester(Requester requester);

}  // namespace quenlo::ui::portraits
