// The running copy's name on the session bus: a second claim finds it taken,
// the requests of later starts and of the desktop reach the owner through
// the main thread's GLib main context (which Qt's event loop runs in the
// program; here the test runs it, as a Qt application object would end Qt's
// D-Bus for the later tests of this binary), and the name is free again once
// the owner goes.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/application_bus.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::platform::application_bus {
namespace {

// Runs the main context until `done` holds, 5 s at most.
template <typename F>
bool pumped_until(F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// Whether a call on a connection of its own had an answer (not an error).
bool answered(const std::string& name, const char* method, GVariant* parameters) {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    if (connection == nullptr) {
        g_variant_unref(g_variant_ref_sink(parameters));
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        connection, name.c_str(), object_path(name).c_str(), "org.freedesktop.Application", method,
        parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, nullptr);
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    if (reply == nullptr)
        return false;
    g_variant_unref(reply);
    return true;
}

class ApplicationBusOwner : public ::testing::Test {
  protected:
    test_support::TempFolder folder;
    // A name of the test's own: never a running copy's.
    const std::string name = bus_name(folder.path());

    // Asks from another thread, as a later start would, while this thread's
    // loop lets the owner answer.
    std::expected<void, std::string> asked(Request request) {
        std::expected<void, std::string> result = std::unexpected("not asked");
        std::atomic<bool> over{false};
        std::thread asker([&] {
            result = ask(name, request, 5000);
            over = true;
        });
        EXPECT_TRUE(pumped_until([&] { return over.load(); }));
        asker.join();
        return result;
    }

    // A call as the desktop makes it, from another thread.
    bool called(const char* method, GVariant* parameters) {
        bool result = false;
        std::atomic<bool> over{false};
        std::thread caller([&] {
            result = answered(name, method, parameters);
            over = true;
        });
        EXPECT_TRUE(pumped_until([&] { return over.load(); }));
        caller.join();
        return result;
    }
};

TEST_F(ApplicationBusOwner, ASecondClaimFindsTheNameTakenAndAsksTheOwner) {
    auto owner = Owner::claim(name);
    ASSERT_TRUE(owner) << owner.error().text;
    std::vector<Request> heard;
    (*owner)->serve([&](Request r) { heard.push_back(r); });

    const auto second = Owner::claim(name);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().why, Refusal::Running);

    for (const Request request : {Request::Activate, Request::Pocket, Request::Settings}) {
        const auto done = asked(request);
        EXPECT_TRUE(done) << done.error();
    }
    EXPECT_EQ(heard, (std::vector<Request>{Request::Activate, Request::Pocket, Request::Settings}));
}

TEST_F(ApplicationBusOwner, RequestsBeforeTheCopyIsReadyWaitForIt) {
    auto owner = Owner::claim(name);
    ASSERT_TRUE(owner) << owner.error().text;
    EXPECT_TRUE(asked(Request::Settings));
    EXPECT_TRUE(asked(Request::Activate));
    std::vector<Request> heard;
    (*owner)->serve([&](Request r) { heard.push_back(r); });
    EXPECT_EQ(heard, (std::vector<Request>{Request::Settings, Request::Activate}));
}

TEST_F(ApplicationBusOwner, TheDesktopsCallsAndAnUnknownAction) {
    auto owner = Owner::claim(name);
    ASSERT_TRUE(owner) << owner.error().text;
    std::vector<Request> heard;
    (*owner)->serve([&](Request r) { heard.push_back(r); });

    // The platform data GNOME's shell sends with each call.
    const auto data = [] {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&builder, "{sv}", "activation-token", g_variant_new_string("x"));
        return g_variant_builder_end(&builder);
    };
    const auto no_parameter = [] {
        return g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0);
    };
    EXPECT_TRUE(called("Activate", g_variant_new("(@a{sv})", data())));
    // The program opens no files: Open shows it like Activate.
    const char* uris[] = {"file:///tmp/x", nullptr};
    EXPECT_TRUE(called("Open", g_variant_new("(^as@a{sv})", uris, data())));
    EXPECT_TRUE(
        called("ActivateAction", g_variant_new("(s@av@a{sv})", "pocket", no_parameter(), data())));
    EXPECT_FALSE(
        called("ActivateAction", g_variant_new("(s@av@a{sv})", "rm -rf", no_parameter(), data())));
    // A call of the wrong shape is refused before it reaches the program.
    EXPECT_FALSE(called("Activate", g_variant_new("(s)", "not a dictionary")));
    EXPECT_FALSE(called("Quit", g_variant_new("()")));
    EXPECT_EQ(heard, (std::vector<Request>{Request::Activate, Request::Activate, Request::Pocket}));
}

TEST_F(ApplicationBusOwner, TheNameIsFreeOnceItsOwnerGoes) {
    {
        auto owner = Owner::claim(name);
        ASSERT_TRUE(owner) << owner.error().text;
    }
    const auto asked_none = ask(name, Request::Pocket, 5000);
    ASSERT_FALSE(asked_none);
    EXPECT_NE(asked_none.error().find("did not answer"), std::string::npos) << asked_none.error();
    auto again = Owner::claim(name);
    EXPECT_TRUE(again) << again.error().text;
}

TEST_F(ApplicationBusOwner, ANameThatIsNoBusNameIsRefused) {
    const auto refused = Owner::claim("not a name");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().why, Refusal::Failed);
}

}  // namespace
}  // namespace quenlo::platform::application_bus
