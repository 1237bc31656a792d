/*
 * Checks how a palette turns a token into a colour, given the habitat's theme, the light or dark
 * mode, the sky phase and the contrast setting. `current` builds a palette from the shared
 * habitat, theme, phase and desktop state; the result keeps its own copy of those choices. The
 * contrast setting is the exception: it is cached globally and read on each lookup, so
 * `contrast_changed` alters the answers of palettes that already exist. The fixture resets the
 * shared state around each test.
 */
#include "ui/design/palette.hpp"

#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "ui/desktop_fixture.hpp"

namespace quenlo::ui::design::palette {
namespace {

class PaletteTest : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        // The habitat goes back first, because `set_theme` looks its name up among the current
        // habitat's themes.
        habitat::set_current(habitat::of("jelly"));
        set_theme("");
        set_phase(sky::SkyPhase::Day);
        reset();
    }
    // A palette of the current habitat's first theme, with the contrast
    // setting asked again.
    Palette fresh(Mode mode, bool more_contrast = false) {
        desktop_.set({.increase_contrast = more_contrast});
        // Changing the desktop is not enough, since the old setting stays cached until this call.
        contrast_changed();
        Palette p = current();
        // Sets the mode by hand, so the result does not depend on the desktop's dark setting.
        p.mode = mode;
        return p;
    }

    test_support::FixedDesktop desktop_;
};

// One row of the table: a token with the colours it must have in light and in dark mode.
struct Expected {
    Token token;
    std::uint32_t light;
    std::uint32_t dark;
};

// Jelly's "Periwinkle", the default theme, in daylight.
constexpr Expected PERIWINKLE[] = {
    {Token::Paper, 0xF5F5FA, 0x1D1E35},       {Token::Surface, 0xE5E5F1, 0x262745},
    {Token::Ink, 0x181935, 0xE6E7F4},         {Token::InkSoft, 0x515270, 0xA6A7BF},
    {Token::InkFaint, 0x515270, 0xC4C4D4},    {Token::Accent, 0x2E33D1, 0x8285E3},
    {Token::OnAccent, 0xFFFFFF, 0x0F1024},    {Token::AccentDeep, 0x242889, 0x2B2FA1},
    {Token::AccentFixed, 0x2E33D1, 0x2E33D1}, {Token::OnAccentFixed, 0xFFFFFF, 0xFFFFFF},
    {Token::AccentCast, 0x242889, 0x090A10},  {Token::Highlight, 0xB6D945, 0xC0DE5E},
    {Token::OnHighlight, 0x2F390E, 0x2F390E}, {Token::Leaf, 0x98BF7D, 0x6D9D4D},
    {Token::LeafDeep, 0x8EB654, 0x69883A},    {Token::LeafLine, 0x181935, 0x15210D},
    {Token::Ground, 0x2D2E4D, 0x0D0E17},      {Token::GroundLine, 0x191A2E, 0x07070D},
    {Token::Raised, 0xF5F5FA, 0x363863},      {Token::Outline, 0xF5F5FA, 0xA6A7BF},
    {Token::Cast, 0xA5A6CA, 0x090A10},        {Token::GroundShadow, 0xA5A6CA, 0x090A10},
    {Token::Glint, 0xFAF7FD, 0xCAADEB},       {Token::Alert, 0xCC3A24, 0xEF7E6C},
    {Token::Gold, 0xEDB532, 0xF2C55C},        {Token::OnGold, 0x6B4A00, 0x4A3A00},
    {Token::Muted, 0x5B5B5B, 0xAEAEAE},       {Token::Selection, 0x9C9EE4, 0x4B4D84},
};

TEST_F(PaletteTest, TheDefaultThemeGivesTheWrittenColours) {
    // A new token fails to compile here until the table has a row for it.
    static_assert(std::size(PERIWINKLE) == TOKEN_KINDS);
    const Palette light = fresh(Mode::Light);
    const Palette dark = fresh(Mode::Dark);
    for (const Expected& e : PERIWINKLE) {
        SCOPED_TRACE(std::string(name_of(e.token)));
        EXPECT_EQ(light.rgb(e.token), Rgb::from_hex(e.light));
        EXPECT_EQ(dark.rgb(e.token), Rgb::from_hex(e.dark));
    }
}

TEST_F(PaletteTest, IncreasedContrastDeepensTheSoftInksAndTheOutline) {
    struct Case {
        Token token;
        std::uint32_t plain;
        std::uint32_t more;
    };
    const Case cases[] = {
        {Token::InkSoft, 0x515270, 0x2F304D},
        {Token::Outline, 0xF5F5FA, 0x878798},
        {Token::Muted, 0x5B5B5B, 0x393939},
        // Tokens that do not read the setting.
        {Token::Ink, 0x181935, 0x181935},
        {Token::Selection, 0x9C9EE4, 0x9C9EE4},
    };
    const Palette plain = fresh(Mode::Light, false);
    // Copies the colours before contrast is raised. The setting is shared, so asking `plain` again
    // after the second `fresh` would give the high-contrast colours.
    std::vector<Rgb> before;
    for (const Case& c : cases) {
        before.push_back(plain.rgb(c.token));
    }
    const Palette more = fresh(Mode::Light, true);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(name_of(cases[i].token)));
        EXPECT_EQ(before[i], Rgb::from_hex(cases[i].plain));
        EXPECT_EQ(more.rgb(cases[i].token), Rgb::from_hex(cases[i].more));
    }
    // InkFaint mixes toward the ink by 0.55.
    EXPECT_EQ(more.rgb(Token::InkFaint),
              Rgb::mix(Rgb::from_hex(0x515270), Rgb::from_hex(0x181935), 0.55));
}

TEST_F(PaletteTest, TheContrastSettingIsCachedUntilItChanges) {
    // The same palette is asked three times; only the cached setting changes in between.
    Palette p = fresh(Mode::Light, false);
    EXPECT_EQ(p.rgb(Token::InkSoft), Rgb::from_hex(0x515270));
    // The desktop changes without the watcher passing it on: still cached.
    desktop_.set({.increase_contrast = true});
    EXPECT_EQ(p.rgb(Token::InkSoft), Rgb::from_hex(0x515270));
    contrast_changed();
    EXPECT_EQ(p.rgb(Token::InkSoft), Rgb::from_hex(0x2F304D));
}

TEST_F(PaletteTest, OnlyTheGroundTokensFollowTheSkyPhase) {
    // Keeps the phase it was made with, so it still answers for daylight after the change below.
    const Palette day = fresh(Mode::Light);
    set_phase(sky::SkyPhase::Night);
    // Takes its mode from the desktop, unlike `fresh`. The comparison below works only while that
    // mode is light.
    const Palette night = current();
    EXPECT_EQ(night.phase, sky::SkyPhase::Night);
    for (std::uint8_t n = 0; n < TOKEN_KINDS; ++n) {
        const Token t = token(n);
        SCOPED_TRACE(std::string(name_of(t)));
        const bool phased =
            t == Token::Ground || t == Token::GroundLine || t == Token::GroundShadow;
        // Fails in both directions: when a ground token ignores the phase, and when another token
        // reacts to it.
        EXPECT_EQ(day.rgb(t) != night.rgb(t), phased);
    }
    EXPECT_EQ(night.rgb(Token::Ground), Rgb::from_hex(0x131320));
    EXPECT_EQ(night.rgb(Token::GroundLine), Rgb::from_hex(0x090910));
    EXPECT_EQ(night.rgb(Token::GroundShadow), Rgb::from_hex(0x131320));
}

TEST_F(PaletteTest, ThemesAreChosenByNameOrSettingCode) {
    // Has to come before the names are set, since themes are looked up in the current habitat.
    habitat::set_current(habitat::of("verazuv"));
    struct Case {
        const char* name;
        std::size_t theme;
    };
    // Case is ignored and an underscore stands for a space, so "rose_quartz" and "ROSE QUARTZ"
    // both give 3. Spaces still count: "rosequartz" and " citrine" are not found. A name that is
    // not found gives theme 0, as does "periwinkle", which belongs to jelly and not to this
    // habitat.
    const Case cases[] = {
        {"rose_quartz", 3}, {"ROSE QUARTZ", 3}, {"Rose quartz", 3},
        {"rosequartz", 0},  {"citrine", 1},     {"", 0},
        {"periwinkle", 0},  {" citrine", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_theme(c.name);
        EXPECT_EQ(theme(), c.theme);
        EXPECT_EQ(current().theme_tokens().name, habitat::of("verazuv").themes[c.theme].name);
    }
}

TEST_F(PaletteTest, OnlyRealChangesRestyle) {
    auto view = std::make_unique<QObject>();
    int restyles = 0;
    watch(view.get(), [&] { ++restyles; });
    set_theme("periwinkle");  // already theme 0
    set_phase(sky::SkyPhase::Day);
    EXPECT_EQ(restyles, 0);
    set_theme("midnight");
    EXPECT_EQ(restyles, 1);
    // Another spelling of the theme already in use, so nothing is redrawn: the comparison is by
    // theme, not by name.
    set_theme("Midnight");
    EXPECT_EQ(restyles, 1);
    set_phase(sky::SkyPhase::Dusk);
    // Repeating the phase adds no restyle; the total of 2 is one for the theme and one for dusk.
    set_phase(sky::SkyPhase::Dusk);
    EXPECT_EQ(restyles, 2);
}

TEST_F(PaletteTest, AThemeIndexBeyondTheListReadsTheLastTheme) {
    Palette p = fresh(Mode::Light);
    // Every habitat has four themes, so 9 is beyond the list. The lookup stops at the last theme
    // instead of reading past the end.
    p.theme = 9;
    EXPECT_EQ(p.theme_tokens().name, "Midnight");
    EXPECT_EQ(p.rgb(Token::Paper), p.habitat->themes.back().light[slot::PAPER]);
}

TEST_F(PaletteTest, TheGoldsAreTheSameEverywhere) {
    for (const habitat::Habitat* h : habitat::all()) {
        for (std::size_t t = 0; t < h->themes.size(); ++t) {
            for (Mode mode : {Mode::Light, Mode::Dark}) {
                // Built directly from its fields, so no shared habitat, theme or phase has to be
                // changed and put back.
                const Palette p{t, h, sky::SkyPhase::Day, mode};
                const bool dark = mode == Mode::Dark;
                EXPECT_EQ(p.rgb(Token::Gold), Rgb::from_hex(dark ? 0xF2C55C : 0xEDB532));
                EXPECT_EQ(p.rgb(Token::OnGold), Rgb::from_hex(dark ? 0x4A3A00 : 0x6B4A00));
            }
        }
    }
}

// Every theme, the derived ones too, keeps its text readable.
TEST_F(PaletteTest, EveryThemeKeepsItsInkReadable) {
    for (const habitat::Habitat* h : habitat::all()) {
        for (std::size_t t = 0; t < h->themes.size(); ++t) {
            for (Mode mode : {Mode::Light, Mode::Dark}) {
                const Palette p{t, h, sky::SkyPhase::Day, mode};
                SCOPED_TRACE(std::string(h->key) + " " + std::string(p.theme_tokens().name) +
                             (mode == Mode::Dark ? " dark" : " light"));
                EXPECT_GE(Rgb::contrast(p.rgb(Token::Ink), p.rgb(Token::Paper)), 4.5);
                EXPECT_GE(Rgb::contrast(p.rgb(Token::Ink), p.rgb(Token::Surface)), 4.5);
                // Text on the accent is held to a lower ratio than the ink, 3.0 against 4.5.
                EXPECT_GE(Rgb::contrast(p.rgb(Token::OnAccent), p.rgb(Token::Accent)), 3.0);
                // The selection colour is worked out from other tokens and not written in the
                // theme, so a new theme can break this without naming a selection colour.
                EXPECT_GE(Rgb::contrast(p.rgb(Token::Ink), p.rgb(Token::Selection)), 4.5);
            }
        }
    }
}

TEST(Selection, FallsBackToTheSurfaceWhenNoTintIsReadable) {
    // Only the three slots that matter to the selection are filled; the others keep their default.
    Tokens half{};
    half[slot::SURFACE] = Rgb::from_hex(0x808080);
    half[slot::ACCENT] = Rgb::from_hex(0x7F7F7F);
    half[slot::INK] = Rgb::from_hex(0x888888);
    // Surface, accent and ink are nearly the same grey, so no tint between the first two stands
    // out from the ink. The plain surface comes back unchanged.
    EXPECT_EQ(selection(half), Rgb::from_hex(0x808080));
    // A readable ink takes the first (strongest) tint.
    half[slot::SURFACE] = Rgb::from_hex(0xFFFFFF);
    half[slot::ACCENT] = Rgb::from_hex(0x0000FF);
    half[slot::INK] = Rgb::from_hex(0x000000);
    // Black reads well on white tinted with 0.4 of the blue accent, so the weaker tints are not
    // tried.
    EXPECT_EQ(selection(half), Rgb::mix(Rgb::from_hex(0xFFFFFF), Rgb::from_hex(0x0000FF), 0.4));
}

}  // namespace
}  // namespace quenlo::ui::design::palette
