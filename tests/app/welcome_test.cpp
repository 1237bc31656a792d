// What the welcome is offered: the login switch and the kinds as the modules'
// settings show them, and the offer's flags byte by byte.

#include <gtest/gtest.h>

#include "app/welcome/offer.hpp"
#include "core_fixture.hpp"

namespace quenlo::app::welcome {
namespace {

using module::ui::Section;
namespace control = module::ui::control;

// Wraps one control in a section of its own, which lets a test list the sections in the order it
// wants them searched.
Section with(module::ui::Control c) {
    Section s;
    s.controls.push_back(std::move(c));
    return s;
}

// Count may be at most 3, the length of the ids table. The chosen index is passed on unchecked,
// and may be empty to stand for no choice.
control::Kinds kinds(std::size_t count, std::optional<std::size_t> chosen,
                     std::string_view key = "kind") {
    control::Kinds k;
    k.key = module::ControlKey{key, 0};
    k.chosen = chosen;
    static constexpr std::string_view ids[] = {"jelly", "verazuv", "vuvev"};
    for (std::size_t i = 0; i < count; ++i) {
        k.kinds.push_back({ids[i], std::string(ids[i]), ""});
    }
    return k;
}

TEST(WelcomeOffer, TheFlagsOneByteEachFrenchLowest) {
    EXPECT_EQ(Offer{}.bits(), 0u);
    EXPECT_EQ((Offer{.french = true}).bits(), 0x1u);
    // Login sits in the second byte and brain in the fourth, each as a 1. The battery flag below
    // lands in the fifth byte, so the result needs more than 32 bits.
    EXPECT_EQ((Offer{.login = true, .brain = true}).bits(), 0x01'00'01'00u);
    EXPECT_EQ((Offer{.no_battery = true}).bits(), 0x01'00'00'00'00u);
}

// The match is on the key, both name and number: `second` has the same label but number 1 and is
// passed over. An empty result means there is no such switch, while false means it is there and
// off. The decoys are on, so picking one by mistake would give true.
TEST(WelcomeOffer, TheLoginSwitchIsTheFirstOpenToggle) {
    const control::Toggle other{"Other", std::nullopt, {"other", 0}, true};
    const control::Toggle second{"Open", std::nullopt, {"open", 1}, true};
    const control::Toggle open{"Open", std::nullopt, {"open", 0}, false};
    EXPECT_EQ(login_switch(std::vector<Section>{}), std::nullopt);
    EXPECT_EQ(login_switch(std::vector<Section>{with(other), with(second)}), std::nullopt);
    EXPECT_EQ(login_switch(std::vector<Section>{with(other), with(open)}), false);
}

TEST(WelcomeOffer, KindsOnlyWhenMoreThanOneIsListed) {
    EXPECT_EQ(kinds_offered(std::vector<Section>{with(kinds(1, 0))}), std::nullopt);
    // Three kinds under another key are not offered: the control must be keyed "kind".
    EXPECT_EQ(kinds_offered(std::vector<Section>{with(kinds(3, 2, "look"))}), std::nullopt);
    const auto found = kinds_offered(std::vector<Section>{with(kinds(3, std::nullopt))});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->first.size(), 3u);
    EXPECT_EQ(found->second, 0u) << "none chosen counts as the first";
    EXPECT_EQ(kinds_offered(std::vector<Section>{with(kinds(2, 1))})->second, 1u);
}

TEST(WelcomeOffer, TheCoreReadsItFromItsModulesAndSafeBootNeverSaysNoBattery) {
    testing::CoreFixture f({"creature", "login", "brain"},
                           {{"QUENLO_SAFE_BOOT", "1"}, {"QUENLO_LANG", "fr"}});
    f.module("login").sections = {with(control::Toggle{"Open", std::nullopt, {"open", 0}, true})};
    f.module("creature").sections = {with(kinds(2, 1))};
    EXPECT_EQ(f.core().login_switch(), true);
    // Comparing whole offers also checks the flags not listed here, so no_battery has to be false
    // under safe boot.
    EXPECT_EQ(f.core().welcome_offer(),
              (Offer{.french = true, .login = true, .kinds = true, .brain = true}));

    // Without the login and brain modules, and with no kinds listed, each flag falls back to
    // false.
    testing::CoreFixture plain({"creature", "a"}, {{"QUENLO_SAFE_BOOT", "1"}});
    EXPECT_EQ(plain.core().login_switch(), std::nullopt);
    EXPECT_EQ(plain.core().welcome_offer(), Offer{});
}

}  // namespace
}  // namespace quenlo::app::welcome
