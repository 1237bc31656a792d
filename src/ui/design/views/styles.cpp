/*
 * Assembles text styles from fixed sizes and faces, with the weight looked up in the current
 * habitat at each call, except for the heading, whose weight is fixed.
 */
#include "ui/design/views/styles.hpp"

#include "ui/design/habitat.hpp"

namespace quenlo::ui::design::views::styles {

typography::TextStyle text(double size, double line_height, std::size_t role,
                           std::optional<double> optical) {
    typography::TextStyle s;
    s.face = 1;
    s.size = size;
    s.line_height = line_height;
    // The role is used directly as an index, so it must be one the weights have.
    s.weight = habitat::current().fonts.weights[role];
    s.optical_size = optical;
    return s;
}

typography::TextStyle body() {
    return text(14.5, 21, habitat::role::BODY, 14);
}

typography::TextStyle title() {
    return text(14.5, 21, habitat::role::TITLE, 14);
}

typography::TextStyle heading() {
    typography::TextStyle s;
    s.face = 0;
    s.size = 18;
    s.line_height = 23;
    s.weight = 500;
    s.optical_size = 24;
    return s;
}

typography::TextStyle caption() {
    return text(12.5, 17, habitat::role::CAPTION);
}

typography::TextStyle figures(std::size_t role) {
    typography::TextStyle s = text(11.5, 15, role);
    // Overrides the face set by text(); its role weight stays.
    s.face = 2;
    s.tabular = true;
    return s;
}

}  // namespace quenlo::ui::design::views::styles
