#pragma once
// Whether a name has an owner on a bus now, asked of the bus daemon alone:
// asking the name itself would start a service that activates on it.

typedef struct _GDBusConnection GDBusConnection;  // NOLINT(modernize-use-using): as gio declares it

namespace quenlo::platform {

bool name_has_owner(GDBusConnection* bus, const char* name, int timeout_ms);

}  // namespace quenlo::platform
