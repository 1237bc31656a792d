// GIO comes first: its headers use the word Qt defines as "signals".
#include "platform/do_not_disturb.hpp"

#include <gio/gio.h>

#include <QDBusConnectionInterface>

#include "platform/bus_connection.hpp"
#include "platform/bus_property.hpp"

namespace quenlo::platform::do_not_disturb {

std::optional<bool> banners_off() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr)
        return std::nullopt;
    // Looked up by hand because g_settings_new ends the process when a schema is not installed,
    // while this gives null. TRUE also searches the parent sources.
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(source, "org.gnome.desktop.notifications", TRUE);
    if (schema == nullptr)
        return std::nullopt;
    std::optional<bool> off;
    // GSettings ends the process on a key its schema lacks, so the key is checked before it is
    // read; without it the result stays none.
    if (g_settings_schema_has_key(schema, "show-banners")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        // The setting says that banners are shown, the result that they are off, hence the
        // inversion.
        off = g_settings_get_boolean(settings, "show-banners") == FALSE;
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return off;
}

std::optional<bool> notifications_inhibited(Bus which) {
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    const QDBusConnection bus = connection(which);
    if (!bus.isConnected() || bus.interface() == nullptr)
        return std::nullopt;
    // Asks the bus daemon, which answers without starting the service; a failed query is treated
    // like a service that is not running.
    const auto running = bus.interface()->isServiceRegistered(service);
    if (!running.isValid() || !running.value())
        return std::nullopt;
    return read_bool_property(bus,
                              {service, QStringLiteral("/org/freedesktop/Notifications"), service,
                               QStringLiteral("Inhibited")},
                              1000);
}

}  // namespace quenlo::platform::do_not_disturb
