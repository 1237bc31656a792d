#include "platform/calendar/errand.hpp"

#include <algorithm>
#include <optional>

namespace quenlo::platform::calendar::eds {

namespace {

// How long the calls given up, all together, are given to end before their
// threads are let go: a D-Bus call ends at once when cancelled, so this is
// only ever waited out by a call that ignores its cancellable.
constexpr std::chrono::milliseconds cancel_grace{1'000};
// How long a call that has returned is given to finish its thread.
constexpr std::chrono::milliseconds finish_grace{1'000};

}  // namespace

Errand::Errand(GMainContext* context, Clock::time_point deadline,
               std::function<void(GCancellable*)> body)
    : cancellable_(g_cancellable_new()), deadline_(deadline) {
    g_object_ref(cancellable_);
    g_main_context_ref(context);
    thread_ = base::spawn("calendar", [shared = shared_, cancellable = cancellable_, context,
                                       body = std::move(body)](std::stop_token) mutable {
        body(cancellable);
        // What the call holds (a client's reference among them) goes here,
        // on its own thread, before the owner may stop waiting for it.
        body = nullptr;
        shared->done.store(true, std::memory_order_release);
        g_main_context_wakeup(context);
        g_main_context_unref(context);
        g_object_unref(cancellable);
        shared->leash.finish();
    });
}

Errand::~Errand() {
    const bool returned = done();
    if (!returned)
        g_cancellable_cancel(cancellable_);
    shared_->leash.join_within(thread_, returned ? finish_grace : std::chrono::milliseconds(0));
    g_object_unref(cancellable_);
}

bool Errand::done() const {
    return shared_->done.load(std::memory_order_acquire);
}

void Errand::give_up() {
    given_up_ = true;
    g_cancellable_cancel(cancellable_);
}

bool run_until(GMainContext* context, Clock::time_point until, const std::function<bool()>& done) {
    while (!done()) {
        const auto now = Clock::now();
        if (now >= until)
            return false;
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        GSource* timeout = g_timeout_source_new(static_cast<guint>(std::max<long long>(ms, 1)));
        g_source_set_callback(
            timeout, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(timeout, context);
        g_main_context_iteration(context, TRUE);
        g_source_destroy(timeout);
        g_source_unref(timeout);
    }
    return true;
}

void await(GMainContext* context, std::span<Errand* const> errands) {
    for (;;) {
        const auto now = Clock::now();
        std::optional<Clock::time_point> nearest;
        for (Errand* errand : errands) {
            if (errand->done() || errand->given_up())
                continue;
            if (now >= errand->deadline()) {
                errand->give_up();
                continue;
            }
            nearest = nearest ? std::min(*nearest, errand->deadline()) : errand->deadline();
        }
        if (!nearest)
            break;
        run_until(context, *nearest, [&] {
            return std::all_of(errands.begin(), errands.end(),
                               [](const Errand* e) { return e->done() || e->given_up(); });
        });
    }
    const auto all_done = [&] {
        return std::all_of(errands.begin(), errands.end(),
                           [](const Errand* e) { return e->done(); });
    };
    if (!all_done())
        run_until(context, Clock::now() + cancel_grace, all_done);
}

}  // namespace quenlo::platform::calendar::eds
