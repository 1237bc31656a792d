#include "ui/window/power.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include "base/text.hpp"
#include "platform/power.hpp"
#include "platform/thermal.hpp"

namespace quenlo::ui::power {
namespace {

// The kernel posts no event when a zone crosses a trip point.
constexpr int THERMAL_POLL_MS = 5000;

}  // namespace

std::optional<Thermal> thermal_from_name(std::string_view name) {
    const std::string word = base::ascii_lower(base::trim(name));
    if (word == "nominal" || word == "fair" || word == "cool") {
        return Thermal::Nominal;
    }
    if (word == "serious") {
        return Thermal::Serious;
    }
    if (word == "critical") {
        return Thermal::Critical;
    }
    return std::nullopt;
}

void read_thermal(const Sources& sources) {
    std::optional<Thermal> level;
    if (const auto forced = env::var("THERMAL", sources.environment)) {
        level = thermal_from_name(*forced);
    }
    if (!level) {
        level = static_cast<Thermal>(platform::thermal::read(sources.thermal_root));
    }
    THERMAL.store(static_cast<std::uint8_t>(*level), std::memory_order_relaxed);
}

void read(const Sources& sources) {
    read_thermal(sources);
    bool low = false;
    if (sources.ask_bus) {
        low = platform::power::low_power(QDBusConnection::systemBus()).value_or(false);
    }
    LOW_POWER.store(low, std::memory_order_relaxed);
}

void watch() {
    static bool watching = false;
    if (watching || QCoreApplication::instance() == nullptr) {
        return;
    }
    watching = true;
    read_thermal();
    auto* app = QCoreApplication::instance();
    // The daemon is asked without waiting (this is the main thread); low
    // power stays off until it answers, and its last verdict stands when it
    // leaves or says something it should not.
    auto* profiles = new platform::power::ProfileWatch(QDBusConnection::systemBus(), app);
    QObject::connect(profiles, &platform::power::ProfileWatch::changed, app, [profiles] {
        LOW_POWER.store(profiles->low_power().value_or(false), std::memory_order_relaxed);
    });
    auto* timer = new QTimer(app);
    QObject::connect(timer, &QTimer::timeout, app, [] { read_thermal({}); });
    timer->start(THERMAL_POLL_MS);
}

}  // namespace quenlo::ui::power
