// The login module over a login item the test holds.
#include "modules/login/login.hpp"

#include <gtest/gtest.h>

#include "modules/login/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::login {
namespace {

namespace ui = module::ui;

// A login item in memory that counts what it was asked.
struct Item final : service::Service {
    // What the system would report. Tests set it directly to imitate a change made outside the
    // module.
    std::uint8_t state = service::NOT_REGISTERED;
    std::optional<std::string> refuse;
    int reads = 0, enrolled = 0, withdrawn = 0, opened = 0;

    std::uint8_t status() override {
        ++reads;
        return state;
    }
    // Counts the call before it may refuse, and a refusal leaves `state` as it was, so a test can
    // tell a refused try from one that was not made.
    std::expected<void, std::string> enroll() override {
        ++enrolled;
        if (refuse)
            return std::unexpected(*refuse);
        state = service::ENABLED;
        return {};
    }
    std::expected<void, std::string> withdraw() override {
        ++withdrawn;
        state = service::NOT_REGISTERED;
        return {};
    }
    void open_settings() override { ++opened; }
};

// Lets a test choose which settings page is open; none is until `page` is set.
class PageHost final : public test_support::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    std::optional<ui::Page> page_shown() const override { return page; }
    std::optional<ui::Page> page;
};

// Starts the module over an `Item` that the module owns. `item` is a plain pointer to it, valid
// only as long as `module` keeps its service.
struct Fixture {
    explicit Fixture(install::Seat seat = install::Seat::InApplications, bool quiet = false,
                     std::uint8_t state = service::NOT_REGISTERED) {
        auto owned = std::make_unique<Item>();
        // Taken before the move below, which leaves `owned` empty.
        item = owned.get();
        // Set before the start, so that the module's first look at the item already finds this
        // state.
        item->state = state;
        module.emplace(install::Running{std::nullopt, seat}, quiet, std::move(owned));
        module->start(host);
    }
    testing::World world{strings::STRINGS};
    Item* item = nullptr;
    std::optional<Login> module;
    // Built from `world`, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    PageHost host{world.prefs, world.tr, "login"};

    void toggle(bool on) {
        module->input(module::Input{module::ControlKey{"open", 0}, module::Toggle{on}}, host);
    }
    std::vector<ui::Control> controls() { return module->settings(world.tr).at(0).controls; }
};

// Three fixtures: two where the switch already stands as asked, and one that goes on and off again
// with a real change each way.
TEST(Login, TogglingChangesTheItemOnlyWhenItDiffers) {
    Fixture waiting(install::Seat::InApplications, false, service::AWAITING_APPROVAL);
    waiting.toggle(true);
    // An item awaiting approval already counts as on, so switching on must not enroll it a second
    // time.
    EXPECT_EQ(waiting.item->enrolled, 0);
    // Even with nothing to change, the settings are marked for a redraw.
    EXPECT_EQ(waiting.host.marks, (std::vector<module::Part>{module::Part::Settings}));

    Fixture missing(install::Seat::InApplications, false, service::NOT_FOUND);
    missing.toggle(false);
    // An item that was not found counts as off, which leaves nothing to withdraw.
    EXPECT_EQ(missing.item->withdrawn, 0);

    Fixture f;
    f.toggle(true);
    EXPECT_EQ(f.item->enrolled, 1);
    EXPECT_EQ(f.module->status(), service::ENABLED);
    f.toggle(false);
    EXPECT_EQ(f.item->withdrawn, 1);
    EXPECT_EQ(f.module->status(), service::NOT_REGISTERED);
}

TEST(Login, ARefusalIsShownUntilAChangeSucceeds) {
    Fixture f(install::Seat::InApplications, false, service::NOT_FOUND);
    // Changed after the start, so the module began with NOT_FOUND and meets the new state only
    // through the toggle.
    f.item->state = service::NOT_REGISTERED;
    f.item->refuse = "disk full";
    f.toggle(true);
    auto controls = f.controls();
    // The switch, then the line with the reason that `enroll` gave.
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(std::get<ui::control::Say>(controls[1]).text,
              "The change could not be made (disk full).");
    // Without the refusal the same toggle enrolls the item, and the line goes away, leaving the
    // switch alone.
    f.item->refuse.reset();
    f.toggle(true);
    EXPECT_EQ(f.controls().size(), 1u);
}

TEST(Login, WaitingForApprovalShowsTheSwitchOnAndTheButton) {
    Fixture f(install::Seat::InApplications, false, service::AWAITING_APPROVAL);
    const auto controls = f.controls();
    ASSERT_EQ(controls.size(), 2u);
    // On, although the item is not ENABLED yet: the user's wish is shown, and the button leads to
    // where it can be approved.
    EXPECT_TRUE(std::get<ui::control::Toggle>(controls[0]).on);
    EXPECT_EQ(std::get<ui::control::Button>(controls[1]).key, (module::ControlKey{"items", 0}));
    f.module->input(module::Input{module::ControlKey{"items", 0}, module::Press{}}, f.host);
    EXPECT_EQ(f.item->opened, 1);
}

TEST(Login, TheStartupPageReadsTheItemOncePerOpening) {
    Fixture f;
    // Reads made while starting are set aside, so the test holds however many there are.
    const int at_start = f.item->reads;
    f.host.page = ui::Page::Startup;
    f.item->state = service::ENABLED;  // changed by hand meanwhile
    f.module->poll(f.host, {});
    f.module->poll(f.host, {});
    // Two polls with the page open cost one read: the first sees the page open, the second finds
    // it still open.
    EXPECT_EQ(f.item->reads, at_start + 1);
    EXPECT_EQ(f.module->status(), service::ENABLED);
    // One mark for two polls, since only the first found a state that differed from the known one.
    EXPECT_EQ(f.host.marks, (std::vector<module::Part>{module::Part::Settings}));
    f.host.page = ui::Page::About;
    // The module learns that the page was left only by polling, so without this poll the return to
    // Startup would not count as a new opening.
    f.module->poll(f.host, {});
    f.host.page = ui::Page::Startup;
    f.module->poll(f.host, {});
    EXPECT_EQ(f.item->reads, at_start + 2);
}

TEST(Login, ACopyThatCannotOpenAtLoginSaysWhyAndTouchesNothing) {
    struct Case {
        install::Seat seat;
        bool quiet;
        const char* key;
    };
    // The second case sits in the right folder and is held back by `quiet` alone; the others are
    // held back by where the copy lies.
    const Case cases[] = {
        {install::Seat::NoBundle, false, "login.seat_loose"},
        {install::Seat::InApplications, true, "login.quiet"},
        {install::Seat::Translocated, false, "login.seat_temporary"},
        {install::Seat::DiskImage, false, "login.seat_temporary"},
        {install::Seat::Elsewhere, false, "login.seat_elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Fixture f(c.seat, c.quiet);
        f.toggle(true);
        // Neither count can go down, so a sum of 0 proves both are 0: neither the start nor the
        // toggle reached the item.
        EXPECT_EQ(f.item->reads + f.item->enrolled, 0);
        const auto controls = f.controls();
        // The explanation stands alone, with no switch to press.
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(std::get<ui::control::Say>(controls[0]).text, f.world.tr.with(c.key));
    }
}

}  // namespace
}  // namespace quenlo::modules::login
