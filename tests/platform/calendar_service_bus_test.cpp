// Whether the calendar service answers, asked of a private bus: a program
// owning the source registry's name answers; no bus, nothing answers.

#include <gtest/gtest.h>

#include "platform/calendar/service.hpp"
#include "private_bus.hpp"

namespace quenlo::platform::calendar {
namespace {

TEST(CalendarService, ItAnswersOnceItsNameIsOwnedAndNotWithoutABus) {
    EXPECT_FALSE(service_answers(QDBusConnection(QStringLiteral("no such bus"))));

    testing::PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected());
    QDBusConnection owner = QDBusConnection::connectToBus(bus.address(), QStringLiteral("owner"));
    ASSERT_TRUE(owner.registerService(QStringLiteral("org.gnome.evolution.dataserver.Sources5")));
    EXPECT_TRUE(service_answers(bus.connection()));
    QDBusConnection::disconnectFromBus(QStringLiteral("owner"));
}

}  // namespace
}  // namespace quenlo::platform::calendar
