#pragma once
// The login item behind an interface, so that the login module's logic runs
// without touching the user's autostart folder. The system's service is an
// XDG autostart entry (`platform::autostart`) that starts the installed
// program.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace quenlo::modules::login::service {

// The states `status` gives.
inline constexpr std::uint8_t NOT_REGISTERED = 0;
inline constexpr std::uint8_t ENABLED = 1;
inline constexpr std::uint8_t AWAITING_APPROVAL = 2;  // never on Linux: no desktop asks
inline constexpr std::uint8_t NOT_FOUND = 3;

class Service {
  public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    // One of the four states above.
    virtual std::uint8_t status() = 0;
    // Makes the program open at login.
    [[nodiscard]] virtual std::expected<void, std::string> enroll() = 0;
    // Stops it opening at login.
    [[nodiscard]] virtual std::expected<void, std::string> withdraw() = 0;
    // Opens where the desktop lists what opens at login.
    virtual void open_settings() = 0;
};

// The autostart entry `entry` for the program `program`; either may be
// missing (no home folder, not an installed copy): then the status is
// `NOT_FOUND` and changes fail.
class System final : public Service {
  public:
    System(std::optional<std::filesystem::path> entry,
           std::optional<std::filesystem::path> program);

    std::uint8_t status() override;
    [[nodiscard]] std::expected<void, std::string> enroll() override;
    [[nodiscard]] std::expected<void, std::string> withdraw() override;
    // Nothing: no desktop waits for an approval of autostart entries.
    void open_settings() override {}

  private:
    std::optional<std::filesystem::path> entry_;
    std::optional<std::filesystem::path> program_;
};

}  // namespace quenlo::modules::login::service
