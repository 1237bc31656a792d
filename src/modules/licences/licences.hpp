#pragma once
// The module "licences": the third-party notices on the Licences page of the
// settings. It lists the libraries and fonts the notices file names, with
// their licences, and opens the file itself for the full texts. It keeps no
// settings and has no card.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/module.hpp"
#include "modules/licences/notices.hpp"

namespace quenlo::modules::licences {

class Licences final : public module::Module {
  public:
    // Opens a file in the desktop's viewer for it.
    using Opener = std::function<std::expected<void, std::string>(const std::filesystem::path&)>;

    // Built from the notices file (none when this copy has none) and the
    // function that opens it. The file is read when the module starts.
    Licences(std::optional<std::filesystem::path> file, Opener open)
        : file_(std::move(file)), open_(std::move(open)) {}

    std::string_view id() const override { return "licences"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    // Reads the notices file's parts.
    void start(module::Host& host) override;
    // "open" (a press): opens the notices file.
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const std::optional<std::filesystem::path>& file() const { return file_; }
    const std::vector<Component>& parts() const { return parts_; }

  private:
    std::optional<std::filesystem::path> file_;
    Opener open_;
    std::vector<Component> parts_;
    bool unread_ = false;    // the file is there but could not be read
    bool unopened_ = false;  // the last press of Open could not open it
};

}  // namespace quenlo::modules::licences
