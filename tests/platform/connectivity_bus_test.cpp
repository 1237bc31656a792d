// NetworkManager's connectivity against a stand-in on a private bus standing
// in for the system bus.
#include "platform/connectivity_bus.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QMutex>
#include <memory>

#include "platform/private_bus.hpp"
#include "platform/stand_in.hpp"
#include "platform/wait_for.hpp"
#include "test_support/captured_stderr.hpp"

namespace quenlo::platform::connectivity {
namespace {

using testing::PrivateBus;
using testing::StandIn;

const QString SERVICE = QStringLiteral("org.freedesktop.NetworkManager");
const QString PATH = QStringLiteral("/org/freedesktop/NetworkManager");

using testing::wait_for;

// A NetworkManager whose answer the test sets (a QVariant: garbage included).
class Manager {
  public:
    explicit Manager(const PrivateBus& bus)
        : stand_in_(std::make_unique<StandIn>(
              SERVICE, PATH,
              [this](const QDBusMessage& call) -> std::optional<QDBusMessage> {
                  if (call.member() != QStringLiteral("Get"))
                      return std::nullopt;
                  QMutexLocker lock(&mutex_);
                  return call.createReply(QVariant::fromValue(QDBusVariant(value_)));
              },
              bus.address())) {
        stand_in_->start_serving();
    }

    // The new value in the signal, or (`invalidated`) to be asked for.
    void announce(const QVariant& value, bool invalidated = false) {
        {
            QMutexLocker lock(&mutex_);
            value_ = value;
        }
        auto signal =
            QDBusMessage::createSignal(PATH, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        const QString name = QStringLiteral("Connectivity");
        signal << SERVICE << (invalidated ? QVariantMap{} : QVariantMap{{name, value}})
               << (invalidated ? QStringList{name} : QStringList{});
        stand_in_->send(signal);
    }

  private:
    QMutex mutex_;
    QVariant value_ = QVariant::fromValue(4u);
    std::unique_ptr<StandIn> stand_in_;
};

TEST(Connectivity, CodesBeyondNetworkManagersAreRefused) {
    EXPECT_EQ(from_code(0), Connectivity::Unknown);
    EXPECT_EQ(from_code(2), Connectivity::Portal);
    EXPECT_EQ(from_code(4), Connectivity::Full);
    EXPECT_EQ(from_code(5), std::nullopt);
    EXPECT_EQ(from_code(0xffffffffu), std::nullopt);
}

TEST(ConnectivityBus, FollowsTheVerdictAndKeepsTheLastGoodOne) {
    PrivateBus bus;
    ASSERT_TRUE(bus.connection().isConnected()) << "no private dbus-daemon";
    EXPECT_EQ(read(bus.connection()), std::nullopt);  // no NetworkManager yet
    {
        Follow gone(bus.connection());
        EXPECT_EQ(gone.shared()->load(), Connectivity::Unknown);
    }

    auto manager = std::make_unique<Manager>(bus);
    EXPECT_EQ(read(bus.connection()), Connectivity::Full);
    Follow follow(bus.connection());
    const Shared& shared = follow.shared();
    EXPECT_EQ(shared->load(), Connectivity::Full);

    manager->announce(QVariant::fromValue(2u));
    ASSERT_TRUE(wait_for([&] { return shared->load() == Connectivity::Portal; }));
    // Garbage (a text, a code it does not know, sent or asked for) leaves the
    // last good verdict, each with a log line.
    test_support::CapturedStderr said;
    const auto lines = [&](const std::string& part) {
        const std::string text = said.text();
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    manager->announce(QVariant::fromValue(QStringLiteral("full")));
    manager->announce(QVariant::fromValue(9u));
    manager->announce(QVariant::fromValue(4u), true);
    ASSERT_TRUE(wait_for([&] { return shared->load() == Connectivity::Full; }));
    manager->announce(QVariant::fromValue(-1.5), true);
    ASSERT_TRUE(wait_for([&] { return lines("should not") == 3; })) << said.text();
    EXPECT_EQ(shared->load(), Connectivity::Full);
    manager->announce(QVariant::fromValue(3u));
    ASSERT_TRUE(wait_for([&] { return shared->load() == Connectivity::Limited; }));
    EXPECT_EQ(read(bus.connection()), Connectivity::Limited);

    // NetworkManager leaving makes the verdict unknown (the routes decide),
    // said once.
    manager.reset();
    ASSERT_TRUE(wait_for([&] { return shared->load() == Connectivity::Unknown; }));
    EXPECT_TRUE(wait_for([&] { return lines("left the bus") == 1; })) << said.text();
    // Back: asked at once.
    manager = std::make_unique<Manager>(bus);
    EXPECT_TRUE(wait_for([&] { return shared->load() == Connectivity::Full; }));
    EXPECT_EQ(lines("left the bus"), 1u);
}

}  // namespace
}  // namespace quenlo::platform::connectivity
