#pragma once
// Writes to the local calendar and task list of a test's Evolution Data
// Server ("system-calendar", "system-task-list") through libecal, as
// GNOME Calendar or Evolution would.

#include <libecal/libecal.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "test_support/ical_time.hpp"

namespace quenlo::test_support {

class EdsWriter {
  public:
    EdsWriter() {
        GError* error = nullptr;
        registry_ = e_source_registry_new_sync(nullptr, &error);
        check(registry_ != nullptr, error, "the source registry");
        calendar_ = connect("system-calendar", E_CAL_CLIENT_SOURCE_TYPE_EVENTS);
        tasks_ = connect("system-task-list", E_CAL_CLIENT_SOURCE_TYPE_TASKS);
    }
    ~EdsWriter() {
        for (ECalClient* client : added_)
            g_object_unref(client);
        g_object_unref(tasks_);
        g_object_unref(calendar_);
        g_object_unref(registry_);
    }
    EdsWriter(const EdsWriter&) = delete;
    EdsWriter& operator=(const EdsWriter&) = delete;

    ECalClient* calendar() { return calendar_; }

    // A new local calendar of that uid and name beside the built-in one, as a
    // calendar app adds a shared calendar; the writer keeps it open.
    ECalClient* add_calendar(const std::string& uid, const std::string& name) {
        commit_calendar(uid, name, "local", [](ESource*) {});
        added_.push_back(connect_new(uid));
        return added_.back();
    }
    ECalClient* tasks() { return tasks_; }

    // A calendar read from an address on the web (a webcal subscription),
    // as a calendar app subscribes to one; nothing is opened here.
    void add_web_calendar(const std::string& uid, const std::string& name,
                          const std::string& address) {
        commit_calendar(uid, name, "webcal", [&](ESource* source) {
            auto* webdav = static_cast<ESourceWebdav*>(
                e_source_get_extension(source, E_SOURCE_EXTENSION_WEBDAV_BACKEND));
            GError* error = nullptr;
            GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, &error);
            check(uri != nullptr, error, "the calendar's address");
            e_source_webdav_set_uri(webdav, uri);
            g_uri_unref(uri);
        });
    }

    // Adds the VEVENT or VTODO written as iCalendar text; gives its uid.
    std::string add(ECalClient* client, const std::string& text) {
        ICalComponent* component = i_cal_component_new_from_string(text.c_str());
        if (!component)
            throw std::runtime_error("not iCalendar: " + text);
        gchar* uid = nullptr;
        GError* error = nullptr;
        const bool made = e_cal_client_create_object_sync(
            client, component, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
        g_object_unref(component);
        check(made, error, "a new item");
        std::string out = uid ? uid : "";
        g_free(uid);
        return out;
    }

    // Makes a zone known to the calendar, for items written in it.
    void add_zone(ECalClient* client, const char* location) {
        ICalTimezone* zone = i_cal_timezone_get_builtin_timezone(location);
        if (!zone)
            throw std::runtime_error(std::string("no built-in zone ") + location);
        GError* error = nullptr;
        check(e_cal_client_add_timezone_sync(client, zone, nullptr, &error), error, "a zone");
    }

    void remove(ECalClient* client, const std::string& uid) {
        GError* error = nullptr;
        check(e_cal_client_remove_object_sync(client, uid.c_str(), nullptr, E_CAL_OBJ_MOD_ALL,
                                              E_CAL_OPERATION_FLAG_NONE, nullptr, &error),
              error, "a removal");
    }

    // The task as the store holds it, in iCalendar text.
    std::string object_of(const std::string& uid) {
        ICalComponent* component = nullptr;
        GError* error = nullptr;
        check(
            e_cal_client_get_object_sync(tasks_, uid.c_str(), nullptr, &component, nullptr, &error),
            error, "a task");
        gchar* text = i_cal_component_as_ical_string(component);
        std::string out = text ? text : "";
        g_free(text);
        g_object_unref(component);
        return out;
    }

    // The task's STATUS, "NONE" when it has none.
    std::string status_of(const std::string& uid) {
        ICalComponent* component = nullptr;
        GError* error = nullptr;
        check(
            e_cal_client_get_object_sync(tasks_, uid.c_str(), nullptr, &component, nullptr, &error),
            error, "a task");
        const ICalPropertyStatus status = i_cal_component_get_status(component);
        g_object_unref(component);
        return status == I_CAL_STATUS_COMPLETED ? "COMPLETED"
               : status == I_CAL_STATUS_NONE    ? "NONE"
                                                : "OTHER";
    }

  private:
    // Commits a new calendar source of that backend, set up by `configure`.
    template <class F>
    void commit_calendar(const std::string& uid, const std::string& name, const char* backend_name,
                         F configure) {
        GError* error = nullptr;
        ESource* source = e_source_new_with_uid(uid.c_str(), nullptr, &error);
        check(source != nullptr, error, "a new calendar");
        e_source_set_display_name(source, name.c_str());
        auto* backend = static_cast<ESourceBackend*>(
            e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        e_source_backend_set_backend_name(backend, backend_name);
        configure(source);
        const bool committed =
            e_source_registry_commit_source_sync(registry_, source, nullptr, &error);
        g_object_unref(source);
        check(committed, error, "the new calendar's source");
        await_source(uid);
    }

    // A new source's commit gives up waiting for the registry to list it
    // after a while of its own: a busy registry lists it later. Every
    // registry of the process (the stores' too) is this one, so once it
    // lists the source every reader sees it.
    void await_source(const std::string& uid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            if (ESource* source = e_source_registry_ref_source(registry_, uid.c_str())) {
                g_object_unref(source);
                return;
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the registry never listed " + uid);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    static void check(bool ok, GError* error, const std::string& what) {
        if (ok)
            return;
        const std::string why = error && error->message ? error->message : "?";
        g_clear_error(&error);
        throw std::runtime_error(what + " failed: " + why);
    }

    ECalClient* connect(const char* uid, ECalClientSourceType type) {
        ESource* source = e_source_registry_ref_source(registry_, uid);
        if (!source)
            throw std::runtime_error(std::string("no source ") + uid);
        GError* error = nullptr;
        EClient* client =
            e_cal_client_connect_sync(source, type, static_cast<guint32>(-1), nullptr, &error);
        g_object_unref(source);
        check(client != nullptr, error, std::string("opening ") + uid);
        return E_CAL_CLIENT(client);
    }

    // Opens a calendar just added: the calendar factory learns of a new
    // source from its own copy of the registry, a while after this one, and
    // until then answers that there is no such source.
    ECalClient* connect_new(const std::string& uid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            ESource* source = e_source_registry_ref_source(registry_, uid.c_str());
            GError* error = nullptr;
            EClient* client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                        static_cast<guint32>(-1), nullptr, &error);
            g_object_unref(source);
            if (client || std::chrono::steady_clock::now() > deadline) {
                check(client != nullptr, error, "opening " + uid);
                return E_CAL_CLIENT(client);
            }
            g_clear_error(&error);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ESourceRegistry* registry_ = nullptr;
    ECalClient* calendar_ = nullptr;
    ECalClient* tasks_ = nullptr;
    std::vector<ECalClient*> added_;
};

}  // namespace quenlo::test_support
