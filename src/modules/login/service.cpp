#include "modules/login/service.hpp"

#include "platform/autostart.hpp"

namespace quenlo::modules::login::service {

System::System(std::optional<std::filesystem::path> entry,
               std::optional<std::filesystem::path> program)
    : entry_(std::move(entry)), program_(std::move(program)) {}

std::uint8_t System::status() {
    if (!entry_ || !program_)
        return NOT_FOUND;
    // An entry left by another copy (an older install place) or switched
    // off by the user does not open this one.
    if (platform::autostart::read(*entry_, *program_) != platform::autostart::State::Enabled)
        return NOT_REGISTERED;
    // One an earlier copy wrote gains its TryExec.
    (void)platform::autostart::bring_up_to_date(*entry_, *program_);
    return ENABLED;
}

std::expected<void, std::string> System::enroll() {
    if (!program_)
        return std::unexpected(std::string("not an installed copy of Quenlo"));
    if (!entry_)
        return std::unexpected(std::string("no home folder for the autostart entry"));
    return platform::autostart::write(*entry_, *program_);
}

std::expected<void, std::string> System::withdraw() {
    if (!entry_)
        return std::unexpected(std::string("no home folder for the autostart entry"));
    return platform::autostart::remove(*entry_);
}

}  // namespace quenlo::modules::login::service
