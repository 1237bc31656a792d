// GIO comes first: its headers use the word Qt defines as "signals".
#include "platform/application_bus.hpp"

#include <fmt/format.h>
#include <gio/gio.h>

#include <system_error>
#include <utility>

#include "base/app_id.hpp"
#include "base/log.hpp"

namespace quenlo::platform::application_bus {

namespace {

namespace fs = std::filesystem;

// RequestName's flag and answers, as the bus numbers them.
constexpr guint32 DO_NOT_QUEUE = 4;
// Either answer means this connection holds the name; claim() reads every other answer as a
// running copy.
constexpr guint32 PRIMARY_OWNER = 1;
constexpr guint32 ALREADY_OWNER = 4;
// How long the bus itself may take to answer, ms.
constexpr int bus_wait_ms = 5000;

constexpr const char* INTERFACE = "org.freedesktop.Application";
// GIO checks incoming calls against this description before handing them on, so called() can rely
// on the argument types. A method added here needs a branch there too.
constexpr const char* INTROSPECTION = R"(<node>
  <interface name="org.freedesktop.Application">
    <method name="Activate">
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="Open">
      <arg type="as" name="uris" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/>
      <arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>
</node>)";

// Frees the error on every road out.
struct Error {
    // Must still be null when passed to a GLib call. One Error can serve several calls in a row as
    // long as the first failure returns.
    GError* error = nullptr;
    Error() = default;
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error() {
        if (error != nullptr)
            g_error_free(error);
    }
    [[nodiscard]] std::string text() const {
        return error != nullptr && error->message != nullptr ? error->message : "unknown error";
    }
};

// A connection of this program's own to the session bus: the shared one of
// GIO would end the process when the bus goes away, and two claims of one
// process (tests) would both own the name on it.
std::expected<GDBusConnection*, std::string> connect_session() {
    // On success the caller owns the connection and must end it with close_and_drop.
    Error failed;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &failed.error);
    if (address == nullptr)
        return std::unexpected("no session bus: " + failed.text());
    // The message bus flag makes GIO perform the Hello exchange, without which the bus accepts no
    // further calls from the connection.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &failed.error);
    // Freed before the result is checked, so both outcomes release it.
    g_free(address);
    if (connection == nullptr)
        return std::unexpected("the session bus cannot be reached: " + failed.text());
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return connection;
}

void close_and_drop(GDBusConnection* connection) {
    // Closed explicitly, since dropping one reference need not end a connection that others still
    // refer to. The bus releases the connection's names when it closes.
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
}

// The result is a floating reference, which the enclosing g_variant_new takes over through its "@"
// format; the caller must not free it.
GVariant* no_platform_data() {
    return g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
}

// Gives 64 lowercase hex digits. The length is passed explicitly, so the text needs no terminating
// null.
std::string hex_of_sha256(std::string_view text) {
    gchar* sum = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(text.data()), text.size());
    std::string out = sum != nullptr ? sum : "";
    g_free(sum);
    return out;
}

}  // namespace

// Holds everything claim() acquires, each member set as soon as it exists, so an early return at
// any step releases just what was obtained.
struct Owner::Link {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* node = nullptr;
    guint registration = 0;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() {
        // Zero means nothing was registered. The object is unregistered while the connection is
        // still there, which is why the connection goes last.
        if (registration != 0)
            g_dbus_connection_unregister_object(connection, registration);
        if (node != nullptr)
            g_dbus_node_info_unref(node);
        if (connection != nullptr)
            close_and_drop(connection);  // gives the name back
    }

    // Where GIO hands each call of a peer, on the main thread's main context.
    static void called(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        // The pointer claim() passed as user data when it registered the object.
        auto* owner = static_cast<Owner*>(self);
        const std::string_view name = method;
        if (name == "Activate" || name == "Open") {
            // The program opens no files: an Open is one more way to show itself.
            owner->hear(Request::Activate);
        } else if (name == "ActivateAction") {
            const gchar* action = nullptr;
            // "&s" borrows the string from the parameters, so it is neither copied nor freed here.
            g_variant_get_child(parameters, 0, "&s", &action);
            const auto request = request_of(action != nullptr ? action : "");
            if (!request) {
                // What a peer wrote stays out of the log.
                log::warn_folded("the desktop asked for an action this program does not have");
                // Answering consumes the invocation, so each path answers exactly once; this one
                // returns before the common reply below.
                g_dbus_method_invocation_return_error_literal(
                    invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no such action");
                return;
            }
            owner->hear(*request);
        } else {
            g_dbus_method_invocation_return_error_literal(
                invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no such method");
            return;
        }
        // Sent after hear(), so the asker's success means the request was run or is being held.
        // Null stands for an empty result, as no method declares an output.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
};

std::optional<std::string_view> action_of(Request request) {
    switch (request) {
        case Request::Activate:
            return std::nullopt;
        case Request::Pocket:
            return "pocket";
        case Request::Settings:
            return "settings";
    }
    return std::nullopt;
}

std::optional<Request> request_of(std::string_view action) {
    // Searches through action_of, so the names are spelled in one place. A new action must be
    // added to this list as well as to that switch.
    for (const Request request : {Request::Pocket, Request::Settings}) {
        if (action_of(request) == action)
            return request;
    }
    return std::nullopt;
}

std::string bus_name(const std::optional<fs::path>& own_folder) {
    if (!own_folder)
        return std::string(APP_ID);
    std::error_code error;
    fs::path folder = fs::weakly_canonical(*own_folder, error);
    // When the links cannot be resolved, the path is only tidied as text, so a name can still be
    // formed.
    if (error)
        folder = own_folder->lexically_normal();
    std::string text = folder.native();
    // "/data/pets/" and "/data/pets" must give the same hash and so the same name; the size check
    // keeps the root "/" intact.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    // The hash may begin with a digit, which D-Bus forbids at the start of a name's element; the
    // "Folder_" prefix avoids that. The application id's own elements stay in front.
    return fmt::format("{}.Folder_{}", APP_ID, hex_of_sha256(text).substr(0, 16));
}

std::string object_path(std::string_view name) {
    std::string path = "/";
    // "org.example.my-app" becomes "/org/example/my_app"; object paths allow no "-". claim() and
    // ask() both derive the path here, so they meet at the same object.
    for (const char c : name)
        path += c == '.' ? '/' : c == '-' ? '_' : c;
    return path;
}

Owner::Owner(std::string name) : name_(std::move(name)), link_(std::make_unique<Link>()) {}

Owner::~Owner() {
    // Left to the implicit order, heard_ and held_ would be destroyed before link_, as members go
    // in reverse of their declaration. The reset puts the link first.
    link_.reset();  // no call reaches this object once it is gone
}

std::expected<std::unique_ptr<Owner>, Refused> Owner::claim(std::string name) {
    // Unique names such as ":1.42" are handed out by the bus and cannot be requested.
    if (!g_dbus_is_name(name.c_str()) || g_dbus_is_unique_name(name.c_str()))
        return std::unexpected(Refused{Refusal::Failed, "not a well-known bus name: " + name});
    auto connection = connect_session();
    if (!connection)
        return std::unexpected(Refused{Refusal::Failed, connection.error()});
    // The constructor is private, so make_unique cannot reach it. The name has been moved from
    // after this line; use owner->name_.
    std::unique_ptr<Owner> owner(new Owner(std::move(name)));
    Link& link = *owner->link_;
    link.connection = *connection;

    // The object first, so that the first call after the name is ours finds
    // it; calls wait in the main context until its loop runs.
    Error failed;
    link.node = g_dbus_node_info_new_for_xml(INTROSPECTION, &failed.error);
    if (link.node == nullptr)
        return std::unexpected(Refused{Refusal::Failed, failed.text()});
    static const GDBusInterfaceVTable table = {&Link::called, nullptr, nullptr, {}};
    // The raw owner pointer stays valid because the object lives on the heap and its Link
    // unregisters it before it dies.
    link.registration =
        g_dbus_connection_register_object(link.connection, object_path(owner->name_).c_str(),
                                          g_dbus_node_info_lookup_interface(link.node, INTERFACE),
                                          &table, owner.get(), nullptr, &failed.error);
    if (link.registration == 0)
        return std::unexpected(Refused{Refusal::Failed, failed.text()});

    // Blocks the calling thread until the bus answers or the wait runs out.
    GVariant* answer = g_dbus_connection_call_sync(
        link.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", owner->name_.c_str(), DO_NOT_QUEUE),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, bus_wait_ms, nullptr, &failed.error);
    if (answer == nullptr)
        return std::unexpected(Refused{Refusal::Failed, "the bus name: " + failed.text()});
    guint32 said = 0;
    g_variant_get(answer, "(u)", &said);
    g_variant_unref(answer);
    if (said == PRIMARY_OWNER || said == ALREADY_OWNER)
        return owner;
    // Returning without the owner destroys it, which unregisters the object and closes the
    // connection.
    return std::unexpected(Refused{Refusal::Running, {}});
}

// Requests already held run inside this call, so whatever heard uses must be ready beforehand, and
// heard must be callable.
void Owner::serve(std::function<void(Request)> heard) {
    heard_ = std::move(heard);
    // Taken out before the loop, so the list being walked cannot change while a handler runs. If
    // Pocket and then Settings were held, they run in that order and held_ is left empty.
    std::vector<Request> held = std::exchange(held_, {});
    for (const Request request : held)
        heard_(request);
}

void Owner::hear(Request request) {
    // Before serve() there is no handler, and requests pile up in arrival order.
    if (heard_) {
        heard_(request);
    } else {
        held_.push_back(request);
    }
}

std::expected<void, std::string> ask(const std::string& name, Request request, int wait_ms) {
    auto connection = connect_session();
    if (!connection)
        return std::unexpected(connection.error());
    const auto action = action_of(request);
    // The string copy supplies the terminating null that a string_view does not promise;
    // g_variant_new copies the text before the temporary goes. The empty "av" array says the
    // action has no parameter. The value is floating and the call below consumes it.
    GVariant* parameters =
        action ? g_variant_new("(s@av@a{sv})", std::string(*action).c_str(),
                               g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0),
                               no_platform_data())
               : g_variant_new("(@a{sv})", no_platform_data());
    Error failed;
    // wait_ms bounds this call only, not the connecting before it. Without the no-auto-start flag
    // the bus could launch a program for an unowned name.
    GVariant* answer = g_dbus_connection_call_sync(
        *connection, name.c_str(), object_path(name).c_str(), INTERFACE,
        action ? "ActivateAction" : "Activate", parameters, nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, wait_ms, nullptr, &failed.error);
    // Closed before the answer is checked, so success and failure both release it; the answer is a
    // separate object and stays valid.
    close_and_drop(*connection);
    if (answer == nullptr)
        return std::unexpected("the running copy did not answer: " + failed.text());
    g_variant_unref(answer);
    return {};
}

}  // namespace quenlo::platform::application_bus
