/*
 * Turns a colour token into a colour in three steps: the theme index picks a theme of the
 * palette's habitat, the mode picks that theme's light or dark half, and a switch reads a slot of
 * the half or works the colour out. The chosen theme and phase sit in one record per thread. The
 * setters write that record first and notify afterwards, so a view that asks for its palette while
 * restyling gets the new choice. A Palette copies the choices when it is made, but it asks for the
 * contrast setting at each lookup.
 */
#include "ui/design/palette.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "base/text.hpp"

namespace quenlo::ui::design::palette {

namespace {

struct Choices {
    std::size_t theme = 0;
    sky::SkyPhase phase = sky::SkyPhase::Day;
};

Choices& choices() {
    thread_local Choices c;
    return c;
}

// Indexed by the token's number, so the order must follow the Token enum. A forgotten name would
// still compile and leave an empty entry at the end.
constexpr std::array<std::string_view, TOKEN_KINDS> NAMES{
    "Paper",       "Surface",    "Ink",         "InkSoft",       "InkFaint",   "Accent",
    "OnAccent",    "AccentDeep", "AccentFixed", "OnAccentFixed", "AccentCast", "Highlight",
    "OnHighlight", "Leaf",       "LeafDeep",    "LeafLine",      "Ground",     "GroundLine",
    "Raised",      "Outline",    "Cast",        "GroundShadow",  "Glint",      "Alert",
    "Gold",        "OnGold",     "Muted",       "Selection",
};

// The limit keeps a phase number past the last one inside its own block; otherwise a sky lookup
// would run on into the ground's colours.
std::size_t phase_index(sky::SkyPhase phase) {
    return std::min<std::size_t>(static_cast<std::size_t>(phase), sky::PHASE_COUNT - 1);
}

}  // namespace

std::string_view name_of(Token token) {
    const auto n = static_cast<std::size_t>(token);
    // NO_TOKEN (255) fails this bound and gets an empty name.
    return n < NAMES.size() ? NAMES[n] : std::string_view{};
}

Phased phased(const Tokens& half, sky::SkyPhase phase) {
    // Three neighbouring slots per phase: phase index 2 starts at 12 + 3 * 2 = 18 and reads 18, 19
    // and 20.
    const std::size_t at = slot::PHASED + 3 * phase_index(phase);
    return {half[at], half[at + 1], half[at + 2]};
}

std::array<Rgb, 3> sky_of(const Tokens& half, sky::SkyPhase phase) {
    const std::size_t at = slot::SKY + 3 * phase_index(phase);
    return {half[at], half[at + 1], half[at + 2]};
}

Rgb selection(const Tokens& half) {
    const Rgb surface = half[slot::SURFACE];
    const Rgb accent = half[slot::ACCENT];
    const Rgb ink = half[slot::INK];
    // Nine steps from 0.40 down by 0.05; the last is a hair above 0.
    double t = 0.40;
    // Goes from the strongest tint to the weakest, so the first one that passes is the most accent
    // the ink allows.
    for (int step = 0; step < 9; ++step) {
        const Rgb c = Rgb::mix(surface, accent, t);
        if (Rgb::contrast(c, ink) >= 4.5) {
            return c;
        }
        t -= 0.05;
    }
    return surface;
}

const ThemeTokens& Palette::theme_tokens() const {
    const auto& themes = habitat->themes;
    // An index kept from a habitat with more themes falls back to the last one: 5 of 3 themes
    // reads theme 2. The habitat must have at least one theme, since size() - 1 wraps at zero.
    return themes[std::min(theme, themes.size() - 1)];
}

const Tokens& Palette::half() const {
    const ThemeTokens& t = theme_tokens();
    return dark() ? t.dark : t.light;
}

Rgb Palette::rgb(Token token) const {
    const Tokens& h = half();
    const ThemeTokens& t = theme_tokens();
    switch (token) {
        case Token::InkSoft:
            return increase_contrast() ? Rgb::mix(h[slot::INK_SOFT], h[slot::INK], 0.6)
                                       : h[slot::INK_SOFT];
        case Token::InkFaint:
            return increase_contrast() ? Rgb::mix(h[slot::INK_FAINT], h[slot::INK], 0.55)
                                       : h[slot::INK_FAINT];
        case Token::AccentFixed:
            // Read from the light half in both modes, which is what keeps this accent fixed.
            return t.light[slot::ACCENT];
        case Token::OnAccentFixed:
            return t.light[slot::ON_ACCENT];
        case Token::AccentCast:
            return dark() ? t.dark[slot::CAST] : t.light[slot::ACCENT_DEEP];
        case Token::Ground:
            // The three ground tokens come from the phase's block, so they change with set_phase.
            return phased(h, phase).ground;
        case Token::GroundLine:
            return phased(h, phase).ground_line;
        case Token::GroundShadow:
            return phased(h, phase).ground_shadow;
        case Token::Outline:
            return increase_contrast() ? Rgb::mix(h[slot::OUTLINE], h[slot::INK], 0.5)
                                       : h[slot::OUTLINE];
        case Token::Gold:
            return Rgb::from_hex(dark() ? 0xF2C55C : 0xEDB532);
        case Token::OnGold:
            return Rgb::from_hex(dark() ? 0x4A3A00 : 0x6B4A00);
        case Token::Muted: {
            // Goes through rgb() again so that the grey includes the increased-contrast mix.
            // Channels 90, 100 and 113 add up to 303 and give 101.
            const Rgb soft = rgb(Token::InkSoft);
            const auto v = static_cast<std::uint8_t>((soft.r + soft.g + soft.b) / 3);
            return {v, v, v};
        }
        case Token::Selection:
            return selection(h);
        case Token::Paper:
            return h[slot::PAPER];
        case Token::Surface:
            return h[slot::SURFACE];
        case Token::Ink:
            return h[slot::INK];
        case Token::Accent:
            return h[slot::ACCENT];
        case Token::OnAccent:
            return h[slot::ON_ACCENT];
        case Token::AccentDeep:
            return h[slot::ACCENT_DEEP];
        case Token::Highlight:
            return h[slot::HIGHLIGHT];
        case Token::OnHighlight:
            return h[slot::ON_HIGHLIGHT];
        case Token::Leaf:
            return h[slot::LEAF];
        case Token::LeafDeep:
            return h[slot::LEAF_DEEP];
        case Token::LeafLine:
            return h[slot::LEAF_LINE];
        case Token::Raised:
            return h[slot::RAISED];
        case Token::Cast:
            return h[slot::CAST];
        case Token::Glint:
            return h[slot::GLINT];
        case Token::Alert:
            return h[slot::ALERT];
    }
    // Reached only by a number that is no enumerator, such as NO_TOKEN. Without a default case,
    // compilers can warn when a new token is not handled.
    return {};
}

Palette current() {
    Palette p;
    p.theme = choices().theme;
    p.habitat = &habitat::current();
    p.phase = choices().phase;
    // This is the free function that asks the desktop, not Palette::dark().
    p.mode = dark() ? Mode::Dark : Mode::Light;
    return p;
}

Palette for_view(const QWidget*) {
    return current();
}

// Whether a theme's name is that name or setting code.
static bool named(const ThemeTokens& theme, std::string_view name) {
    // Only the wanted name is rewritten, so a theme whose own name has an underscore cannot match.
    std::string wanted(name);
    std::replace(wanted.begin(), wanted.end(), '_', ' ');
    return base::equals_ignoring_ascii_case(theme.name, wanted);
}

void set_theme(std::string_view name) {
    std::size_t chosen = 0;
    const auto& themes = habitat::current().themes;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (named(themes[i], name)) {
            chosen = i;
            break;
        }
    }
    // Compares indexes only: after a change of habitat the same index can mean another theme, and
    // restyling for that is left to redraw().
    if (chosen != choices().theme) {
        choices().theme = chosen;
        notify();
    }
}

std::size_t theme() {
    return choices().theme;
}

bool theme_is(std::string_view name) {
    const auto& themes = habitat::current().themes;
    // The size check must come first, because the stored index may come from a habitat with more
    // themes.
    return choices().theme < themes.size() && named(themes[choices().theme], name);
}

void set_phase(sky::SkyPhase phase) {
    if (phase != choices().phase) {
        choices().phase = phase;
        notify();
    }
}

sky::SkyPhase phase() {
    return choices().phase;
}

}  // namespace quenlo::ui::design::palette
