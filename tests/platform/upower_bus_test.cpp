// The UPower source against a stand-in UPower on the session bus.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "platform/battery/upower.hpp"
#include "platform/stand_in.hpp"

namespace quenlo::platform::battery {
namespace {

const QString SERVICE = QStringLiteral("org.freedesktop.UPower");
const QString ROOT = QStringLiteral("/org/freedesktop/UPower");
const QString DEVICES = QStringLiteral("/org/freedesktop/UPower/devices/");

// The C++ types matter because they choose the D-Bus types on the wire: `2u` goes out as an
// unsigned 32-bit value, `qint64` as a signed 64-bit one and 88 as a signed 32-bit one.
QVariantMap battery_device() {
    return {{"Type", 2u},
            {"PowerSupply", true},
            {"IsPresent", true},
            {"State", 1u},
            {"Percentage", 63.5},
            {"Energy", 31.75},
            {"EnergyFull", 50.0},
            {"EnergyFullDesign", 56.0},
            {"EnergyRate", 12.0},
            {"TimeToFull", qint64(5400)},
            {"TimeToEmpty", qint64(0)},
            {"ChargeCycles", 88}};
}

// A laptop on the charger with one battery and a mouse.
std::optional<QDBusMessage> laptop(const QDBusMessage& call) {
    if (call.member() == QStringLiteral("EnumerateDevices")) {
        // The display device is not listed here, yet it answers `GetAll` below.
        const QList<QDBusObjectPath> paths{QDBusObjectPath(DEVICES + "line_power_AC"),
                                           QDBusObjectPath(DEVICES + "battery_BAT0"),
                                           QDBusObjectPath(DEVICES + "mouse_0")};
        return call.createReply(QVariant::fromValue(paths));
    }
    if (call.member() != QStringLiteral("GetAll"))
        return std::nullopt;
    const QString path = call.path();
    QVariantMap map;
    if (path == ROOT)
        map = {{"OnBattery", false}};
    else if (path.endsWith("line_power_AC"))
        map = {{"Type", 1u}, {"PowerSupply", true}, {"Online", true}};
    else if (path.endsWith("battery_BAT0"))
        map = battery_device();
    else if (path.endsWith("mouse_0"))
        map = {{"Type", 5u}, {"PowerSupply", false}, {"Percentage", 10.0}};
    else if (path.endsWith("DisplayDevice"))
        map = [] {
            QVariantMap display = battery_device();
            // Only the display device carries this key; the battery's own map lacks it.
            display["WarningLevel"] = 1u;
            return display;
        }();
    else
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                     QStringLiteral("no such device"));
    // Wrapped as one variant, the map travels as the single argument that a `GetAll` reply has.
    return call.createReply(QVariant::fromValue(map));
}

// One test, so that no other stand-in is on the bus meanwhile.
TEST(UPowerBus, ReadsTheSystemBatteriesAndLeavesPeripheralsOut) {
    // Comes before the check of the name: `free` is also false without a bus, which would pass for
    // a real UPower and skip the test.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    if (!testing::StandIn::free(SERVICE))
        GTEST_SKIP() << "this bus has a real UPower";
    EXPECT_FALSE(upower::read(Bus::Session));  // nothing answers yet

    testing::StandIn stand_in(SERVICE, ROOT, laptop);
    // Returns once the thread has asked for the name, so the read below does not run ahead of it.
    stand_in.start_serving();
    const auto power = upower::read(Bus::Session);
    ASSERT_TRUE(power) << power.error();
    EXPECT_EQ(power->mains, true);
    // Three devices were listed; the charger and the mouse, whose `PowerSupply` is false, make no
    // cell.
    ASSERT_EQ(power->cells.size(), 1u);
    const Cell& cell = power->cells.front();
    EXPECT_EQ(cell.state, State::Charging);
    EXPECT_DOUBLE_EQ(*cell.percent, 63.5);
    EXPECT_DOUBLE_EQ(*cell.full, 50);
    EXPECT_DOUBLE_EQ(*cell.design, 56);
    EXPECT_DOUBLE_EQ(*cell.to_full, 5400);
    // The battery sent a `TimeToEmpty` of 0, which is read as no estimate rather than as zero
    // seconds.
    EXPECT_FALSE(cell.to_empty);
    EXPECT_EQ(cell.cycles, 88);
    ASSERT_TRUE(power->whole);
    // The value can only come from the display device, so this also shows that it was asked.
    EXPECT_EQ(power->warning, 1u);
}

}  // namespace
}  // namespace quenlo::platform::battery
