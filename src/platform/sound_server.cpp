#include "platform/sound_server.hpp"

#include <pulse/pulseaudio.h>

#include <mutex>
#include <utility>

#include "base/log.hpp"

namespace quenlo::platform::sound {

struct Server::State {
    Options options;
    pa_threaded_mainloop* loop = nullptr;
    // The library's thread alone touches these.
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr;
    Streams pending;
    int listing = 0;        // lists still answering
    bool again = false;     // a change came while listing
    bool answered = false;  // connected since the last loss (which is said once)
    // Shared with the readers.
    mutable std::mutex lock;
    std::optional<Streams> streams;
    std::function<void()> changed;
};

namespace {

using State = Server::State;

std::string text_of(const pa_proplist* properties, const char* key) {
    const char* text = properties ? pa_proplist_gets(properties, key) : nullptr;
    return text ? std::string(text) : std::string();
}

void publish(State& state, std::optional<Streams> streams) {
    std::function<void()> changed;
    {
        const std::lock_guard guard(state.lock);
        if (state.streams == streams)
            return;
        state.streams = std::move(streams);
        changed = state.changed;
    }
    if (changed)
        changed();
}

void connect(State& state);

void on_retry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
    connect(*static_cast<State*>(data));
}

void retry_later(State& state) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(state.loop);
    struct timeval when {};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, static_cast<pa_usec_t>(state.options.retry.count()) * PA_USEC_PER_MSEC);
    if (state.retry)
        api->time_restart(state.retry, &when);
    else
        state.retry = api->time_new(api, &when, on_retry, &state);
}

void list(State& state);

void listed(State& state) {
    if (--state.listing > 0)
        return;
    publish(state, state.pending);
    if (std::exchange(state.again, false))
        list(state);
}

void on_output(pa_context*, const pa_source_output_info* info, int end, void* data) {
    State& state = *static_cast<State*>(data);
    if (end != 0 || !info) {
        listed(state);
        return;
    }
    capture::Recording recording;
    recording.app_id = text_of(info->proplist, PA_PROP_APPLICATION_ID);
    recording.name = text_of(info->proplist, PA_PROP_APPLICATION_NAME);
    recording.binary = text_of(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    recording.source = info->source == PA_INVALID_INDEX ? -1 : static_cast<long>(info->source);
    recording.corked = info->corked != 0;
    state.pending.recordings.push_back(std::move(recording));
}

void on_source(pa_context*, const pa_source_info* info, int end, void* data) {
    State& state = *static_cast<State*>(data);
    if (end != 0 || !info) {
        listed(state);
        return;
    }
    if (info->monitor_of_sink != PA_INVALID_INDEX)
        state.pending.monitors.push_back(static_cast<long>(info->index));
}

void started(State& state, pa_operation* operation) {
    if (operation)
        pa_operation_unref(operation);
    else
        listed(state);  // the list will not answer: count it as done
}

void list(State& state) {
    if (state.listing > 0) {
        state.again = true;
        return;
    }
    state.pending = {};
    state.listing = 2;
    started(state, pa_context_get_source_output_info_list(state.context, on_output, &state));
    started(state, pa_context_get_source_info_list(state.context, on_source, &state));
}

void on_event(pa_context*, pa_subscription_event_type_t, uint32_t, void* data) {
    list(*static_cast<State*>(data));
}

void on_state(pa_context* context, void* data) {
    State& state = *static_cast<State*>(data);
    switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            state.answered = true;
            pa_context_set_subscribe_callback(context, on_event, &state);
            if (pa_operation* subscribing = pa_context_subscribe(
                    context,
                    static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                        PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT),
                    nullptr, nullptr))
                pa_operation_unref(subscribing);
            list(state);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // Said when it goes, not at each try to find it again.
            if (std::exchange(state.answered, false))
                log::warn(
                    "the sound server went away; recording is read from ALSA until it "
                    "is back");
            publish(state, std::nullopt);
            retry_later(state);
            break;
        default:
            break;
    }
}

void drop_context(State& state) {
    if (!state.context)
        return;
    pa_context_set_state_callback(state.context, nullptr, nullptr);
    pa_context_set_subscribe_callback(state.context, nullptr, nullptr);
    pa_context_disconnect(state.context);
    pa_context_unref(state.context);
    state.context = nullptr;
    state.listing = 0;
    state.again = false;
}

void connect(State& state) {
    drop_context(state);
    state.context = pa_context_new(pa_threaded_mainloop_get_api(state.loop), "Quenlo");
    if (!state.context) {
        retry_later(state);
        return;
    }
    pa_context_set_state_callback(state.context, on_state, &state);
    const char* server = state.options.server ? state.options.server->c_str() : nullptr;
    // Never start a server of our own: a desktop without one reads ALSA instead.
    if (pa_context_connect(state.context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        drop_context(state);
        retry_later(state);
    }
}

}  // namespace

Server::Server(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<Server> Server::start(Options options) {
    auto state = std::make_unique<State>();
    state->options = std::move(options);
    state->loop = pa_threaded_mainloop_new();
    if (!state->loop)
        return nullptr;
    pa_threaded_mainloop_set_name(state->loop, "quenlo-sound");
    connect(*state);
    if (pa_threaded_mainloop_start(state->loop) < 0) {
        drop_context(*state);
        pa_threaded_mainloop_free(state->loop);
        return nullptr;
    }
    return std::unique_ptr<Server>(new Server(std::move(state)));
}

Server::~Server() {
    pa_threaded_mainloop_stop(state_->loop);
    drop_context(*state_);
    if (state_->retry)
        pa_threaded_mainloop_get_api(state_->loop)->time_free(state_->retry);
    pa_threaded_mainloop_free(state_->loop);
}

std::optional<Streams> Server::streams() const {
    const std::lock_guard guard(state_->lock);
    return state_->streams;
}

void Server::follow(std::function<void()> changed) {
    const std::lock_guard guard(state_->lock);
    state_->changed = std::move(changed);
}

}  // namespace quenlo::platform::sound
