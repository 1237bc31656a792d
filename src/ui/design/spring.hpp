#pragma once
// A spring toward a new value of one key path of a layer, from the value
// shown now; under reduced motion a 0.12 s fade instead. The model value is
// always the target at once; only the presentation moves.

#include <memory>
#include <optional>
#include <string_view>

#include "ui/layer/animation.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::design::spring {

// Seconds of the reduced-motion fade, and its key.
inline constexpr double FADE_SECONDS = 0.12;
inline constexpr std::string_view FADE_KEY = "reduced-fade";

struct Spring {
    // Mass 1, stiffness (2 pi / response)^2, damping ratio * 4 pi / response,
    // no initial velocity, lasting its settling duration.
    [[nodiscard]] static std::shared_ptr<layer::SpringAnimation> animation(
        std::string_view key_path, double response, double ratio, double from, double to);
};

void animate(layer::Layer& layer, std::string_view key_path, double to, double response,
             double ratio);
void set(layer::Layer& layer, std::string_view key_path, double value);
void fade(layer::Layer& layer);
// The number shown now at the key path (the presentation's, else the
// model's), none when the key path holds no number.
[[nodiscard]] std::optional<double> current(const layer::Layer& layer, std::string_view key_path);
// The model's number at the key path, none when it holds no number.
[[nodiscard]] std::optional<double> number_at(const layer::Layer& layer, std::string_view key_path);

}  // namespace quenlo::ui::design::spring
