// Global shortcuts on a real X display: a key another program grabbed is
// refused, a press sent through XTEST reaches the registered action and no
// other, and a dropped registration gives the key back.
#include <gtest/gtest.h>

#include <QTest>

#include "test_support/wait_until.hpp"
#include "ui/surroundings/hotkey/grabs.hpp"
#include "ui/window/x11.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::hotkey {
namespace {

using module::pocket::keys::Keys;
using test_support::OtherClient;
namespace ks = test_support;

constexpr std::uint16_t CONTROL_ALT = x11::keymask::CONTROL | x11::keymask::ALT;

Keys control_alt_space(bool shift = false) {
    Keys k;  // control + option + space
    k.shift = shift;
    return k;
}

class HotkeyGuiTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!x11::available() || !other_.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
    }
    OtherClient other_;
    Grabs grabs_{[] { return std::vector<std::string>{}; }};
};

TEST_F(HotkeyGuiTest, AKeyAnotherProgramHoldsIsRefused) {
    ASSERT_TRUE(other_.grab(ks::XK_SPACE, CONTROL_ALT));
    EXPECT_EQ(grabs_.register_as(control_alt_space(), 1, [] {}), nullptr);
    // With Caps Lock on the other program's grab is a different combination;
    // ours gave every variant back.
    other_.ungrab(ks::XK_SPACE, CONTROL_ALT);
    auto registered = grabs_.register_as(control_alt_space(), 1, [] {});
    ASSERT_NE(registered, nullptr);
    EXPECT_FALSE(other_.grab(ks::XK_SPACE, CONTROL_ALT)) << "now the app holds it";
    // The same keys twice within the app are refused too.
    EXPECT_EQ(grabs_.register_as(control_alt_space(), 2, [] {}), nullptr);
    registered.reset();
    EXPECT_TRUE(other_.grab(ks::XK_SPACE, CONTROL_ALT)) << "dropping gives the key back";
    other_.ungrab(ks::XK_SPACE, CONTROL_ALT);
}

TEST_F(HotkeyGuiTest, APressReachesItsOwnActionOnly) {
    int pocket = 0;
    int talk = 0;
    auto first = grabs_.register_as(control_alt_space(), 1, [&] { ++pocket; });
    auto second = grabs_.register_as(control_alt_space(true), 2, [&] { ++talk; });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    other_.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
    EXPECT_TRUE(QTest::qWaitFor([&] { return pocket == 1; }, ks::PATIENCE_MS));
    EXPECT_EQ(talk, 0);

    // The keys come in the order they were pressed: once the second press
    // has run its action, the first has run all it will.
    other_.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SHIFT_L, ks::XK_SPACE});
    EXPECT_TRUE(QTest::qWaitFor([&] { return talk == 1; }, ks::PATIENCE_MS));
    EXPECT_EQ(pocket, 1);

    // Space alone, or after the registration went, runs nothing: looked at
    // once a press after them has run.
    other_.type({ks::XK_SPACE});
    first.reset();
    other_.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
    other_.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SHIFT_L, ks::XK_SPACE});
    EXPECT_TRUE(QTest::qWaitFor([&] { return talk == 2; }, ks::PATIENCE_MS));
    EXPECT_EQ(pocket, 1);
}

}  // namespace
}  // namespace quenlo::ui::hotkey
