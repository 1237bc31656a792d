#include "modules/brain/engine.hpp"

#include <fmt/format.h>

#include <system_error>

#include "base/files.hpp"
#include "base/text.hpp"
#include "base/thread.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::engine {

namespace {

std::string_view word_of(Role role) {
    return role == Role::User ? "User" : "You";
}

bool continues_a_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// What one answering thread owns; let go of before the thread counts itself out.
struct Work {
    std::unique_ptr<Engine> engine;
    Request request;
    base::Sender<Event> events;
    process::Stop stop;
};

}  // namespace

std::string Request::as_prompt() const {
    std::string prompt;
    if (!context.empty()) {
        prompt += context;
        prompt += "\n\n";
    }
    if (turns.size() >= 2) {
        prompt += "The conversation so far:\n";
        for (std::size_t i = 0; i + 1 < turns.size(); ++i)
            prompt += fmt::format("{}: {}\n", word_of(turns[i].first), turns[i].second);
        prompt += "\n";
    }
    if (turns.empty())
        return prompt;
    if (!prompt.empty())
        prompt += "The user says now:\n";
    prompt += turns.back().second;
    return prompt;
}

// The stop is copied: every copy is the same stop, and the Running moved
// from keeps a handle that still answers.
Running::Running(Running&& other) noexcept
    : events(std::move(other.events)),
      stop(other.stop),  // NOLINT(performance-move-constructor-init)
      owns_(std::exchange(other.owns_, false)) {}

Running& Running::operator=(Running&& other) noexcept {
    if (this != &other) {
        if (owns_)
            stop.stop();
        events = std::move(other.events);
        stop = other.stop;
        owns_ = std::exchange(other.owns_, false);
    }
    return *this;
}

Running::~Running() {
    if (owns_)
        stop.stop();
}

void answer(Engine& engine, const Request& request, const base::Sender<Event>& events,
            const process::Stop& stop) {
    std::size_t sent = 0;
    const OnText on_text = [&](std::string_view whole) {
        if (whole.size() <= sent || continues_a_character(whole[sent]))
            return;
        // A send to a receiver that is gone is ignored: the engine goes on
        // until it ends or is stopped.
        (void)events.send(Event{Event::Text{std::string(whole.substr(sent))}});
        sent = whole.size();
    };
    const OnSearch on_search = [&](std::string_view query) {
        (void)events.send(Event{Event::Searching{std::string(query)}});
    };
    Answer answered = engine.run_searching(request, on_text, on_search, stop);
    if (answered) {
        (void)events.send(Event{Event::Done{std::string(module::talk::chars::trim(*answered))}});
    } else {
        (void)events.send(Event{Event::Failed{std::move(answered.error())}});
    }
}

Running spawn(std::unique_ptr<Engine> engine, Request request) {
    auto [sender, receiver] = base::channel<Event>();
    process::Stop stop;
    auto work = std::make_shared<Work>(
        Work{std::move(engine), std::move(request), std::move(sender), stop});
    // The thread is never joined: it counts itself as let go, so an exit
    // while it still runs leaves the statics it may use alone.
    base::let_go_started();
    try {
        std::jthread thread = base::spawn("brain", [work](std::stop_token) mutable {
            {
                const std::shared_ptr<Work> mine = std::exchange(work, nullptr);
                answer(*mine->engine, mine->request, mine->events, mine->stop);
            }
            base::let_go_ended();
        });
        thread.detach();
    } catch (const std::system_error& error) {
        base::let_go_ended();
        auto [failed_sender, failed_receiver] = base::channel<Event>();
        (void)failed_sender.send(Event{Event::Failed{base::reason_of(error.code())}});
        return Running(std::move(failed_receiver), stop);
    }
    work.reset();
    return Running(std::move(receiver), stop);
}

std::pair<std::string, bool> clip(std::string_view text) {
    if (text.size() <= ANSWER_CAP)
        return {std::string(text), false};
    return {std::string(base::utf8_prefix(text, ANSWER_CAP)), true};
}

bool grow(std::string& buffer, std::string_view piece) {
    const std::size_t room = buffer.size() >= ANSWER_CAP ? 0 : ANSWER_CAP - buffer.size();
    if (piece.size() <= room) {
        buffer.append(piece);
        return true;
    }
    buffer.append(base::utf8_prefix(piece, room));
    return false;
}

}  // namespace quenlo::modules::brain::engine
