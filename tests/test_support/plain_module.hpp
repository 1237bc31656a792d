#pragma once
// A module with only the required operations, for tests of the code that
// holds and calls modules. What it is asked to do it records; `on_input`
// lets a test make requests through the host it is handed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/module.hpp"

namespace quenlo::test_support {

class PlainModule : public module::Module {
  public:
    explicit PlainModule(std::string_view id) : id_(id) {}

    std::string_view id() const override { return id_; }
    i18n::Strings strings() const override { return {}; }
    std::string name(const i18n::Tr&) const override { return std::string(id_); }
    void start(module::Host&) override { ++started; }
    void input(module::Input input, module::Host& host) override {
        inputs.push_back(input);
        if (on_input) {
            on_input(host);
        }
    }
    std::vector<module::ui::Section> settings(const i18n::Tr&) const override { return {}; }

    int started = 0;
    std::vector<module::Input> inputs;
    std::function<void(module::Host&)> on_input;

  private:
    std::string_view id_;
};

// A plain module that takes things dropped on the creature.
class CatchingModule : public PlainModule {
  public:
    CatchingModule(std::string_view id, module::carry::Catching catching)
        : PlainModule(id), catching_(catching) {}
    module::carry::Catching catcher() const override { return catching_; }

  private:
    module::carry::Catching catching_;
};

}  // namespace quenlo::test_support
