/*
 * Checks the parts that engines share: the joining of a request into one prompt, the thread that
 * turns an engine's callbacks into events, the cap on an answer, and the stopping of a question
 * that is dropped. Two small engines stand in for real ones: one plays back fixed steps, the other
 * runs a shell that sleeps. Both are handed to spawn, which returns a Running with the events to
 * read and the Stop that ends the run. The tests wait with deadlines, so a lost event or a thread
 * that never ends shows as a failure and not as a hang.
 */
#include "modules/brain/engine.hpp"

#include <gtest/gtest.h>

#include "base/thread.hpp"
#include "modules/brain/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::engine {
namespace {

using namespace std::chrono_literals;

// An engine that plays back the texts and searches it is given.
class Scripted final : public Engine {
  public:
    // The text of a Text step is the whole answer so far, as engines report it; for a Search step
    // it is what was searched for.
    struct Step {
        enum class Kind { Text, Search } kind;
        std::string text;
    };
    Scripted(std::vector<Step> steps, Answer answer)
        : steps_(std::move(steps)), answer_(std::move(answer)) {}

    // Without a search callback there is nobody to tell about searches, so those steps are
    // skipped.
    Answer run(const Request&, const OnText& on_text, const process::Stop&) override {
        for (const Step& step : steps_) {
            if (step.kind == Step::Kind::Text)
                on_text(step.text);
        }
        return answer_;
    }
    // This is the form spawn has to use, since the thread test expects a Searching event between
    // two texts. The steps are played in their order, and the answer is returned whatever they
    // said.
    Answer run_searching(const Request& request, const OnText& on_text, const OnSearch& on_search,
                         const process::Stop& stop) override {
        for (const Step& step : steps_) {
            if (step.kind == Step::Kind::Text)
                on_text(step.text);
            else
                on_search(step.text);
        }
        (void)request;
        (void)stop;
        return answer_;
    }

  private:
    std::vector<Step> steps_;
    Answer answer_;
};

// Every event of a question, waiting for the last one.
std::vector<Event> all_events(Running& running) {
    // Reads until the sending side is gone, or for 10 seconds. The channel must not call itself
    // disconnected while events still wait in it, or the last one would be missed here.
    std::vector<Event> events;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!running.events.disconnected() && std::chrono::steady_clock::now() < until) {
        if (auto event = running.events.recv_for(50ms))
            events.push_back(std::move(*event));
    }
    return events;
}

TEST(Engine, PlainPrompts) {
    struct Case {
        const char* context;
        std::vector<std::pair<Role, std::string>> turns;
        const char* prompt;
    };
    // The heading for the last turn appears only when something stands before it, so a lone "hi"
    // stays "hi". Earlier turns are listed as "User" and "You", and without any turns the context
    // keeps its blank line but gets no heading.
    const Case cases[] = {
        {"", {{Role::User, "hi"}}, "hi"},
        {"Facts.", {{Role::User, "hi"}}, "Facts.\n\nThe user says now:\nhi"},
        {"",
         {{Role::User, "a"}, {Role::Creature, "b"}, {Role::User, "c"}},
         "The conversation so far:\nUser: a\nYou: b\n\nThe user says now:\nc"},
        {"Facts.", {}, "Facts.\n\n"},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Request request;
        request.context = c.context;
        request.turns = c.turns;
        EXPECT_EQ(request.as_prompt(), c.prompt);
    }
}

TEST(Engine, TheThreadSendsPiecesThenTheEnd) {
    using Kind = Scripted::Step::Kind;
    // Engines report the whole text, and the thread sends on only what is new: after "Hel",
    // "Hello" gives "lo". A repeated text and the shorter "He" give nothing. "\xC3" is the first
    // half of a two-byte character and is sent as it comes; no event follows for its second half
    // alone, but Done carries the whole answer, trimmed.
    auto running =
        spawn(std::make_unique<Scripted>(std::vector<Scripted::Step>{{Kind::Text, "Hel"},
                                                                     {Kind::Search, "weather"},
                                                                     {Kind::Text, "Hello"},
                                                                     {Kind::Text, "Hello"},
                                                                     {Kind::Text, "He"},
                                                                     {Kind::Text, "Hello\xC3"},
                                                                     {Kind::Text, "Hello\xC3\xA9"}},
                                         Answer("  Hello\xC3\xA9 \n")),
              Request{});
    const std::vector<Event> expected{
        Event{Event::Text{"Hel"}},  Event{Event::Searching{"weather"}},  Event{Event::Text{"lo"}},
        Event{Event::Text{"\xC3"}}, Event{Event::Done{"Hello\xC3\xA9"}},
    };
    EXPECT_EQ(all_events(running), expected);

    // An error is handed on word for word as the only event.
    auto failing = spawn(std::make_unique<Scripted>(std::vector<Scripted::Step>{},
                                                    std::unexpected(std::string("quenlo:silent"))),
                         Request{});
    EXPECT_EQ(all_events(failing), std::vector<Event>{Event{Event::Failed{"quenlo:silent"}}});
}

TEST(Engine, AnswersAreHeldToTheCap) {
    const std::string exact(ANSWER_CAP, 'a');
    // An answer of exactly the cap is not cut; the second value tells whether anything was taken
    // away.
    EXPECT_EQ(clip(exact), std::make_pair(exact, false));
    // The byte at the cap lies inside a two-byte character.
    const std::string over = std::string(ANSWER_CAP - 1, 'a') + "\xC3\xA9";
    // The text is one byte over the cap. Cutting at the cap would leave half a character, so the
    // cut moves back to ANSWER_CAP - 1.
    EXPECT_EQ(clip(over), std::make_pair(std::string(ANSWER_CAP - 1, 'a'), true));

    // Six places are left for ten characters: "012345" goes in, the rest is dropped and false says
    // so. A full buffer then stays as it is.
    std::string buffer(ANSWER_CAP - 6, 'a');
    EXPECT_FALSE(grow(buffer, "0123456789"));
    EXPECT_EQ(buffer.size(), ANSWER_CAP);
    EXPECT_TRUE(buffer.ends_with("012345"));
    EXPECT_FALSE(grow(buffer, "x"));
    EXPECT_EQ(buffer.size(), ANSWER_CAP);
    std::string small = "ab";
    EXPECT_TRUE(grow(small, "cd"));
    EXPECT_EQ(small, "abcd");
}

// An engine that runs one slow child, to see what dropping its question does.
class Sleeper final : public Engine {
  public:
    explicit Sleeper(std::filesystem::path pids) : pids_(std::move(pids)) {}
    Answer run(const Request&, const OnText&, const process::Stop& stop) override {
        process::Child child;
        child.program = "/bin/sh";
        // The shell starts a first sleep in the background and writes down that one's pid, then
        // sleeps itself. The pid therefore belongs to a grandchild, which would live on if only
        // the shell were killed.
        child.args = {"-c", "sleep 60 & echo $! > '" + pids_.string() + "'; sleep 60"};
        child.limit = 120s;
        const auto ended = process::run(child, stop, {});
        if (!ended)
            return std::unexpected(ended.error());
        // The text tells a run that was stopped from one that came to its own end.
        return std::unexpected(std::string(ended->stopped ? "stopped" : "ended"));
    }

  private:
    std::filesystem::path pids_;
};

TEST(Engine, DroppingTheQuestionKillsItsGroup) {
    test_support::TempFolder folder;
    const auto pids = folder.path() / "pids";
    std::optional<Running> running = spawn(std::make_unique<Sleeper>(pids), Request{});
    // The file appears only once the shell has started the grandchild, so dropping the question
    // earlier would test nothing.
    ASSERT_TRUE(test::appears_within(pids, 5s));
    const pid_t grandchild = test::read_pid(pids);
    // This copy shares its state with the one in running, so it can still be asked after the
    // reset.
    const process::Stop stop = running->stop;
    running.reset();
    EXPECT_TRUE(stop.stopped());
    EXPECT_TRUE(test::gone_within(grandchild, 1s));

    // A moved question is stopped only by its last owner.
    Running first = spawn(std::make_unique<Sleeper>(folder.path() / "second"), Request{});
    Running second = std::move(first);
    EXPECT_FALSE(second.stop.stopped());
    // Stopping by hand leaves the events open, so the failure that follows can be read; after a
    // reset there would be nothing left to read from.
    second.stop.stop();
    EXPECT_EQ(all_events(second), std::vector<Event>{Event{Event::Failed{"stopped"}}});

    // The answering threads count themselves out as they end.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (base::let_go_running() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    // Both questions are over by now, so a count above zero means that a thread is stuck.
    EXPECT_EQ(base::let_go_running(), 0u);
}

}  // namespace
}  // namespace quenlo::modules::brain::engine
