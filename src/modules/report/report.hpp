#pragma once
// The module "report": the way to the problem report. Its menu item and its
// settings button ask the app for the report sheet; after a start that took
// a fresh crash record it says so once and offers the report at the top of
// the creature menu until the report was opened. It keeps no settings.

#include <string>
#include <string_view>
#include <vector>

#include "module/module.hpp"

namespace quenlo::modules::report {

class Report final : public module::Module {
  public:
    // Built from whether the previous run left a crash record.
    explicit Report(bool fresh_crash) : fresh_crash_(fresh_crash) {}

    std::string_view id() const override { return "report"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    // Tells of a fresh crash once, at the first poll.
    void poll(module::Host& host, module::Instant now) override;
    // "open" (a press): asks for the report sheet; "crashed" (the alert was
    // seen): nothing more is said.
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;

    // Whether this start took a crash record left by the previous run.
    bool fresh_crash() const { return fresh_crash_; }

  private:
    bool fresh_crash_;
    bool told_ = false;    // the crash alert was asked for
    bool opened_ = false;  // the report was asked for since the start
};

}  // namespace quenlo::modules::report
