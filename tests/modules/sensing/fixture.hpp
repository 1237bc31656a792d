#pragma once
// What the sensing modules' tests share: a settings file in a temporary
// folder with the texts of one module, a recording host over them, and
// samplers fed by the test instead of a thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "modules/sensing/sampler.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::testing {

// A settings file and the texts of one module, in English unless told.
struct World {
    explicit World(i18n::Strings strings, i18n::Lang lang = i18n::Lang::En)
        : tr(lang, {i18n::core::STRINGS, strings}) {
        tr.name = "Olive";
    }

    test_support::RecordingHost host(std::string_view id) {
        return test_support::RecordingHost(prefs, tr, id);
    }

    // Writes one section of the settings file as the user's file would hold it.
    void section(std::string_view id, std::string_view json_text) {
        auto value = json::parse(json_text);
        (void)prefs.write(id, *value);
    }

    test_support::TempFolder folder;
    prefs::Prefs prefs = prefs::Prefs::open(folder.path());
    i18n::Tr tr;
};

// Hands out samplers without threads and feeds the newest one. Must outlive
// the module it feeds.
template <class T>
class Feed {
  public:
    std::function<std::optional<sensing::Sampler<T>>()> starter() {
        return [this]() -> std::optional<sensing::Sampler<T>> {
            ++started;
            if (refuse)
                return std::nullopt;
            auto [sampler, sender] = sensing::Sampler<T>::fed("test");
            sender_ = std::move(sender);
            return std::move(sampler);
        };
    }

    // Queues a reading stamped `at` (Unix seconds).
    void send(T value, std::uint64_t at = 1'700'000'000) {
        (void)sender_.send(sensing::Stamped<T>{std::move(value), at});
    }

    // False once the module dropped the sampler it was given.
    bool running() const { return sender_.connected(); }

    int started = 0;
    bool refuse = false;  // give no sampler, as in safe boot

  private:
    base::Sender<sensing::Stamped<T>> sender_;
};

// The texts of a module's cards, in order.
template <class M>
std::vector<std::string> values(const M& module, const i18n::Tr& tr) {
    std::vector<std::string> out;
    for (const auto& card : module.cards(tr))
        out.push_back(card.value);
    return out;
}

}  // namespace quenlo::modules::testing
