#include "platform/calendar/eds.hpp"

#include <libecal/libecal.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/log.hpp"
#include "base/text.hpp"
#include "platform/calendar/colour.hpp"
#include "platform/calendar/eds_items.hpp"
#include "platform/name_owner.hpp"

namespace quenlo::platform::calendar {

namespace {

// Opening a source does not wait for a remote backend to come online (an
// offline computer would wait the whole time; -1 asks for no wait): it
// answers from its cache at first, and its live view reports what the
// connection brings later.
constexpr guint32 connect_wait_secs = static_cast<guint32>(-1);

// The source registry's bus name in this generation of Evolution Data
// Server; asking it starts the service where the desktop can.
constexpr const char* registry_name = "org.gnome.evolution.dataserver.Sources5";
// The calendar factory that opens the sources' backends, of the same generation.
constexpr const char* factory_name = "org.gnome.evolution.dataserver.Calendar8";
constexpr gint ping_ms = 10'000;

// The most idle callbacks run when the store is dropped (the sources its
// objects left on its context).
constexpr int flush_most = 100;

using eds::message_of;
using eds::Owned;

const char* extension_of(Entity entity) {
    return entity == Entity::Events ? E_SOURCE_EXTENSION_CALENDAR : E_SOURCE_EXTENSION_TASK_LIST;
}

ECalClientSourceType client_type_of(Entity entity) {
    return entity == Entity::Events ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS
                                    : E_CAL_CLIENT_SOURCE_TYPE_TASKS;
}

std::optional<Rgb> colour_of_source(ESource* source, Entity entity) {
    auto* selectable =
        static_cast<ESourceSelectable*>(e_source_get_extension(source, extension_of(entity)));
    gchar* text = e_source_selectable_dup_color(selectable);
    auto colour = text ? colour_of(text) : std::nullopt;
    g_free(text);
    return colour;
}

class Eds;

// One open source: its client, the live view that reports its changes, and
// what its items' records take from it.
struct Client {
    Eds* owner = nullptr;
    Owned<ECalClient> client;
    Owned<ECalClientView> view;
    eds::SourceFacts facts;
    bool dead = false;  // its backend went away: opened afresh at the next read
};

class Eds final : public Store {
  public:
    Eds(Entity entity, std::function<void()> changed)
        : entity_(entity), changed_(std::move(changed)), context_(g_main_context_new()) {
        g_main_context_push_thread_default(context_);
        watch_service();
    }

    ~Eds() override {
        for (auto& watched : watched_)
            g_bus_unwatch_name(watched.id);
        drop_clients();
        forget_registry();
        for (int i = 0; i < flush_most && g_main_context_iteration(context_, FALSE); ++i) {
        }
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    Status status() override { return reach() ? Status::Full : Status::Unavailable; }

    std::optional<std::vector<Occurrence>> events(std::int64_t from, std::int64_t to) override {
        if (!reach() || !follow_sources())
            return std::nullopt;
        std::vector<Occurrence> out;
        for (const auto& [uid, client] : clients_) {
            std::string why;
            if (!eds::add_occurrences(client->client.get(), client->facts, from, to, out, why) &&
                !readable(uid, why)) {
                return std::nullopt;
            }
        }
        return out;
    }

    std::optional<std::vector<Task>> tasks() override {
        if (!reach() || !follow_sources())
            return std::nullopt;
        std::vector<Task> out;
        for (const auto& [uid, client] : clients_) {
            std::string why;
            if (!eds::add_tasks(client->client.get(), client->facts, out, why) &&
                !readable(uid, why)) {
                return std::nullopt;
            }
        }
        return out;
    }

    std::expected<void, std::string> complete(std::string_view id) override {
        const auto parts = eds::split_id(id);
        if (!parts)
            return std::unexpected("it is no longer there");
        if (!reach())
            return std::unexpected("no calendar service answers");
        Owned<ESource> source(e_source_registry_ref_source(registry_.get(), parts->first.c_str()));
        if (!source)
            return std::unexpected("it is no longer there");
        if (!e_source_has_extension(source.get(), E_SOURCE_EXTENSION_TASK_LIST))
            return std::unexpected("it is not a reminder");
        follow_sources();
        const auto open = clients_.find(parts->first);
        if (open == clients_.end())
            return std::unexpected("its list cannot be opened");
        return eds::complete(open->second->client.get(), parts->second);
    }

    void wait(Bell& bell, std::chrono::nanoseconds most) override {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(most).count();
        bool timed_out = false;
        GSource* timeout = g_timeout_source_new(static_cast<guint>(std::max<long long>(ms, 0)));
        g_source_set_callback(
            timeout,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &timed_out, nullptr);
        g_source_attach(timeout, context_);
        const std::function<void()> wake = [context = context_] { g_main_context_wakeup(context); };
        bell.while_waiting(wake, [&] {
            while (!timed_out && !bell.rung())
                g_main_context_iteration(context_, TRUE);
        });
        g_source_destroy(timeout);
        g_source_unref(timeout);
    }

    void notice() {
        if (changed_)
            changed_();
    }

  private:
    // After a source did not answer: whether the rest may still be read. A
    // calendar factory that left the bus takes every source with it, and a
    // read without them would pass for an empty day; one broken source alone
    // is skipped, with a warning.
    bool readable(const std::string& uid, const std::string& why) {
        if (!owned(factory_name)) {
            log::warn("calendars: the calendar service does not answer: {}", why);
            return false;
        }
        const auto client = clients_.find(uid);
        warn_once(uid, "calendars: {} cannot be read: {}",
                  client != clients_.end() ? client->second->facts.name : uid, why);
        return true;
    }

    // Whether `name` has an owner on the session bus now; starts nothing.
    static bool owned(const char* name) {
        Owned<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
        return bus && name_has_owner(bus.get(), name, ping_ms);
    }

    // Follows the registry's and the factory's names on the bus: a service
    // that leaves or comes back (the desktop session restarted its services)
    // is read again at once, not at the next period.
    void watch_service() {
        Owned<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
        if (!bus)
            return;
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            watched_[i].owner = this;
            watched_[i].id = g_bus_watch_name_on_connection(
                bus.get(), i == 0 ? registry_name : factory_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                &Eds::on_name_appeared, &Eds::on_name_vanished, &watched_[i], nullptr);
        }
    }

    // One watched name; the first word of the watch only tells how it stands.
    struct Watched {
        Eds* owner = nullptr;
        guint id = 0;
        std::optional<bool> owned;
    };

    static void on_name(gpointer data, bool owned) {
        auto* watched = static_cast<Watched*>(data);
        const bool news = watched->owned && *watched->owned != owned;
        watched->owned = owned;
        if (news)
            watched->owner->notice();
    }
    static void on_name_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
        on_name(data, true);
    }
    static void on_name_vanished(GDBusConnection*, const gchar*, gpointer data) {
        on_name(data, false);
    }

    template <class... Args>
    void warn_once(const std::string& uid, fmt::format_string<Args...> format, Args&&... args) {
        if (warned_.insert(uid).second)
            log::warn(format, std::forward<Args>(args)...);
    }

    // Whether the source registry answers; reaching it the first time and
    // again after it was lost.
    bool reach() {
        GError* error = nullptr;
        if (!answers(error)) {
            drop_clients();
            forget_registry();
            return unreachable(error);
        }
        if (registry_)
            return true;
        registry_.reset(e_source_registry_new_sync(nullptr, &error));
        if (!registry_)
            return unreachable(error);
        warned_registry_ = false;
        for (const char* signal : {"source-added", "source-removed", "source-changed",
                                   "source-enabled", "source-disabled"}) {
            g_signal_connect(registry_.get(), signal, G_CALLBACK(&Eds::on_source), this);
        }
        return true;
    }

    // Warns once until the registry answers again; gives false.
    bool unreachable(GError* error) {
        if (!warned_registry_) {
            log::warn("calendars: no calendar service answers: {}", message_of(error));
            warned_registry_ = true;
        } else {
            g_clear_error(&error);
        }
        return false;
    }

    // Whether the source registry answers on the session bus (a registry
    // object alone does not tell: it is made even when no service runs).
    static bool answers(GError*& error) {
        Owned<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
        if (!bus)
            return false;
        GVariant* reply = g_dbus_connection_call_sync(
            bus.get(), registry_name, "/", "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
            G_DBUS_CALL_FLAGS_NONE, ping_ms, nullptr, &error);
        if (!reply)
            return false;
        g_variant_unref(reply);
        return true;
    }

    void forget_registry() {
        if (registry_)
            g_signal_handlers_disconnect_by_data(registry_.get(), this);
        registry_.reset();
    }

    // Opens the enabled sources not open yet, and closes those no longer
    // enabled or whose backend went away; false when a source could not be
    // opened because no calendar factory answers.
    bool follow_sources() {
        bool opened_all = true;
        GList* sources = e_source_registry_list_enabled(registry_.get(), extension_of(entity_));
        std::set<std::string> listed;
        for (GList* link = sources; link; link = link->next) {
            auto* source = E_SOURCE(link->data);
            const std::string uid = e_source_get_uid(source);
            listed.insert(uid);
            auto found = clients_.find(uid);
            if (found != clients_.end() && found->second->dead) {
                drop(*found->second);
                clients_.erase(found);
                found = clients_.end();
            }
            if (found == clients_.end()) {
                if (auto client = open(source))
                    clients_.emplace(uid, std::move(client));
                else
                    opened_all = false;
            } else {
                found->second->facts.name = e_source_get_display_name(source);
                found->second->facts.colour = colour_of_source(source, entity_);
            }
        }
        g_list_free_full(sources, g_object_unref);
        for (auto it = clients_.begin(); it != clients_.end();) {
            if (listed.contains(it->first)) {
                ++it;
            } else {
                drop(*it->second);
                it = clients_.erase(it);
            }
        }
        return opened_all || owned(factory_name);
    }

    std::unique_ptr<Client> open(ESource* source) {
        const std::string uid = e_source_get_uid(source);
        const std::string name = e_source_get_display_name(source);
        GError* error = nullptr;
        EClient* opened = e_cal_client_connect_sync(source, client_type_of(entity_),
                                                    connect_wait_secs, nullptr, &error);
        if (!opened) {
            warn_once(uid, "calendars: {} cannot be opened: {}", name, message_of(error));
            return nullptr;
        }
        auto client = std::make_unique<Client>();
        client->owner = this;
        client->client.reset(E_CAL_CLIENT(opened));
        client->facts = eds::SourceFacts{uid, name, colour_of_source(source, entity_), {}};
        e_cal_client_set_default_timezone(client->client.get(), eds::local_zone());
        if (entity_ == Entity::Events) {
            gchar* address = nullptr;
            if (e_client_get_backend_property_sync(opened, E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS,
                                                   &address, nullptr, nullptr) &&
                address) {
                client->facts.address = base::ascii_lower(base::trim(address));
            }
            g_free(address);
        }
        g_signal_connect(opened, "backend-died", G_CALLBACK(&Eds::on_died), client.get());
        follow_changes(*client);
        return client;
    }

    // A live view over every item of the source: only later changes are
    // reported, each as a change notice.
    void follow_changes(Client& client) {
        ECalClientView* view = nullptr;
        GError* error = nullptr;
        if (!e_cal_client_get_view_sync(client.client.get(), "#t", &view, nullptr, &error)) {
            warn_once(client.facts.uid, "calendars: changes to {} will not be followed: {}",
                      client.facts.name, message_of(error));
            return;
        }
        client.view.reset(view);
        e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
        for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
            g_signal_connect(view, signal, G_CALLBACK(&Eds::on_objects), this);
        e_cal_client_view_start(view, &error);
        if (error) {
            warn_once(client.facts.uid, "calendars: changes to {} will not be followed: {}",
                      client.facts.name, message_of(error));
        }
    }

    void drop(Client& client) {
        if (client.view) {
            g_signal_handlers_disconnect_by_data(client.view.get(), this);
            e_cal_client_view_stop(client.view.get(), nullptr);
        }
        if (client.client)
            g_signal_handlers_disconnect_by_data(client.client.get(), &client);
    }

    void drop_clients() {
        for (auto& [uid, client] : clients_)
            drop(*client);
        clients_.clear();
    }

    static void on_source(ESourceRegistry*, ESource*, gpointer self) {
        static_cast<Eds*>(self)->notice();
    }
    static void on_objects(ECalClientView*, gpointer, gpointer self) {
        static_cast<Eds*>(self)->notice();
    }
    static void on_died(EClient*, gpointer data) {
        auto* client = static_cast<Client*>(data);
        client->dead = true;
        client->owner->notice();
    }

    Entity entity_;
    std::function<void()> changed_;
    GMainContext* context_;
    Owned<ESourceRegistry> registry_;
    std::map<std::string, std::unique_ptr<Client>> clients_;
    std::set<std::string> warned_;    // sources already warned about
    std::array<Watched, 2> watched_;  // the registry's name, the factory's
    bool warned_registry_ = false;
};

}  // namespace

std::unique_ptr<Store> open_eds(Entity entity, std::function<void()> changed) {
    return std::make_unique<Eds>(entity, std::move(changed));
}

}  // namespace quenlo::platform::calendar
