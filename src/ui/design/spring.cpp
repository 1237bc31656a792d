/*
 * Moves a layer's number to a new target: the model takes the target at once, while a spring, or a
 * fade under reduced motion, covers the change on screen. `animate` does all of this inside one
 * transaction with actions disabled; `set` changes the model quietly, with no spring.
 */
#include "ui/design/spring.hpp"

#include <cmath>
#include <string>

#include "ui/design/motion.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::spring {

std::shared_ptr<layer::SpringAnimation> Spring::animation(std::string_view key_path,
                                                          double response, double ratio,
                                                          double from, double to) {
    return layer::SpringAnimation::make(std::string(key_path), from, to, response, ratio);
}

void animate(layer::Layer& layer, std::string_view key_path, double to, double response,
             double ratio) {
    // Read before the model changes: where the presentation gives no number, `current` falls back
    // to the model, which would by then hold the target and leave nothing to spring.
    const auto shown = current(layer, key_path);
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    if (motion::reduced()) {
        fade(layer);
    } else {
        // With no number at the path, the start equals the target and no spring is added.
        const double from = shown.value_or(to);
        if (std::abs(from - to) > 0.000001) {
            layer.add_animation(Spring::animation(key_path, response, ratio, from, to),
                                std::string(key_path));
        }
    }
    layer.set_value(key_path, to);
}

void set(layer::Layer& layer, std::string_view key_path, double value) {
    layer::quietly([&] { layer.set_value(key_path, value); });
}

void fade(layer::Layer& layer) {
    layer::Transition transition;
    transition.duration = FADE_SECONDS;
    layer.add_transition(std::move(transition), std::string(FADE_KEY));
}

// A spring retargeted while it shows 0.6 therefore starts again from 0.6.
std::optional<double> current(const layer::Layer& layer, std::string_view key_path) {
    if (const auto shown = layer::number(layer.presentation_value(key_path))) {
        return shown;
    }
    return number_at(layer, key_path);
}

std::optional<double> number_at(const layer::Layer& layer, std::string_view key_path) {
    return layer::number(layer.value(key_path));
}

}  // namespace quenlo::ui::design::spring
