#pragma once
// One module over a settings file in a temporary folder, with its own texts
// and a host that records what the module asks.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/files.hpp"
#include "base/prefs.hpp"
#include "module/module.hpp"
#include "test_support/recording_host.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::testing {

template <class M>
struct ModuleBench {
    // `file`: the settings file's text, none for no file.
    template <class... Args>
    explicit ModuleBench(std::optional<std::string> file, Args&&... args)
        : module(std::make_unique<M>(std::forward<Args>(args)...)) {
        if (file) {
            const auto written = base::write_file(settings(), *file, base::Access::Private);
            if (!written)
                throw std::runtime_error(written.error());
        }
        file_prefs = std::make_unique<prefs::Prefs>(prefs::Prefs::open(folder.path()));
        tr = std::make_unique<i18n::Tr>(i18n::Lang::En,
                                        std::initializer_list<i18n::Strings>{module->strings()});
        host = std::make_unique<test_support::RecordingHost>(*file_prefs, *tr, module->id());
    }

    std::filesystem::path settings() const { return folder.path() / "settings.json"; }

    // The module's section as the file holds it now.
    json::Value section() const {
        auto read = prefs::read_file(settings());
        auto* found = std::get_if<prefs::Read::Found>(&read.outcome);
        if (found == nullptr || !found->object.contains(std::string(module->id())))
            return json::Value();
        return found->object[std::string(module->id())];
    }

    void start() { module->start(*host); }
    void input(std::string_view key, module::Value value, std::uint32_t item = 0) {
        module->input(module::Input{{key, item}, std::move(value)}, *host);
    }

    test_support::TempFolder folder;
    std::unique_ptr<M> module;
    std::unique_ptr<prefs::Prefs> file_prefs;
    std::unique_ptr<i18n::Tr> tr;
    std::unique_ptr<test_support::RecordingHost> host;
};

}  // namespace quenlo::modules::testing
