#include "module/module.hpp"

#include <gtest/gtest.h>

#include "test_support/plain_module.hpp"

namespace quenlo::module {
namespace {

// A host that refuses to be used: the defaults of a module must not ask
// anything of it.
class UnusedHost : public Host {
  public:
    prefs::ModulePrefs prefs() override { return prefs::ModulePrefs(prefs_, "unused"); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(Gesture) override { ++used; }
    void stance(std::optional<Stance>) override { ++used; }
    void changed(Part) override { ++used; }
    void problem(std::optional<std::string>) override { ++used; }
    void setup(const Setup&) override { ++used; }
    void remark(ui::Remark) override { ++used; }
    void alert(std::optional<Alert>) override { ++used; }
    const talk::Survey* survey() const override { return nullptr; }
    void want_survey() override { ++used; }
    void act(std::string_view, Input) override { ++used; }
    void answer(std::string_view) override { ++used; }
    void open_talk() override { ++used; }
    void show(Sheet) override { ++used; }
    bool panel_open() const override { return false; }
    std::optional<ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry>) override { ++used; }
    bool in_call() const override { return false; }

    int used = 0;

  private:
    prefs::Prefs prefs_;
    i18n::Tr tr_{i18n::Lang::En, {}};
};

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
    EXPECT_FALSE(module.catcher().has_value());
}

TEST(ModuleDefaults, DefaultCallsAskNothingOfTheHost) {
    test_support::PlainModule plain("plain");
    Module& module = plain;
    UnusedHost host;
    module.poll(host, Instant{});
    std::vector<carry::Thing> things;
    things.emplace_back(carry::File{"/tmp/a"});
    things.emplace_back(carry::Link{"https://example.org", "Example"});
    module.caught(std::move(things), host);
    module.gave(carry::Given{{"/tmp/a"}, true, false}, host);
    module.carry_tapped(host);
    module.quit(host);
    EXPECT_EQ(host.used, 0);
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
    int& received_;
};

TEST(CarryPromise, ReceiveSpendsThePromiseOnce) {
    int asked = 0;
    std::vector<std::string> got;
    carry::receive(std::make_unique<CountingPromise>(asked), "/tmp/in",
                   [&](std::expected<std::string, std::string> file) {
                       got.push_back(file.value_or("error"));
                   });
    carry::receive(nullptr, "/tmp/in", [&](auto) { got.push_back("none"); });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(got, std::vector<std::string>{"/tmp/in/a.png"});
}

}  // namespace
}  // namespace quenlo::module
