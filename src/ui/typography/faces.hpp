#pragma once
// The faces each habitat writes in: a display, a text and a monospaced face
// with their axes' ranges, and eight role weights. The habitats' records hold
// them (design/habitat); the text engine draws in the current habitat's
// faces, which the habitat sets here whenever it becomes current, so that the
// engine stands below the design system.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace quenlo::ui::typography::faces {

using Range = std::pair<double, double>;

struct Face {
    std::optional<Range> optical_size;
    std::string_view family;
    // The embedded family's key ("bricolage-grotesque"): its data's identity.
    std::string_view data;
    Range weight;
    bool monospaced = false;
    bool operator==(const Face&) const = default;
};

struct Fonts {
    // Display, text, monospaced.
    std::array<Face, 3> faces;
    // Role weights 0-7 on the wght scale.
    std::array<double, 8> weights{};
    bool operator==(const Fonts&) const = default;
};

// The role weights views name, as indexes into Fonts::weights: running text,
// titles (and the heavier form of a plain title), small secondary text, the
// figures of badges.
namespace role {
inline constexpr std::size_t BODY = 2;
inline constexpr std::size_t TITLE = 3;
inline constexpr std::size_t CAPTION = 4;
inline constexpr std::size_t BADGE = 6;
}  // namespace role

// Each habitat's faces by its kind key; others give jelly's.
[[nodiscard]] const Fonts& of(std::string_view kind);
// Every habitat's, in the habitats' order jelly, verazuv, zerov, zuvur, vuvev.
[[nodiscard]] const std::array<const Fonts*, 5>& all();

// The faces of this thread's current habitat (jelly's at first).
[[nodiscard]] const Fonts& current();
// `fonts` must outlive its being current: the habitats' records do.
void set_current(const Fonts& fonts);

}  // namespace quenlo::ui::typography::faces
