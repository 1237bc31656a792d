#pragma once
// Colour tokens. Every window paints with tokens, never with literal
// colours: a palette turns a token into the colour of the current habitat's
// chosen theme for the sky phase, the light or dark appearance and the
// desktop's increased-contrast setting. The chosen theme and the sky phase
// are per-thread values of the main thread; changing either restyles every
// registered view (palette_listeners.hpp), so views ask for colours at each
// restyle and never keep one across it.
//
// A theme half stores 44 colours (the sky's 12, the phased ground's 12, then
// 20 single colours; see `slot`); most of the 28 tokens read one of them,
// the others are worked out (the ground of the phase, the fixed accent, the
// selection) or fixed (the gold), and under increased contrast the soft inks
// and the outline move toward the ink.

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/design/habitat.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/sky.hpp"
#include "ui/design/theme_tokens.hpp"

class QWidget;

namespace quenlo::ui::design::palette {

// A colour role. Fields that keep an optional token use NO_TOKEN for none;
// the palette itself is never given it.
enum class Token : std::uint8_t {
    Paper = 0,
    Surface = 1,
    Ink = 2,
    InkSoft = 3,
    InkFaint = 4,
    Accent = 5,
    OnAccent = 6,
    AccentDeep = 7,
    AccentFixed = 8,
    OnAccentFixed = 9,
    AccentCast = 10,
    Highlight = 11,
    OnHighlight = 12,
    Leaf = 13,
    LeafDeep = 14,
    LeafLine = 15,
    Ground = 16,
    GroundLine = 17,
    Raised = 18,
    Outline = 19,
    Cast = 20,
    GroundShadow = 21,
    Glint = 22,
    Alert = 23,
    Gold = 24,
    OnGold = 25,
    Muted = 26,
    Selection = 27,
};
inline constexpr std::size_t TOKEN_KINDS = 28;
inline constexpr std::uint8_t NO_TOKEN = 255;

// The token of a number 0 to 27 (callers that keep tokens as bytes).
[[nodiscard]] constexpr Token token(std::uint8_t n) {
    return static_cast<Token>(n);
}
// The code name of a token ("InkSoft").
[[nodiscard]] std::string_view name_of(Token token);

enum class Mode : std::uint8_t { Light = 0, Dark = 1 };

// Where each colour of a theme half sits among its 44 stored colours: the
// sky's three colours per phase, then the ground's three per phase, then the
// twenty single colours.
namespace slot {
inline constexpr std::size_t SKY = 0;
inline constexpr std::size_t PHASED = 12;
inline constexpr std::size_t PAPER = 24;
inline constexpr std::size_t SURFACE = 25;
inline constexpr std::size_t INK = 26;
inline constexpr std::size_t INK_SOFT = 27;
inline constexpr std::size_t INK_FAINT = 28;
inline constexpr std::size_t ACCENT = 29;
inline constexpr std::size_t ON_ACCENT = 30;
inline constexpr std::size_t ACCENT_DEEP = 31;
inline constexpr std::size_t HIGHLIGHT = 32;
inline constexpr std::size_t ON_HIGHLIGHT = 33;
inline constexpr std::size_t LEAF = 34;
inline constexpr std::size_t LEAF_DEEP = 35;
inline constexpr std::size_t LEAF_LINE = 36;
inline constexpr std::size_t GROUND = 37;
inline constexpr std::size_t GROUND_LINE = 38;
inline constexpr std::size_t RAISED = 39;
inline constexpr std::size_t OUTLINE = 40;
inline constexpr std::size_t CAST = 41;
inline constexpr std::size_t GLINT = 42;
inline constexpr std::size_t ALERT = 43;
}  // namespace slot

// The ground's three colours in one sky phase.
struct Phased {
    Rgb ground;
    Rgb ground_line;
    Rgb ground_shadow;
    bool operator==(const Phased&) const = default;
};
[[nodiscard]] Phased phased(const Tokens& half, sky::SkyPhase phase);
// The sky's colours in one phase (the detail window's sky paints with them).
[[nodiscard]] std::array<Rgb, 3> sky_of(const Tokens& half, sky::SkyPhase phase);

// The text-selection colour of a half: the surface tinted toward the accent
// as far as the ink stays readable on it (a contrast of at least 4.5).
[[nodiscard]] Rgb selection(const Tokens& half);

struct Palette {
    // Index into the habitat's themes, limited to its last one when read.
    std::size_t theme = 0;
    const habitat::Habitat* habitat = &habitat::current();
    sky::SkyPhase phase = sky::SkyPhase::Day;
    Mode mode = Mode::Light;

    [[nodiscard]] bool dark() const { return mode == Mode::Dark; }
    [[nodiscard]] const ThemeTokens& theme_tokens() const;
    // The half the palette reads: light or dark by its mode.
    [[nodiscard]] const Tokens& half() const;
    [[nodiscard]] Rgb rgb(Token token) const;
    // The token's colour, opaque or with an alpha (0 to 1).
    [[nodiscard]] QColor color(Token token) const { return rgb(token).qcolor(); }
    [[nodiscard]] QColor color(Token token, double alpha) const {
        return rgb(token).qcolor_alpha(alpha);
    }
};

// The palette for the application's appearance (the desktop's, with the
// app's override), the current habitat, the chosen theme and the phase.
[[nodiscard]] Palette current();
// The palette a view paints with; every restyle asks for this one. On this
// desktop a view's appearance is the application's.
[[nodiscard]] Palette for_view(const QWidget* view);

// Chooses the current habitat's theme by name or by its setting code
// ("rose_quartz" finds "Rose quartz"); an unknown name chooses theme 0.
// Restyles the registered views when the choice changed.
void set_theme(std::string_view name);
[[nodiscard]] std::size_t theme();
// Whether the chosen theme is the one of that name or setting code, as
// `set_theme` finds it.
[[nodiscard]] bool theme_is(std::string_view name);
void set_phase(sky::SkyPhase phase);
[[nodiscard]] sky::SkyPhase phase();

}  // namespace quenlo::ui::design::palette
