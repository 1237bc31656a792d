#pragma once
// The least a module is until its own work lands: its id, its name from its
// text table, and nothing to show. Each module's folder derives from this
// and drops it once the module is built for real.

#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/module.hpp"

namespace quenlo::modules::standin {

class StandIn : public module::Module {
  public:
    // `strings` holds `title_key`, the module's name, in English and French.
    StandIn(std::string_view id, std::string_view title_key, i18n::Strings strings)
        : id_(id), title_key_(title_key), strings_(strings) {}

    std::string_view id() const override { return id_; }
    i18n::Strings strings() const override { return strings_; }
    std::string name(const i18n::Tr& tr) const override { return tr.with(title_key_); }
    void start(module::Host& host) override { (void)host; }
    void input(module::Input input, module::Host& host) override {
        (void)input;
        (void)host;
    }
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override {
        (void)tr;
        return {};
    }

  private:
    std::string_view id_;
    std::string_view title_key_;
    i18n::Strings strings_;
};

}  // namespace quenlo::modules::standin
