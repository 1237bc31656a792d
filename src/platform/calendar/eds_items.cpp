/*
 * Turns what libecal hands back into the store's own plain values (occurrences, open tasks,
 * failures) and marks a task done. `add_occurrences` and `add_tasks` each read one source and
 * append to a list the caller owns, so several sources can fill the same list, while `complete`
 * fetches one item, changes it and writes it back. The ids they put out join a source with an
 * item, and `split_id` takes such an id apart again. A libecal error ends in `message_of`, which
 * copies its text and frees it; `complete` goes there through `failure_of`, which first sorts the
 * error into a kind of refusal.
 */
#include "platform/calendar/eds_items.hpp"

#include <cstdlib>
#include <memory>

#include "base/outside_text.hpp"
#include "base/text.hpp"

namespace quenlo::platform::calendar::eds {

namespace {

// A missing property comes back from libical as null, which a std::string must not be built from.
std::string text_of(const gchar* text) {
    return text ? std::string(text) : std::string();
}

// A time as Unix seconds: in its own zone when it has one, else (a date, a
// floating time) in the local zone.
std::int64_t unix_of(const ICalTime* time, ICalTimezone* local) {
    // A date gets the local zone even if it carries another, so an all-day event begins at local
    // midnight: 1 May in a place two hours ahead of UTC gives 22:00 UTC on 30 April.
    ICalTimezone* zone = i_cal_time_is_date(time) ? nullptr : i_cal_time_get_timezone(time);
    return static_cast<std::int64_t>(i_cal_time_as_timet_with_zone(time, zone ? zone : local));
}

// Lower-casing comes before the prefix test, so "MAILTO:" is dropped as well. `user_declined`
// compares the result with the user's address as it stands, which must therefore already be
// lower-case and without the prefix.
std::string address_of(std::string_view value) {
    std::string address = base::ascii_lower(base::trim(value));
    if (address.starts_with("mailto:"))
        address.erase(0, 7);
    return address;
}

// Whether the attendee that is the user declined.
bool user_declined(ICalComponent* component, const std::string& user) {
    // Without this, an attendee with an empty address would be taken for the user.
    if (user.empty())
        return false;
    // The component itself remembers how far the walk has come, so nothing in the loop may start
    // another walk over its properties.
    for (Owned<ICalProperty> attendee(
             i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY));
         attendee;
         attendee.reset(i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY))) {
        const gchar* value = i_cal_property_get_attendee(attendee.get());
        if (!value || address_of(value) != user)
            continue;
        Owned<ICalParameter> partstat(
            i_cal_property_get_first_parameter(attendee.get(), I_CAL_PARTSTAT_PARAMETER));
        // The first attendee that matches decides; one without a PARTSTAT counts as not declined.
        return partstat && i_cal_parameter_get_partstat(partstat.get()) == I_CAL_PARTSTAT_DECLINED;
    }
    return false;
}

// Carries the state of one `add_occurrences` call through libecal's untyped data pointer to
// `on_instance`. It owns nothing, so what it points to must outlive the generating call.
struct Gathering {
    const SourceFacts* source;
    std::vector<Occurrence>* out;
    ICalTimezone* local;
};

// Runs once for each occurrence libecal works out. The times are taken from `start` and `end`, not
// from the component, and the id holds no time, so all occurrences of a repeating event share one
// id.
gboolean on_instance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data,
                     GCancellable*, GError**) {
    auto& gathering = *static_cast<Gathering*>(data);
    Occurrence occurrence;
    occurrence.id = item_id(gathering.source->uid, text_of(i_cal_component_get_uid(component)));
    // A calendar's words are outside text: nothing in them may show them
    // other than they read.
    occurrence.title = base::without_controls(text_of(i_cal_component_get_summary(component)),
                                              base::Breaks::ToSpace);
    occurrence.calendar = base::without_controls(gathering.source->name, base::Breaks::ToSpace);
    occurrence.colour = gathering.source->colour;
    occurrence.all_day = i_cal_time_is_date(start);
    occurrence.start = unix_of(start, gathering.local);
    // An occurrence without an end gets no length.
    occurrence.end = end ? unix_of(end, gathering.local) : occurrence.start;
    // A cancelled event is flagged the same way as one the user turned down.
    occurrence.declined = i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED ||
                          user_declined(component, gathering.source->address);
    gathering.out->push_back(std::move(occurrence));
    // FALSE would end the generating before the remaining occurrences.
    return TRUE;
}

// The zone of a due time written with a TZID: the calendar's own, else a
// built-in one of that name; none when neither is known.
ICalTimezone* zone_named(ECalClient* client, const gchar* tzid) {
    ICalTimezone* zone = nullptr;
    if (e_cal_client_get_timezone_sync(client, tzid, &zone, nullptr, nullptr) && zone)
        return zone;
    return i_cal_timezone_get_builtin_timezone_from_tzid(tzid);
}

// Gives nothing when there is no due time or it is null or invalid. Otherwise the zone is the
// value's own, then UTC, then the one its TZID names, and last the local one for a floating time.
// Due 09:00 in Europe/Berlin in winter becomes 08:00 UTC.
std::optional<Due> due_of(ECalClient* client, ECalComponent* component, ICalTimezone* local) {
    std::unique_ptr<ECalComponentDateTime, decltype(&e_cal_component_datetime_free)> due(
        e_cal_component_get_due(component), &e_cal_component_datetime_free);
    if (!due)
        return std::nullopt;
    ICalTime* value = e_cal_component_datetime_get_value(due.get());
    if (!value || i_cal_time_is_null_time(value) || !i_cal_time_is_valid_time(value))
        return std::nullopt;
    // The flag in `Due` tells whether a time of day was given: false for a bare date, which counts
    // from local midnight.
    if (i_cal_time_is_date(value))
        return Due{static_cast<std::int64_t>(i_cal_time_as_timet_with_zone(value, local)), false};
    ICalTimezone* zone = i_cal_time_get_timezone(value);
    if (!zone && i_cal_time_is_utc(value))
        zone = i_cal_timezone_get_utc_timezone();
    // Tried last because `zone_named` may have to ask the calendar.
    if (!zone) {
        if (const gchar* tzid = e_cal_component_datetime_get_tzid(due.get()))
            zone = zone_named(client, tzid);
    }
    return Due{static_cast<std::int64_t>(i_cal_time_as_timet_with_zone(value, zone ? zone : local)),
               true};
}

std::string title_of(ECalComponent* component) {
    std::unique_ptr<ECalComponentText, decltype(&e_cal_component_text_free)> summary(
        e_cal_component_get_summary(component), &e_cal_component_text_free);
    return summary ? base::without_controls(text_of(e_cal_component_text_get_value(summary.get())),
                                            base::Breaks::ToSpace)
                   : std::string();
}

}  // namespace

// Takes over the error: the caller's pointer is dangling afterwards and must not be read or freed.
// A null error yields the stock text.
std::string message_of(GError* error) {
    std::string text = error && error->message ? error->message : "the store gave no reason";
    g_clear_error(&error);
    return text;
}

std::string item_id(std::string_view source_uid, std::string_view item_uid) {
    std::string id(source_uid);
    id += '/';
    id += item_uid;
    return id;
}

// Cuts at the first slash, so an item uid may contain slashes but a source uid may not: "a/b/c"
// gives "a" and "b/c". An id without a slash gives nothing.
std::optional<std::pair<std::string, std::string>> split_id(std::string_view id) {
    const auto slash = id.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    return std::pair{std::string(id.substr(0, slash)), std::string(id.substr(slash + 1))};
}

// A set TZ goes before the system's zone. ":/usr/share/zoneinfo/Europe/Berlin" loses the colon,
// then all up to the end of "zoneinfo/" (9 characters), leaving "Europe/Berlin". A name libical
// does not know falls back to UTC, so the result is never null.
ICalTimezone* local_zone() {
    std::string name;
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        name = tz;
        if (name.starts_with(':'))
            name.erase(0, 1);
        // A path into the zone files names the zone after "zoneinfo/".
        if (const auto at = name.find("zoneinfo/"); at != std::string::npos)
            name.erase(0, at + 9);
    }
    ICalTimezone* zone = name.empty() ? e_cal_util_get_system_timezone()
                                      : i_cal_timezone_get_builtin_timezone(name.c_str());
    return zone ? zone : i_cal_timezone_get_utc_timezone();
}

// On false, `why` holds the reason and `out` is as it was before the call.
bool add_occurrences(ECalClient* client, const SourceFacts& source, std::int64_t from,
                     std::int64_t to, std::vector<Occurrence>& out, std::string& why,
                     GCancellable* cancellable) {
    // Generating the occurrences asks the calendar without a way to stop
    // it: the calendar is asked plainly first, which can be stopped, so one
    // that does not answer holds nothing up, and one with nothing in the
    // span is not asked twice. An empty span answered is a free one.
    gchar* start = isodate_from_time_t(static_cast<time_t>(from));
    gchar* end = isodate_from_time_t(static_cast<time_t>(to));
    // The bounds are written as UTC text, 0 becoming "19700101T000000Z", the form `make-time`
    // reads.
    gchar* query =
        g_strdup_printf("(occur-in-time-range? (make-time \"%s\") (make-time \"%s\"))", start, end);
    GSList* objects = nullptr;
    GError* error = nullptr;
    const bool answered =
        e_cal_client_get_object_list_sync(client, query, &objects, cancellable, &error);
    // Noted before the list is freed, since freeing does not reset `objects`.
    const bool any = objects != nullptr;
    g_free(query);
    g_free(end);
    g_free(start);
    g_slist_free_full(objects, g_object_unref);
    if (!answered) {
        why = message_of(error);
        return false;
    }
    if (!any)
        return true;
    // `out` may already hold other sources' occurrences, so a read cut short must drop only what
    // was added after this point.
    const std::size_t before = out.size();
    Gathering gathering{&source, &out, local_zone()};
    // `on_instance` runs inside this call, so `gathering` can live on the stack. The call returns
    // nothing, which is why the cancellable is asked afterwards whether it was cut short.
    e_cal_client_generate_instances_sync(client, static_cast<time_t>(from), static_cast<time_t>(to),
                                         cancellable, &on_instance, &gathering);
    if (g_cancellable_is_cancelled(cancellable)) {
        out.resize(before);
        why = "it did not answer in time";
        return false;
    }
    return true;
}

// Nothing is appended until the whole list has arrived, so a failed read leaves `out` untouched.
bool add_tasks(ECalClient* client, const SourceFacts& source, std::vector<Task>& out,
               std::string& why, GCancellable* cancellable) {
    GSList* components = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, "(not (is-completed?))", &components,
                                                    cancellable, &error)) {
        why = message_of(error);
        return false;
    }
    ICalTimezone* local = local_zone();
    for (GSList* link = components; link; link = link->next) {
        auto* component = E_CAL_COMPONENT(link->data);
        // The status is looked at again here, so a task marked completed is dropped even if the
        // query let it through.
        if (e_cal_component_get_vtype(component) != E_CAL_COMPONENT_TODO ||
            e_cal_component_get_status(component) == I_CAL_STATUS_COMPLETED) {
            continue;
        }
        out.push_back(Task{item_id(source.uid, text_of(e_cal_component_get_uid(component))),
                           title_of(component), due_of(client, component, local)});
    }
    // The components belong to the list; each `Task` holds its own copies by now.
    g_slist_free_full(components, g_object_unref);
    return true;
}

// Takes over the error, as `message_of` does. A null error matches none of the tests and becomes
// `Refused`.
Failure failure_of(GError* error) {
    const bool late = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
                      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
                      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
                      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT);
    const bool gone =
        g_error_matches(error, E_CAL_CLIENT_ERROR, E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND);
    // The bus, the connection or the service itself failed, not the item.
    const bool unserved =
        (error && error->domain == G_DBUS_ERROR) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_CONNECTED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_DBUS_ERROR) ||
        g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_DBUS_ERROR) ||
        g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_REPOSITORY_OFFLINE) ||
        g_error_matches(error, E_CLIENT_ERROR, E_CLIENT_ERROR_OFFLINE_UNAVAILABLE);
    // The order matters: a D-Bus timeout also lies in the G_DBUS_ERROR domain, so it sets both
    // `late` and `unserved`, and has to come out as `NoAnswer`.
    const Refusal why = late       ? Refusal::NoAnswer
                        : gone     ? Refusal::Gone
                        : unserved ? Refusal::NoService
                                   : Refusal::Refused;
    // Must follow all the tests, because `message_of` frees the error.
    return Failure{why, message_of(error)};
}

std::expected<void, Failure> complete(ECalClient* client, std::string_view item_uid,
                                      GCancellable* cancellable) {
    // A string_view need not end in a null character, which the C call relies on.
    const std::string uid(item_uid);
    ICalComponent* found = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_object_sync(client, uid.c_str(), nullptr, &found, cancellable, &error))
        return std::unexpected(failure_of(error));
    // `found` is still ours here and is released by hand; the component made from it below takes
    // it over.
    if (i_cal_component_isa(found) != I_CAL_VTODO_COMPONENT) {
        g_object_unref(found);
        return std::unexpected(Failure{Refusal::NotTask, "it is not a reminder"});
    }
    Owned<ECalComponent> component(e_cal_component_new_from_icalcomponent(found));
    if (!component)
        return std::unexpected(Failure{Refusal::NotTask, "it is not a reminder"});
    // A tick sent again (its answer never came) leaves its completion time alone.
    if (e_cal_component_get_status(component.get()) == I_CAL_STATUS_COMPLETED)
        return {};
    e_cal_component_set_status(component.get(), I_CAL_STATUS_COMPLETED);
    e_cal_component_set_percent_complete(component.get(), 100);
    // iCalendar wants the completion time in UTC.
    Owned<ICalTime> now(i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone()));
    e_cal_component_set_completed(component.get(), now.get());
    // Writes the whole changed component back, for every instance if the task repeats. `error` is
    // still null here, as GLib requires, because the fetch succeeded.
    if (!e_cal_client_modify_object_sync(client, e_cal_component_get_icalcomponent(component.get()),
                                         E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, cancellable,
                                         &error)) {
        return std::unexpected(failure_of(error));
    }
    return {};
}

}  // namespace quenlo::platform::calendar::eds
