/*
 * Builds the welcome page's text styles, each made anew on every call through one helper that
 * fills in the fields. The tag and the title have fixed weights, while the others look theirs up
 * in the current habitat. A style already handed out therefore keeps its old weight after a
 * habitat change until it is made again.
 */
#include "ui/detail/welcome/styles.hpp"

#include "ui/design/habitat.hpp"

namespace quenlo::ui::welcome::styles {

namespace {

namespace role = design::habitat::role;
// The label weight: the role after the small text's.
constexpr std::size_t LABEL = 5;

// The index is used unchecked, so `role` must lie within the habitat's weights.
double weight(std::size_t role) {
    return design::habitat::current().fonts.weights[role];
}

TextStyle of(std::uint8_t face, double size, double line, double w, std::optional<double> optical,
             double tracking = 0) {
    TextStyle s;
    s.face = face;
    s.size = size;
    s.line_height = line;
    s.weight = w;
    s.optical_size = optical;
    s.tracking = tracking;
    return s;
}

}  // namespace

TextStyle tag() {
    return of(1, 14.5, 21, 600, 14);
}

TextStyle title() {
    return of(0, 26, 30, 500, 48);
}

TextStyle body() {
    return of(1, 14.5, 21, weight(role::BODY), 14);
}

TextStyle note() {
    return of(1, 12.5, 17, weight(role::CAPTION), std::nullopt);
}

TextStyle state() {
    return of(1, 14.5, 21, weight(role::BODY), 14);
}

TextStyle label() {
    return of(2, 10.5, 14, weight(LABEL), std::nullopt, 0.4);
}

TextStyle tip_title() {
    return of(1, 14.5, 21, weight(role::TITLE), 14);
}

TextStyle tip_does() {
    return of(1, 14.5, 21, weight(role::BODY), 14);
}

}  // namespace quenlo::ui::welcome::styles
