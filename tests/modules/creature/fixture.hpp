#pragma once
// A creature module over a settings file in a temporary folder, with made-up
// probes and a host that notes, in order, everything the module asks of it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/prefs.hpp"
#include "modules/creature/creature.hpp"
#include "modules/creature/strings.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::creature::testing {

// A recording host that also keeps one line per request, in the order asked:
// "prefs" (the settings section is taken, to read or to save), "problem" or
// "problem none",
// "changed 0", "setup", "remark".
class OrderedHost : public test_support::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    prefs::ModulePrefs prefs() override {
        events.push_back("prefs");
        return RecordingHost::prefs();
    }
    void problem(std::optional<std::string> text) override {
        events.push_back(text ? "problem" : "problem none");
        RecordingHost::problem(std::move(text));
    }
    void changed(module::Part part) override {
        events.push_back("changed " + std::to_string(static_cast<int>(part)));
        RecordingHost::changed(part);
    }
    void setup(const module::Setup& setup) override {
        events.push_back("setup");
        RecordingHost::setup(setup);
    }
    void remark(module::ui::Remark remark) override {
        events.push_back("remark");
        RecordingHost::remark(std::move(remark));
    }
    std::vector<std::string> events;
};

using Variables = std::map<std::string, std::string, std::less<>>;

// One variable when it has a value, else none.
inline Variables variable(std::string name, const std::optional<std::string>& value) {
    Variables out;
    if (value)
        out.emplace(std::move(name), *value);
    return out;
}

struct Bench {
    // `file`: the settings file's text, none for no file.
    explicit Bench(std::optional<std::string> file = std::nullopt, Variables variables = {},
                   i18n::Lang lang = i18n::Lang::En) {
        if (file) {
            const auto written = base::write_file(settings(), *file, base::Access::Private);
            if (!written)
                throw std::runtime_error(written.error());
        }
        variables.emplace("QUENLO_SUPPORT_DIR", folder.path().string());
        look = std::make_unique<Look>(env::fixed(std::move(variables)));
        look->available = [this](const kinds::Kind& kind) {
            return !missing.contains(std::string(kind.key));
        };
        look->clock = [this] { return now; };
        look->battery = [this] { return with_battery; };
        file_prefs = std::make_unique<prefs::Prefs>(prefs::Prefs::open(folder.path()));
        tr = std::make_unique<i18n::Tr>(lang,
                                        std::initializer_list<i18n::Strings>{strings::STRINGS});
        host = std::make_unique<OrderedHost>(*file_prefs, *tr, "creature");
    }

    std::filesystem::path settings() const { return folder.path() / "settings.json"; }
    std::string text() const {
        auto read = base::read_file(settings());
        return read ? *read : std::string();
    }

    test_support::TempFolder folder;
    std::set<std::string> missing;  // kind keys whose model is missing
    std::uint64_t now = 1'700'000'000;
    bool with_battery = true;
    std::unique_ptr<Look> look;
    std::unique_ptr<prefs::Prefs> file_prefs;
    std::unique_ptr<i18n::Tr> tr;
    std::unique_ptr<OrderedHost> host;
};

}  // namespace quenlo::modules::creature::testing
