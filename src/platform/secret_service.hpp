#pragma once
// Secrets in the desktop's Secret Service (GNOME Keyring, KWallet) through
// libsecret: one item per (service, account), stored in the default
// collection. The schema's name and the service are what items were stored
// under and are looked up by: they stay as they are whatever the desktop
// application id is, or a user's stored keys would no longer be found. Every call blocks on
// D-Bus, and may show the desktop's unlock prompt: worker threads only.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::platform::secret_service {

// Said in the error of a call that found no keyring to answer it (no Secret
// Service on the session bus, or no session bus): nothing can be kept until
// one runs.
inline constexpr std::string_view NO_KEYRING = "no keyring answers on the session bus";

// The stored text; none when there is no item or its secret is not UTF-8.
[[nodiscard]] std::expected<std::optional<std::string>, std::string> get(std::string_view service,
                                                                         std::string_view account);

// Stores the text under the account, replacing what was there; `label` is
// what the desktop's keyring manager shows.
[[nodiscard]] std::expected<void, std::string> set(std::string_view service,
                                                   std::string_view account, std::string_view label,
                                                   std::string_view value);

// Removes the item; an item that does not exist is no error.
[[nodiscard]] std::expected<void, std::string> remove(std::string_view service,
                                                      std::string_view account);

}  // namespace quenlo::platform::secret_service
