/*
 * Asks the bus daemon with a blocking NameHasOwner call, for at most `timeout_ms`; a failed call
 * also gives false, so false does not prove that the name is free.
 */
#include "platform/name_owner.hpp"

#include <gio/gio.h>

namespace quenlo::platform {

bool name_has_owner(GDBusConnection* bus, const char* name, int timeout_ms) {
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        timeout_ms, nullptr, nullptr);
    if (!reply)
        return false;
    gboolean has = FALSE;
    g_variant_get(reply, "(b)", &has);
    g_variant_unref(reply);
    return has;
}

}  // namespace quenlo::platform
