#pragma once
// Evolution Data Server's items as the calendar store's records, and the
// one change the store makes (marking a task completed). Inside the EDS
// store only; every call runs on its reader thread.

#include <libecal/libecal.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar/store.hpp"

namespace quenlo::platform::calendar::eds {

// A GObject held with its reference.
struct Unref {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
    }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// The error's text (it is freed); a plain phrase when there is none.
std::string message_of(GError* error);

// What an item's record takes from its source.
struct SourceFacts {
    std::string uid;
    std::string name;
    std::optional<Rgb> colour;
    std::string address;  // the user's own address in this calendar, lower case; may be empty
};

// The identifier of an item: its source's uid, "/", the item's uid (source
// uids are file names, so they hold no "/").
std::string item_id(std::string_view source_uid, std::string_view item_uid);

// The source uid and the item uid of an identifier; none without a "/".
std::optional<std::pair<std::string, std::string>> split_id(std::string_view id);

// The zone local times are read in: TZ when it names a zone, else the
// system's; UTC when neither is known.
ICalTimezone* local_zone();

// Appends the occurrences of the client's events that lie in [from, to);
// false (after nothing was added) when the client did not answer, with the
// reason in `why`. `cancellable` ends the calls early.
bool add_occurrences(ECalClient* client, const SourceFacts& source, std::int64_t from,
                     std::int64_t to, std::vector<Occurrence>& out, std::string& why,
                     GCancellable* cancellable);

// Appends the client's tasks that are not completed; false (after nothing
// was added) when the client did not answer, with the reason in `why`.
bool add_tasks(ECalClient* client, const SourceFacts& source, std::vector<Task>& out,
               std::string& why, GCancellable* cancellable);

// Marks the client's task `item_uid` completed and saves it; one completed
// already is left as it is.
[[nodiscard]] std::expected<void, Failure> complete(ECalClient* client, std::string_view item_uid,
                                                    GCancellable* cancellable);

// What an error of a call to the store stands for (the error is freed).
Failure failure_of(GError* error);

}  // namespace quenlo::platform::calendar::eds
