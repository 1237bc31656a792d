#pragma once
// What the tests of the day modules share: a pinned local time zone and
// clock, a host over a settings file in a temporary folder with the day
// modules' and the core's texts, and a made-up bridge the test feeds.

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "modules/agenda/kit.hpp"
#include "modules/agenda/strings.hpp"
#include "modules/reminders/strings.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::day_testing {

// Local times in Paris (UTC+1 in March 2024, before daylight saving time).
inline void pin_zone() {
    ::setenv("TZ", "Europe/Paris", 1);
    ::tzset();
}

// The Unix time of a local time in Paris in 2024.
inline std::uint64_t in_2024(int month, int day, int hour, int minute = 0, int second = 0) {
    pin_zone();
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<std::uint64_t>(std::mktime(&local));
}

// The Unix time of a local time on Wednesday 13 March 2024, `days` later.
inline std::uint64_t at(int hour, int minute = 0, int days = 0, int second = 0) {
    return in_2024(3, 13 + days, hour, minute, second);
}

// A bridge whose news the test queues and whose acts it reads.
template <class T>
class FakeFeed final : public agenda::kit::Feed<T> {
  public:
    struct Script {
        std::deque<agenda::kit::News<T>> news;
        std::vector<std::string> acts;
        int opened = 0;
    };
    explicit FakeFeed(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    std::vector<agenda::kit::News<T>> drain() override {
        std::vector<agenda::kit::News<T>> out(script_->news.begin(), script_->news.end());
        script_->news.clear();
        return out;
    }
    void act(std::string_view argument) override { script_->acts.emplace_back(argument); }

  private:
    std::shared_ptr<Script> script_;
};

// The settings file, the texts in a language and a recording host for one module.
struct Desk {
    explicit Desk(std::string_view id, i18n::Lang lang = i18n::Lang::En,
                  std::optional<std::string> file = std::nullopt)
        : module_id(id) {
        pin_zone();
        if (file) {
            const auto written =
                base::write_file(folder.path() / "settings.json", *file, base::Access::Private);
            if (!written)
                throw std::runtime_error(written.error());
        }
        prefs = std::make_unique<prefs::Prefs>(prefs::Prefs::open(folder.path()));
        tr = std::make_unique<i18n::Tr>(
            lang, std::initializer_list<i18n::Strings>{
                      i18n::core::STRINGS, agenda::strings::STRINGS, reminders::strings::STRINGS});
        tr->name = "Olive";
        tr->address = i18n::Address::Vous;
        host = std::make_unique<test_support::RecordingHost>(*prefs, *tr, module_id);
    }

    // The section as the file now holds it.
    json::Value section() const {
        return prefs->map().value(std::string(module_id), json::Value());
    }

    std::string module_id;
    test_support::TempFolder folder;
    std::unique_ptr<prefs::Prefs> prefs;
    std::unique_ptr<i18n::Tr> tr;
    std::unique_ptr<test_support::RecordingHost> host;
};

}  // namespace quenlo::modules::day_testing
