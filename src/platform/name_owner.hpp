#pragma once
// Whether a name has an owner on a bus now, asked of the bus daemon alone:
// asking the name itself would start a service that activates on it.

// As gio declares it, so that this header needs none of gio's.
// NOLINTNEXTLINE(modernize-use-using,bugprone-reserved-identifier)
typedef struct _GDBusConnection GDBusConnection;

namespace quenlo::platform {

bool name_has_owner(GDBusConnection* bus, const char* name, int timeout_ms);

}  // namespace quenlo::platform
