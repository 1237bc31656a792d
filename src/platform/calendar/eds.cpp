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
#include "platform/calendar/errand.hpp"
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
// How long a store dropped waits for the callbacks of its cancelled calls.
constexpr std::chrono::seconds closing_wait{2};

using eds::Clock;
using eds::Errand;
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

// What one source answered last, kept for a read it does not answer in time.
struct Kept {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::vector<Occurrence> occurrences;
    std::optional<std::vector<Task>> tasks;
};

// One open source: its client, the live view that reports its changes, and
// what its items' records take from it.
struct Client {
    Eds* owner = nullptr;
    Owned<ECalClient> client;
    Owned<ECalClientView> view;
    eds::SourceFacts facts;
    bool dead = false;     // its backend went away: opened afresh at the next read
    bool lagging = false;  // its last read did not answer in time
    std::optional<Kept> kept;
};

// A source being opened: connected, then its live view made and started,
// so that nothing it changes after its first read goes unreported. The
// opening runs on the store's context and is not waited for past
// `Waits::open`; it ends on its own.
struct Opening {
    std::string name;
    Clock::time_point began;
    Owned<GCancellable> cancellable;
    std::uint64_t serial = 0;
    bool given_up = false;           // a read stopped waiting for it
    std::unique_ptr<Client> client;  // connected, its view still to come
};

// What an asynchronous call on the store's context hands its callback: the
// store (null once it is gone) and what the call was for.
struct Ticket {
    Eds* owner = nullptr;
    std::string uid;
    std::uint64_t serial = 0;
};

// One source's answer to one read, written on its errand's thread.
struct Answer {
    std::vector<Occurrence> occurrences;
    std::vector<Task> tasks;
    std::string why;
    bool answered = false;
};

class Eds final : public Store {
  public:
    Eds(Entity entity, std::function<void()> changed, Waits waits)
        : entity_(entity),
          changed_(std::move(changed)),
          waits_(waits),
          context_(g_main_context_new()) {
        g_main_context_push_thread_default(context_);
        watch_service();
    }

    ~Eds() override {
        for (auto& watched : watched_)
            g_bus_unwatch_name(watched.id);
        closing_ = true;
        forget_openings();
        drop_clients();
        forget_registry();
        // The calls cancelled end on this context: each holds what it asked
        // through (the bus connection among them) until its callback runs.
        eds::run_until(context_, Clock::now() + closing_wait, [&] { return tickets_.empty(); });
        for (Ticket* ticket : tickets_)
            ticket->owner = nullptr;
        for (int i = 0; i < flush_most && g_main_context_iteration(context_, FALSE); ++i) {
        }
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    Status status() override { return reach() ? Status::Full : Status::Unavailable; }

    std::optional<std::vector<Occurrence>> events(std::int64_t from, std::int64_t to) override {
        unanswered_.clear();
        if (!reach() || !follow_sources())
            return std::nullopt;
        std::vector<Occurrence> out;
        const bool read = ask_each(
            [from, to](const Client& client, Answer& answer, GCancellable* cancellable) {
                answer.answered = eds::add_occurrences(client.client.get(), client.facts, from, to,
                                                       answer.occurrences, answer.why, cancellable);
            },
            [&](Client& client, Answer* answer) {
                if (answer) {
                    client.kept = Kept{from, to, answer->occurrences, std::nullopt};
                    out.insert(out.end(), answer->occurrences.begin(), answer->occurrences.end());
                } else if (client.kept && client.kept->from == from && client.kept->to == to) {
                    out.insert(out.end(), client.kept->occurrences.begin(),
                               client.kept->occurrences.end());
                }
            });
        if (!read)
            return std::nullopt;
        return out;
    }

    std::optional<std::vector<Task>> tasks() override {
        unanswered_.clear();
        if (!reach() || !follow_sources())
            return std::nullopt;
        std::vector<Task> out;
        const bool read = ask_each(
            [](const Client& client, Answer& answer, GCancellable* cancellable) {
                answer.answered = eds::add_tasks(client.client.get(), client.facts, answer.tasks,
                                                 answer.why, cancellable);
            },
            [&](Client& client, Answer* answer) {
                if (answer) {
                    client.kept = Kept{0, 0, {}, answer->tasks};
                    out.insert(out.end(), answer->tasks.begin(), answer->tasks.end());
                } else if (client.kept && client.kept->tasks) {
                    out.insert(out.end(), client.kept->tasks->begin(), client.kept->tasks->end());
                }
            });
        if (!read)
            return std::nullopt;
        return out;
    }

    std::vector<std::string> unanswered() const override { return unanswered_; }

    std::expected<void, Failure> complete(std::string_view id) override {
        const auto parts = eds::split_id(id);
        if (!parts)
            return std::unexpected(Failure{Refusal::Gone, "it is no longer there"});
        if (!reach())
            return std::unexpected(Failure{Refusal::NoService, "no calendar service answers"});
        Owned<ESource> source(e_source_registry_ref_source(registry_.get(), parts->first.c_str()));
        if (!source)
            return std::unexpected(Failure{Refusal::Gone, "it is no longer there"});
        if (!e_source_has_extension(source.get(), E_SOURCE_EXTENSION_TASK_LIST))
            return std::unexpected(Failure{Refusal::NotTask, "it is not a reminder"});
        follow_sources();
        const auto open = clients_.find(parts->first);
        if (open == clients_.end()) {
            return std::unexpected(
                unless_unserved(Failure{Refusal::Unopened, "its list cannot be opened"}, nullptr));
        }
        auto outcome = std::make_shared<std::optional<std::expected<void, Failure>>>();
        const std::shared_ptr<ECalClient> client(
            E_CAL_CLIENT(g_object_ref(open->second->client.get())), eds::Unref{});
        Errand errand(context_, Clock::now() + waits_.change,
                      [outcome, client, item = parts->second](GCancellable* cancellable) {
                          *outcome = eds::complete(client.get(), item, cancellable);
                      });
        Errand* errands[] = {&errand};
        eds::await(context_, errands);
        if (errand.given_up() || !errand.done() || !*outcome)
            return std::unexpected(Failure{Refusal::NoAnswer, "its list did not answer in time"});
        if (!**outcome)
            return std::unexpected(unless_unserved((*outcome)->error(), client.get()));
        return {};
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
    // Asks every open source at once, each on an errand of its own, and
    // hands each answer to `take` (null for a source that did not answer in
    // time); false when the calendar service itself went away.
    template <class Ask, class Take>
    bool ask_each(Ask ask, Take take) {
        struct Asked {
            Client* client;
            std::shared_ptr<Answer> answer;
            std::unique_ptr<Errand> errand;
        };
        std::vector<Asked> asked;
        const auto now = Clock::now();
        for (auto& [uid, client] : clients_) {
            auto answer = std::make_shared<Answer>();
            // The errand keeps its own reference: a client dropped while it
            // runs stays whole under it.
            auto facts = std::make_shared<Client>();
            facts->client.reset(E_CAL_CLIENT(g_object_ref(client->client.get())));
            facts->facts = client->facts;
            auto errand = std::make_unique<Errand>(
                context_, now + (client->lagging ? waits_.lagging : waits_.answer),
                [ask, answer, facts](GCancellable* cancellable) {
                    ask(*facts, *answer, cancellable);
                });
            asked.push_back(Asked{client.get(), std::move(answer), std::move(errand)});
        }
        std::vector<Errand*> errands;
        for (const Asked& one : asked)
            errands.push_back(one.errand.get());
        eds::await(context_, errands);
        for (Asked& one : asked) {
            Client& client = *one.client;
            const bool in_time = one.errand->done() && !one.errand->given_up();
            client.lagging = !in_time;
            if (!in_time) {
                warn_once(client.facts.uid, "calendars: {} did not answer in time",
                          client.facts.name);
                unread(client.facts.name);
                take(client, nullptr);
            } else if (one.answer->answered) {
                take(client, one.answer.get());
            } else if (readable(client.facts.uid, one.answer->why)) {
                unread(client.facts.name);
            } else {
                return false;
            }
        }
        return true;
    }

    // A change that failed as if the list had refused it, while no service
    // was there to refuse: the list's backend left the bus (a call through
    // a client that has seen it go fails on the spot, with no word of the
    // service's), or no calendar factory answers to open the list.
    Failure unless_unserved(Failure failure, ECalClient* client) {
        if (failure.why != Refusal::Refused && failure.why != Refusal::Unopened)
            return failure;
        const bool gone = client ? !backend_answers(client) : !owned(factory_name);
        if (gone)
            failure.why = Refusal::NoService;
        return failure;
    }

    // Whether the client's backend is still on the bus: it has not told of
    // its death, and its bus name has an owner (asked of the bus daemon,
    // which let the name go before anyone was told).
    bool backend_answers(ECalClient* client) {
        for (const auto& [uid, open] : clients_) {
            if (open->client.get() == client && open->dead)
                return false;
        }
        gchar* name = e_client_dup_bus_name(E_CLIENT(client));
        const bool answers = name && owned(name);
        g_free(name);
        return answers;
    }

    void unread(const std::string& name) {
        if (std::find(unanswered_.begin(), unanswered_.end(), name) == unanswered_.end())
            unanswered_.push_back(name);
    }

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
            forget_openings();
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

    void forget_openings() {
        for (auto& [uid, opening] : opening_)
            g_cancellable_cancel(opening.cancellable.get());
        opening_.clear();
    }

    void forget_registry() {
        if (registry_)
            g_signal_handlers_disconnect_by_data(registry_.get(), this);
        registry_.reset();
    }

    // Opens the enabled sources not open yet, and closes those no longer
    // enabled or whose backend went away; waits for the openings still in
    // their time. False when a source could not be opened because no
    // calendar factory answers.
    bool follow_sources() {
        open_failed_ = false;
        GList* sources = e_source_registry_list_enabled(registry_.get(), extension_of(entity_));
        std::set<std::string> listed;
        for (GList* link = sources; link; link = link->next)
            follow(E_SOURCE(link->data), listed);
        g_list_free_full(sources, g_object_unref);
        for (auto it = clients_.begin(); it != clients_.end();) {
            if (listed.contains(it->first)) {
                ++it;
            } else {
                drop(*it->second);
                it = clients_.erase(it);
            }
        }
        for (auto it = opening_.begin(); it != opening_.end();) {
            if (listed.contains(it->first)) {
                ++it;
            } else {
                g_cancellable_cancel(it->second.cancellable.get());
                it = opening_.erase(it);
            }
        }
        await_openings();
        for (const auto& [uid, opening] : opening_)
            unread(opening.name);
        return !open_failed_ || owned(factory_name);
    }

    // One enabled source: opened when it is not, its facts kept up to date.
    void follow(ESource* source, std::set<std::string>& listed) {
        const std::string uid = e_source_get_uid(source);
        listed.insert(uid);
        auto found = clients_.find(uid);
        if (found != clients_.end() && found->second->dead) {
            drop(*found->second);
            clients_.erase(found);
            found = clients_.end();
        }
        if (found != clients_.end()) {
            found->second->facts.name = e_source_get_display_name(source);
            found->second->facts.colour = colour_of_source(source, entity_);
        } else if (const auto opening = opening_.find(uid); opening != opening_.end()) {
            opening->second.name = e_source_get_display_name(source);
        } else {
            open(source);
        }
    }

    // Runs the context until every opening has ended or had its time.
    void await_openings() {
        for (;;) {
            const auto now = Clock::now();
            std::optional<Clock::time_point> nearest;
            for (auto& [uid, opening] : opening_) {
                const auto until = opening.began + waits_.open;
                if (opening.given_up)
                    continue;
                if (now >= until) {
                    opening.given_up = true;
                    warn_once(uid, "calendars: {} did not open in time", opening.name);
                    continue;
                }
                nearest = nearest ? std::min(*nearest, until) : until;
            }
            if (!nearest)
                return;
            eds::run_until(context_, *nearest, [&] {
                return std::all_of(opening_.begin(), opening_.end(),
                                   [](const auto& entry) { return entry.second.given_up; });
            });
        }
    }

    void open(ESource* source) {
        const std::string uid = e_source_get_uid(source);
        Opening opening;
        opening.name = e_source_get_display_name(source);
        opening.began = Clock::now();
        opening.cancellable.reset(g_cancellable_new());
        opening.serial = ++serial_;
        auto* ticket = new Ticket{this, uid, opening.serial};
        tickets_.insert(ticket);
        e_cal_client_connect(source, client_type_of(entity_), connect_wait_secs,
                             opening.cancellable.get(), &Eds::on_opened, ticket);
        opening_[uid] = std::move(opening);
    }

    // The store a callback's ticket was for, its ticket spent; none when the
    // store is gone or going.
    static Eds* claim(Ticket& ticket) {
        Eds* self = ticket.owner;
        if (self)
            self->tickets_.erase(&ticket);
        return self && !self->closing_ ? self : nullptr;
    }

    static void on_opened(GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
        GError* error = nullptr;
        Owned<EClient> opened(e_cal_client_connect_finish(result, &error));
        Eds* self = claim(*ticket);
        if (!self) {
            g_clear_error(&error);
            return;
        }
        self->take_opened(*ticket, std::move(opened), error);
    }

    void take_opened(const Ticket& ticket, Owned<EClient> opened, GError* error) {
        const auto opening = opening_.find(ticket.uid);
        if (opening == opening_.end() || opening->second.serial != ticket.serial) {
            g_clear_error(&error);  // no longer wanted: the source went or was opened again
            return;
        }
        if (!opened) {
            open_failed_ = true;
            warn_once(ticket.uid, "calendars: {} cannot be opened: {}", opening->second.name,
                      message_of(error));
            opening_.erase(opening);
            return;
        }
        auto client = std::make_unique<Client>();
        client->owner = this;
        client->client.reset(E_CAL_CLIENT(opened.release()));
        Owned<ESource> source(
            registry_ ? e_source_registry_ref_source(registry_.get(), ticket.uid.c_str())
                      : nullptr);
        client->facts =
            eds::SourceFacts{ticket.uid,
                             opening->second.name,
                             source ? colour_of_source(source.get(), entity_) : std::nullopt,
                             {}};
        e_cal_client_set_default_timezone(client->client.get(), eds::local_zone());
        if (entity_ == Entity::Events) {
            // Held by the client from its opening: asking it waits for nothing.
            gchar* address = nullptr;
            if (e_client_get_backend_property_sync(E_CLIENT(client->client.get()),
                                                   E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS,
                                                   &address, nullptr, nullptr) &&
                address) {
                client->facts.address = base::ascii_lower(base::trim(address));
            }
            g_free(address);
        }
        // A live view over every item of the source: only later changes
        // are reported, each as a change notice.
        auto* view_ticket = new Ticket{this, ticket.uid, ticket.serial};
        tickets_.insert(view_ticket);
        e_cal_client_get_view(client->client.get(), "#t", opening->second.cancellable.get(),
                              &Eds::on_view, view_ticket);
        opening->second.client = std::move(client);
    }

    static void on_view(GObject* object, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
        ECalClientView* view = nullptr;
        GError* error = nullptr;
        const bool made = e_cal_client_get_view_finish(E_CAL_CLIENT(object), result, &view, &error);
        Owned<ECalClientView> owned_view(made ? view : nullptr);
        Eds* self = claim(*ticket);
        if (!self) {
            g_clear_error(&error);
            return;
        }
        const auto opening = self->opening_.find(ticket->uid);
        if (opening == self->opening_.end() || opening->second.serial != ticket->serial ||
            !opening->second.client) {
            g_clear_error(&error);  // no longer wanted: the source went or was opened again
            return;
        }
        self->take_view(opening, std::move(owned_view), error);
    }

    // The opening ends: the client, following its changes from now on when
    // its view was made, joins those read.
    void take_view(std::map<std::string, Opening>::iterator opening, Owned<ECalClientView> view,
                   GError* error) {
        std::unique_ptr<Client> client = std::move(opening->second.client);
        const bool late = opening->second.given_up;
        const std::string uid = opening->first;
        opening_.erase(opening);
        if (view) {
            client->view = std::move(view);
            for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
                g_signal_connect(client->view.get(), signal, G_CALLBACK(&Eds::on_objects), this);
            // The view sends its notices to the context of the thread that
            // starts it; the calendar has just answered twice.
            e_cal_client_view_set_flags(client->view.get(), E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
            e_cal_client_view_start(client->view.get(), &error);
        }
        if (error) {
            warn_once(uid, "calendars: changes to {} will not be followed: {}", client->facts.name,
                      message_of(error));
        }
        g_signal_connect(client->client.get(), "backend-died", G_CALLBACK(&Eds::on_died),
                         client.get());
        clients_[uid] = std::move(client);
        // A read gave up on it meanwhile: what it holds is read now.
        if (late)
            notice();
    }

    // Lets the client go without asking its calendar anything: the view
    // goes with its last reference, and its backend ends it on its own.
    void drop(Client& client) {
        if (client.view)
            g_signal_handlers_disconnect_by_data(client.view.get(), this);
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
    Waits waits_;
    GMainContext* context_;
    Owned<ESourceRegistry> registry_;
    std::map<std::string, std::unique_ptr<Client>> clients_;
    std::map<std::string, Opening> opening_;
    std::set<Ticket*> tickets_;  // the callbacks still to come
    std::uint64_t serial_ = 0;
    std::vector<std::string> unanswered_;  // the last read's sources that gave nothing
    bool open_failed_ = false;             // an opening failed during this read
    bool closing_ = false;                 // the store is being dropped
    std::set<std::string> warned_;         // sources already warned about
    std::array<Watched, 2> watched_;       // the registry's name, the factory's
    bool warned_registry_ = false;
};

}  // namespace

std::unique_ptr<Store> open_eds(Entity entity, std::function<void()> changed, Waits waits) {
    return std::make_unique<Eds>(entity, std::move(changed), waits);
}

}  // namespace quenlo::platform::calendar
