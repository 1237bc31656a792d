#include "platform/secret_service.hpp"

#include <fmt/format.h>
#include <libsecret/secret.h>

#include "base/text.hpp"

namespace quenlo::platform::secret_service {

namespace {

// The items of this program: its id and the account's name. The schema's
// name goes into every item (libsecret's "xdg:schema" attribute) and lookups
// match it: renamed, the keys stored before would be lost.
const SecretSchema* schema() {
    static const SecretSchema keys = {
        "quenlo.Key",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &keys;
}

// Whether the session bus answers; GDBus keeps the connection it makes.
bool session_bus_reachable() {
    GError* failed = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failed);
    if (failed != nullptr)
        g_error_free(failed);
    if (bus == nullptr)
        return false;
    g_object_unref(bus);
    return true;
}

// Frees the error on every road out.
struct Error {
    GError* error = nullptr;
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() {
        if (error != nullptr)
            g_error_free(error);
    }
    std::string text(std::string_view doing) const {
        const char* message =
            error != nullptr && error->message != nullptr ? error->message : "unknown";
        if (no_keyring())
            return fmt::format("{}: {} ({})", doing, NO_KEYRING, message);
        return fmt::format("{}: keyring error: {}", doing, message);
    }
    // No one owns the Secret Service's name and the bus cannot start one,
    // or there is no bus to ask.
    bool no_keyring() const {
        if (error == nullptr)
            return false;
        if (error->domain == G_DBUS_ERROR) {
            switch (error->code) {
                case G_DBUS_ERROR_SERVICE_UNKNOWN:
                case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
                case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
                case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
                case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
                case G_DBUS_ERROR_SPAWN_FAILED:
                    return true;
                default:
                    return false;
            }
        }
        // Connecting to a session bus that is not there, or to none at all
        // (no address set, or one switched off with "disabled:"): GDBus
        // words each of these its own way.
        return error->domain == G_IO_ERROR &&
               (error->code == G_IO_ERROR_NOT_FOUND || error->code == G_IO_ERROR_FAILED ||
                error->code == G_IO_ERROR_CONNECTION_REFUSED || !session_bus_reachable());
    }
};

}  // namespace

std::expected<std::optional<std::string>, std::string> get(std::string_view service,
                                                           std::string_view account) {
    const std::string service_text(service);
    const std::string account_text(account);
    Error failed;
    SecretValue* value = secret_password_lookup_binary_sync(
        schema(), nullptr, &failed.error, "service", service_text.c_str(), "account",
        account_text.c_str(), nullptr);
    if (failed.error != nullptr) {
        if (value != nullptr)
            secret_value_unref(value);
        return std::unexpected(failed.text("reading the key"));
    }
    if (value == nullptr)
        return std::optional<std::string>();
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::optional<std::string> text;
    if (bytes != nullptr) {
        std::string kept(bytes, length);
        if (base::valid_utf8(kept))
            text = std::move(kept);
    }
    secret_value_unref(value);
    return text;
}

std::expected<void, std::string> set(std::string_view service, std::string_view account,
                                     std::string_view label, std::string_view value) {
    const std::string service_text(service);
    const std::string account_text(account);
    const std::string label_text(label);
    Error failed;
    SecretValue* secret =
        secret_value_new(value.data(), static_cast<gssize>(value.size()), "text/plain");
    const gboolean stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label_text.c_str(), secret, nullptr, &failed.error,
        "service", service_text.c_str(), "account", account_text.c_str(), nullptr);
    secret_value_unref(secret);
    if (!stored || failed.error != nullptr)
        return std::unexpected(failed.text("saving the key"));
    return {};
}

std::expected<void, std::string> remove(std::string_view service, std::string_view account) {
    const std::string service_text(service);
    const std::string account_text(account);
    Error failed;
    // False without an error only means there was nothing to remove.
    secret_password_clear_sync(schema(), nullptr, &failed.error, "service", service_text.c_str(),
                               "account", account_text.c_str(), nullptr);
    if (failed.error != nullptr)
        return std::unexpected(failed.text("forgetting the key"));
    return {};
}

}  // namespace quenlo::platform::secret_service
