/*
 * Passes the brain's key operations on to the desktop's secret service under one service name, and
 * wraps a store as the reader function that is called with an account name.
 */
#include "modules/brain/secrets.hpp"

#include <fmt/format.h>

#include "platform/secret_service.hpp"

namespace quenlo::modules::brain::secrets {

std::expected<std::optional<std::string>, std::string> Keyring::get(
    std::string_view account) const {
    return platform::secret_service::get(service_, account);
}

std::expected<void, std::string> Keyring::set(std::string_view account,
                                              std::string_view value) const {
    return platform::secret_service::set(service_, account,
                                         fmt::format("Quenlo: the {} API key", account), value);
}

std::expected<void, std::string> Keyring::remove(std::string_view account) const {
    return platform::secret_service::remove(service_, account);
}

openai::KeyReader reader_of(std::shared_ptr<const Secrets> secrets) {
    // The closure shares ownership of the store, which therefore lives at least as long as the
    // reader. Without a store it reports that there is no key, not an error.
    return [secrets = std::move(secrets)](
               std::string_view account) -> std::expected<std::optional<std::string>, std::string> {
        if (!secrets)
            return std::optional<std::string>();
        return secrets->get(account);
    };
}

}  // namespace quenlo::modules::brain::secrets
