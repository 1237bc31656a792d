#pragma once
// Whether the calendar service (Evolution Data Server's source registry)
// answers on the session bus: a program owns its name, or the bus starts
// one when asked. Asks only the bus daemon, which answers at once; starts
// nothing. Main thread.

#include <QDBusConnection>

namespace quenlo::platform::calendar {

[[nodiscard]] bool service_answers(QDBusConnection bus);
// The same on the session bus; false without one (or without the
// application object, which Qt's buses need).
[[nodiscard]] bool service_answers();

}  // namespace quenlo::platform::calendar
