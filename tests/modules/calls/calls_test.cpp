// The calls module: what counts as in use, when a call starts and ends, and
// the buttons that pass an app's microphone over.
#include "modules/calls/calls.hpp"

#include <gtest/gtest.h>

#include "modules/calls/strings.hpp"
#include "modules/sensing/fixture.hpp"
#include "modules/sensing/key.hpp"

namespace quenlo::modules::calls {
namespace {

using watch::Devices;
using watch::InUse;
using watch::Mic;
using watch::User;

// Readings are stamped with this plus a test's own small count of seconds.
constexpr std::uint64_t T0 = 1'700'000'000;

// The microphone is marked running even when the list of users is empty, which gives the case of a
// device in use by no known app.
Devices mic_by(std::vector<User> users, InUse camera = InUse::No) {
    return Devices{Mic{std::move(users), true}, camera};
}
const Devices QUIET{Mic{{}, false}, InUse::No};

TEST(CallsWatch, InUseByAnyAppButTheIgnoredAndDictation) {
    struct Case {
        const char* what;
        Devices devices;
        InUse in_use;
    };
    // One sure sign of use is enough, so a camera that is on decides even with the microphone
    // unread. Ignoring an app covers its microphone only: "obs" with the camera on is still Yes.
    // Dictation is left out although the ignored list passed below names only "obs".
    const Case cases[] = {
        {"nothing read", Devices{std::nullopt, InUse::CannotTell}, InUse::CannotTell},
        {"only the camera read", Devices{std::nullopt, InUse::Yes}, InUse::Yes},
        {"a device running, no app known", mic_by({}), InUse::Yes},
        {"an app", mic_by({{"firefox", "Firefox"}}), InUse::Yes},
        {"an ignored app", mic_by({{"obs", "OBS"}}), InUse::No},
        {"an ignored app with the camera on", mic_by({{"obs", "OBS"}}, InUse::Yes), InUse::Yes},
        {"dictation", mic_by({{"nerd-dictation", ""}}), InUse::No},
        {"the microphone idle", QUIET, InUse::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.devices.in_use({"obs"}), c.in_use);
    }
}

// Members are built in the order declared, so the feed must stand before the module that takes its
// starter. The settings are written before start so that the module finds itself on.
struct Fixture {
    Fixture() {
        world.section("calls", R"({"on": true})");
        module.start(host);
        module.poll(host, {});
    }
    testing::World world{strings::STRINGS};
    testing::Feed<Devices> feed;
    Calls module{feed.starter()};
    test_support::RecordingHost host = world.host("calls");

    // Time passes only through the stamp on the reading, so no test has to wait.
    void at(std::uint64_t s, Devices d) {
        feed.send(std::move(d), T0 + s);
        module.poll(host, {});
    }
};

// In use from 0: at 4 only four seconds have passed, at 8 the five are over and the call starts.
// Quiet from 12: at 24 that is twelve seconds, still in the call, and at 28 it is sixteen, past
// the fifteen.
TEST(Calls, ACallStartsAfterFiveSecondsAndEndsAfterFifteen) {
    Fixture f;
    const Devices zoom = mic_by({{"us.zoom.Zoom", "Zoom"}});
    f.at(0, zoom);
    f.at(4, zoom);
    EXPECT_TRUE(f.host.stances.empty());
    f.at(8, zoom);
    ASSERT_EQ(f.host.stances.size(), 1u);
    EXPECT_EQ(f.host.stances[0]->tag, module::Stance::Edge);  // keeps out of sight by default
    EXPECT_EQ(f.module.readings().size(), 1u);
    f.at(12, QUIET);
    f.at(24, QUIET);
    EXPECT_EQ(f.host.stances.size(), 1u);
    f.at(28, QUIET);
    // An empty stance takes back the one set when the call began.
    EXPECT_EQ(f.host.stances.back(), std::nullopt);
}

TEST(Calls, TheIgnoreButtonNamesTheAppByItsIdNotItsPlace) {
    Fixture f;
    const Devices two = mic_by({{"org.gnome.SoundRecorder", "Sound Recorder"}, {"zoom", "Zoom"}});
    for (std::uint64_t s : {0, 4, 8})
        f.at(s, two);
    // The button carries a number made from the app's id, so "zoom" is the one ignored although it
    // is second in the list.
    const auto item = sensing::item_of("zoom");
    f.module.input(module::Input{module::ControlKey{"ignore", item}, module::Press{}}, f.host);
    EXPECT_EQ(f.module.prefs().ignored, (std::vector<std::string>{"zoom"}));
    // A number that stands for no app shown changes nothing.
    f.module.input(module::Input{module::ControlKey{"ignore", item + 1}, module::Press{}}, f.host);
    EXPECT_EQ(f.module.prefs().ignored.size(), 1u);
}

}  // namespace
}  // namespace quenlo::modules::calls
