/*
 * Checks what a module does when it leaves the optional operations at their defaults, and how a
 * carried promise is used up. A PlainModule is called through its Module base: the queries must
 * come back empty, and the calls that get a host must leave a RecordingHost with nothing asked.
 * carry::receive is then run with a counting promise and with a null one.
 */
#include "module/module.hpp"

#include <gtest/gtest.h>

#include "test_support/plain_module.hpp"
#include "test_support/recording_host.hpp"

namespace quenlo::module {
namespace {

TEST(ModuleDefaults, AModuleWithNoOptionalOperationsShowsNothingAndCatchesNothing) {
    test_support::PlainModule plain("plain");
    const Module& module = plain;
    const i18n::Tr tr(i18n::Lang::En, {});
    EXPECT_TRUE(module.menu(tr).empty());
    EXPECT_TRUE(module.cards(tr).empty());
    EXPECT_TRUE(module.card_more(ControlKey{"card", 0}, tr).empty());
    EXPECT_TRUE(module.catalogue(tr).empty());
    EXPECT_FALSE(module.panel(tr).has_value());
    EXPECT_FALSE(module.glance(tr).has_value());
    EXPECT_FALSE(module.conversation(tr).has_value());
    EXPECT_TRUE(module.readings().empty());
    EXPECT_EQ(module.catcher(), carry::Catching::Nothing);
}

TEST(ModuleDefaults, DefaultCallsAskNothingOfTheHost) {
    test_support::PlainModule plain("plain");
    Module& module = plain;
    prefs::Prefs prefs;
    const i18n::Tr tr(i18n::Lang::En, {});
    test_support::RecordingHost host(prefs, tr, "plain");
    module.poll(host, Instant{});
    std::vector<carry::Thing> things;
    // One file and one link, so that the default caught is given both sorts of thing.
    things.emplace_back(carry::File{"/tmp/a"});
    things.emplace_back(carry::Link{"https://example.org", "Example"});
    module.caught(std::move(things), host);
    module.gave(carry::Given{{"/tmp/a"}, true, false}, host);
    module.carry_tapped(host);
    module.quit(host);
    EXPECT_EQ(host.asked(), 0u);
}

// A promise that counts what it was asked.
class CountingPromise : public carry::Promise {
  public:
    explicit CountingPromise(int& received) : received_(received) {}
    std::vector<std::string> names() const override { return {"a.png"}; }
    void receive_into(const std::string& folder, Received received) override {
        ++received_;
        received(folder + "/a.png");
    }

  private:
    // A reference, because receive takes ownership of the promise and the test still needs the
    // count afterwards.
    int& received_;
};

TEST(CarryPromise, ReceiveSpendsThePromiseOnce) {
    int asked = 0;
    std::vector<std::string> got;
    carry::receive(std::make_unique<CountingPromise>(asked), "/tmp/in",
                   [&](std::expected<std::string, std::string> file) {
                       got.push_back(file.value_or("error"));
                   });
    // A null promise must not reach the callback; if it did, "none" would turn up as a second
    // entry in got.
    carry::receive(nullptr, "/tmp/in", [&](auto) { got.push_back("none"); });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(got, std::vector<std::string>{"/tmp/in/a.png"});
}

}  // namespace
}  // namespace quenlo::module
