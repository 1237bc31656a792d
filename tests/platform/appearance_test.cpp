/*
 * Checks how a display setting is decided from an override, the portal, GSettings and a default,
 * first through plain functions and then in a live Desktop. The live test gives the Desktop two
 * sources that hand back Readings the test still holds, so it can edit a Reading, call on_change
 * on the portal source and see which signals follow. The signal handlers run inside the emit, so
 * the counters can be read straight after each step without an event loop.
 */
#include "platform/appearance.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace quenlo::platform::appearance {
namespace {

TEST(Appearance, PortalNumbersMeanWhatThePortalSays) {
    EXPECT_EQ(dark_from_color_scheme(1), std::optional<bool>(true));
    EXPECT_EQ(dark_from_color_scheme(2), std::optional<bool>(false));
    EXPECT_EQ(dark_from_color_scheme(0), std::nullopt);
    EXPECT_EQ(dark_from_color_scheme(7), std::nullopt);
    EXPECT_EQ(from_preference(1), std::optional<bool>(true));
    EXPECT_EQ(from_preference(0), std::nullopt);
}

TEST(Appearance, TheOverrideWinsThenThePortalThenGSettings) {
    struct Case {
        std::optional<bool> override_value, portal, gsettings;
        bool fallback, want;
    };
    // An explicit false is an answer, not a gap: in the fourth row the portal's false beats the
    // GSettings true, and the fallback counts only when the other three are unset.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false, false},
        {std::nullopt, std::nullopt, std::nullopt, true, true},
        {std::nullopt, std::nullopt, true, false, true},
        {std::nullopt, false, true, false, false},
        {std::nullopt, true, false, false, true},
        {false, true, true, true, false},
        {true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.override_value.value_or(-1) << c.portal.value_or(-1)
                                        << c.gsettings.value_or(-1));
        EXPECT_EQ(resolve(c.override_value, c.portal, c.gsettings, c.fallback), c.want);
    }
}

class Fixed final : public Source {
  public:
    // The Reading is borrowed and must outlive this source; each read() copies its current state.
    explicit Fixed(Reading* reading) : reading_(reading) {}
    Reading read() const override { return *reading_; }

  private:
    Reading* reading_;
};

TEST(Appearance, TheDesktopMergesItsSourcesAndSaysWhatChanged) {
    Reading portal{.dark = true};
    Reading gsettings{.increase_contrast = true, .reduce_motion = false};
    auto portal_source = std::make_unique<Fixed>(&portal);
    auto gsettings_source = std::make_unique<Fixed>(&gsettings);
    // Taken before the move, since the Desktop then owns the source and portal_source is null.
    Fixed* p = portal_source.get();
    Desktop desktop(std::move(portal_source), std::move(gsettings_source));
    EXPECT_TRUE(desktop.dark());
    EXPECT_TRUE(desktop.increase_contrast());
    EXPECT_FALSE(desktop.reduce_motion());

    int appearance = 0;
    int options = 0;
    QObject::connect(&desktop, &Desktop::appearance_changed, [&] { ++appearance; });
    QObject::connect(&desktop, &Desktop::display_options_changed, [&] { ++options; });
    // Editing the Reading tells nobody; the Desktop hears of both edits in the single on_change
    // call, hence one signal of each kind.
    portal.dark = false;
    portal.reduce_motion = true;
    p->on_change();
    EXPECT_EQ(appearance, 1);
    EXPECT_EQ(options, 1);
    EXPECT_TRUE(desktop.reduce_motion());
    // Nothing new: nothing said.
    p->on_change();
    EXPECT_EQ(appearance, 1);
    EXPECT_EQ(options, 1);

    desktop.set_override(Setting::reduce_motion, false);
    EXPECT_FALSE(desktop.reduce_motion());
    EXPECT_EQ(options, 2);
    // The merged value is already false from the portal, so this override changes nothing and
    // emits nothing.
    desktop.set_override(Setting::dark, false);
    EXPECT_EQ(appearance, 1);
    // Clearing the override uncovers the portal's true, which outranks the GSettings false.
    desktop.set_override(Setting::reduce_motion, std::nullopt);
    EXPECT_TRUE(desktop.reduce_motion());
}

TEST(Appearance, WithoutSourcesEverySettingHasItsDefault) {
    Desktop desktop(nullptr, nullptr);
    EXPECT_FALSE(desktop.dark());
    EXPECT_FALSE(desktop.increase_contrast());
    EXPECT_FALSE(desktop.reduce_motion());
}

}  // namespace
}  // namespace quenlo::platform::appearance
