/*
 * Runs the Compatible engine against a fake HTTP server in this process, and against scripts that
 * take curl's place, and checks what it sends, what it answers and when it refuses. The helpers
 * build a request, an event of the stream and an engine aimed at the server; a test then calls run
 * and compares the answer with the expected text or error. Failure texts also go through
 * trouble::of, because their wording decides which kind of trouble is told. The tests that use the
 * fake server start a real curl, so its limits, its exit and its process are part of what is
 * checked. The server has to stay alive until run has returned, which is why it is declared before
 * the engine is used.
 */
#include "modules/brain/openai/compatible.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "base/thread.hpp"
#include "modules/brain/fixture.hpp"
#include "modules/brain/server_fixture.hpp"
#include "modules/brain/trouble.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::openai {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeServer;
using test::Piece;

// The body expected in the first test is built from these words, so a change here has to be made
// there too. Three turns are needed to show where the context goes: before the last turn, not at
// the start.
engine::Request question() {
    engine::Request request;
    request.system = "Be brief.";
    request.context = "Facts.";
    request.turns = {{engine::Role::User, "hi"},
                     {engine::Role::Creature, "hello"},
                     {engine::Role::User, "weather?"}};
    return request;
}

// One event of the stream; the blank line at its end is what closes the event. The content is
// pasted into the JSON as it is, so a quote, a backslash or a line break in it would spoil the
// event.
std::string chunk(std::string_view content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(content) + "\"}}]}\n\n";
}

// The base gets a slash after v1 on purpose: the target expected below is /v1/chat/completions
// with single slashes, so the engine has to drop the trailing one.
Compatible engine_at(const std::string& base, std::optional<std::string> key = std::nullopt) {
    return Compatible(Endpoint{base + "/v1/", "qwen", std::move(key)});
}

// The answer arrives in pieces that do not match its events: a comment line comes in front of the
// first text, and the second text shares a piece with an event whose delta is empty. Neither the
// comment nor the empty delta may reach the callback.
TEST(CompatibleEngine, TheRequestAndAStreamedAnswer) {
    FakeServer server([](const test::HttpRequest&) {
        return std::vector<Piece>{
            {test::stream_head(200, "text/event-stream")},
            {": keep-alive\n\n" + chunk("Sun"), 10ms},
            {chunk("ny") + "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\n",
             10ms},
            {"data: [DONE]\n\n"},
        };
    });
    std::vector<std::string> heard;
    // The spaces around the key are there to be trimmed: the header expected below is "Bearer
    // sk-local-key" with nothing around the key.
    const auto answer =
        engine_at(server.base(), "  sk-local-key ")
            .run(
                question(), [&](std::string_view text) { heard.emplace_back(text); },
                process::Stop());
    EXPECT_EQ(answer, engine::Answer("Sunny"));
    // The callback hears the whole answer so far, not the new part: "Sun", then "Sunny" rather
    // than "ny".
    EXPECT_EQ(heard, (std::vector<std::string>{"Sun", "Sunny"}));
    const auto requests = server.requests();
    // This has to be an ASSERT, since the next lines read requests[0].
    ASSERT_EQ(requests.size(), 1u);
    const test::HttpRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/chat/completions");
    EXPECT_EQ(request.headers.at("authorization"), "Bearer sk-local-key");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_EQ(request.headers.at("accept"), "text/event-stream");
    // The body is compared as text, so the order of the keys counts as well: they stand in
    // alphabetical order. The Creature's turn is sent as "assistant", the context becomes a user
    // message of its own just before the last turn, and 1024 is used because question() sets no
    // max_tokens.
    EXPECT_EQ(request.body,
              R"({"max_tokens":1024,"messages":[{"content":"Be brief.","role":"system"},)"
              R"({"content":"hi","role":"user"},{"content":"hello","role":"assistant"},)"
              R"({"content":"Facts.","role":"user"},{"content":"weather?","role":"user"}],)"
              R"("model":"qwen","stream":true})");
}

TEST(CompatibleEngine, AQuestionLongerThanACurlConfigurationLineReachesTheServerWhole) {
    FakeServer server([](const test::HttpRequest&) {
        return std::vector<Piece>{{test::stream_head(200, "text/event-stream")},
                                  {chunk("ok") + "data: [DONE]\n\n"}};
    });
    // 100,000 characters, with what curl's configuration would have to escape.
    std::string asked;
    // A round adds 19 characters, so the loop ends after 5,264 rounds with 100,016 characters.
    while (asked.size() < 100'000)
        asked += "a \"quoted\" \\ word\t\n";
    engine::Request request;
    request.turns = {{engine::Role::User, asked}};
    // No callback is given here, and the engine still has to collect and return the answer.
    EXPECT_EQ(engine_at(server.base()).run(request, {}, process::Stop()), engine::Answer("ok"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Parsing undoes the JSON escapes, so the comparison below is with the question as it was
    // asked. The message shown on failure is held to 200 characters because the body is longer
    // than 100,000.
    const auto body = json::parse(requests[0].body);
    ASSERT_TRUE(body) << requests[0].body.substr(0, 200);
    EXPECT_EQ((*body)["messages"].back()["content"], asked);
}

// Replies that end or fail in unusual ways. Text that has already come is kept: with "[cut]" when
// the stream stops without [DONE], and without a mark when an error event follows it but [DONE]
// still comes. An error event with no text before it is told by its message alone, while a reply
// with an error status gets "HTTP" and the status in front. The error may be an object with a
// message, a bare string, or an object without a message, which gets a fixed text.
TEST(CompatibleEngine, RepliesThatAreNotAPlainStream) {
    struct Case {
        const char* name;
        std::vector<Piece> reply;
        engine::Answer answer;
    };
    const Case cases[] = {
        {"cut short",
         {{test::stream_head(200, "text/event-stream") + chunk("Half")}},
         engine::Answer("Half\n[cut]")},
        {"an error event after text keeps the text",
         {{test::stream_head(200, "text/event-stream") + chunk("Kept") +
           "data: {\"error\":{\"message\":\"late\"}}\n\ndata: [DONE]\n\n"}},
         engine::Answer("Kept")},
        {"not streamed",
         {{test::response(200, "application/json",
                          R"({"choices":[{"message":{"content":"Whole answer"}}]})")}},
         engine::Answer("Whole answer")},
        {"an error event first",
         {{test::stream_head(200, "text/event-stream") +
           "data: {\"error\":{\"message\":\"model 'qwen' not found\"}}\n\n"}},
         std::unexpected(std::string("model 'qwen' not found"))},
        {"an error body",
         {{test::response(401, "application/json",
                          R"({"error":{"message":"Incorrect API key provided","type":"x"}})")}},
         std::unexpected(std::string("HTTP 401: Incorrect API key provided"))},
        {"an error as plain text",
         {{test::response(429, "application/json", R"({"error":"rate limited"})")}},
         std::unexpected(std::string("HTTP 429: rate limited"))},
        {"an error object without a message",
         {{test::response(500, "application/json", R"({"error":{"code":5}})")}},
         std::unexpected(std::string("HTTP 500: the server said no"))},
        {"nothing at all",
         {{test::response(200, "text/event-stream", "")}},
         std::unexpected(std::string("the answer was empty"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server captures the case by reference, which holds because it is gone before the
        // loop moves on.
        FakeServer server([&](const test::HttpRequest&) { return c.reply; });
        EXPECT_EQ(engine_at(server.base()).run(question(), {}, process::Stop()), c.answer);
    }
}

// An OpenAI event for one piece of the answer, in the envelope OpenAI wraps
// each token in (some 200 bytes).
std::string enveloped(std::string_view content) {
    // As in chunk(), the content is not escaped, so only plain letters may be passed in.
    return "data: {\"id\":\"chatcmpl-9zYxWvUtSrQpOnMlKjIhGfEdCbA\",\"object\":\"chat.completion."
           "chunk\",\"created\":1735344000,\"model\":\"gpt-4o-mini-2024-07-18\",\"system_"
           "fingerprint\":\"fp_0123456789\",\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" +
           std::string(content) + "\"},\"logprobs\":null,\"finish_reason\":null}]}\n\n";
}

// The limit applies to the characters of the answer, not to the bytes of the stream. At some 200
// bytes an event, the first case receives about 2.4 million bytes for 12,000 characters and must
// still be kept whole.
TEST(CompatibleEngine, TheAnswersTextIsCappedNotItsEnvelope) {
    struct Case {
        const char* name;
        std::size_t pieces;
        std::size_t piece_chars;
        bool ended;        // the server says [DONE]
        std::size_t kept;  // characters of the answer kept
        bool cut;          // the answer is told as cut
    };
    // The numbers need ANSWER_CAP to lie from 12,000 up to, but not including, 70,000: the first
    // case must fit under it and the second, 70 pieces of 1,000 characters, must pass it. If the
    // cap is moved out of that range, these cases have to move too.
    const Case cases[] = {
        // 12,000 events of some 200 bytes: well past 1 MiB of envelope.
        {"one character an event", 12'000, 1, true, 12'000, false},
        {"past the answer's own cap", 70, 1'000, true, engine::ANSWER_CAP, true},
        {"ended before the server said it was done", 3'000, 1, false, 3'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = test::stream_head(200, "text/event-stream");
        std::string expected;
        // The letters run from a to z and start again, so a piece that is lost, doubled or out of
        // place changes the text and not only its length.
        for (std::size_t i = 0; i < c.pieces; ++i) {
            const std::string piece(c.piece_chars, static_cast<char>('a' + i % 26));
            body += enveloped(piece);
            expected += piece;
        }
        // Without this line the stream simply ends, which the engine has to report as cut even
        // though the text it received is complete.
        if (c.ended)
            body += "data: [DONE]\n\n";
        // Shortens the text to the part that should be kept. This only works while kept is no
        // larger than what was sent, because resize would otherwise fill up with zero bytes.
        expected.resize(c.kept);
        // Past this program's own cap the answer was too long to keep whole.
        if (c.cut)
            expected += c.kept == engine::ANSWER_CAP ? "\n[long]" : "\n[cut]";
        FakeServer server([&](const test::HttpRequest&) { return std::vector<Piece>{{body}}; });
        const auto answer = engine_at(server.base()).run(question(), {}, process::Stop());
        ASSERT_TRUE(answer) << answer.error();
        // Comparing the sizes first gives a short message when a long answer differs.
        EXPECT_EQ(answer->size(), expected.size());
        EXPECT_EQ(*answer, expected);
    }
}

// A reply with a status line of its own and the given head lines and body.
std::string replied(int status, std::string_view head, std::string_view body) {
    // The head must be empty or consist of whole lines that end in \r\n, because Content-Length is
    // written directly behind it. The length is counted from the body, so a body "cut short" here
    // is broken JSON inside a complete HTTP reply, not a broken connection.
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + std::string(head) +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
}

// The first line of the failure is the status and the best words found in the reply. A web page
// gives its title without the repeated number ("502 Bad Gateway" becomes "Bad Gateway"), 300
// characters of plain text are cut to 100 and an ellipsis, and a redirect names the host but not
// the path or the query. JSON that ends in the middle of its message still gives the part that
// came, with its escapes undone.
TEST(CompatibleEngine, AFailedReplyIsToldByItsStatusAndItsOwnMessage) {
    struct Case {
        const char* name;
        std::string reply;
        std::string first_line;  // of the failure's text
        trouble::Trouble kind;
    };
    const std::string json = "Content-Type: application/json\r\n";
    const Case cases[] = {
        {"a JSON error with bytes that are not text",
         replied(500, json, "{\"error\": {\"message\": \"boom \xFF\xFE\xFF\xFF\"}}"),
         "HTTP 500: boom", trouble::Trouble::Other},
        {"a JSON error cut short",
         replied(400, json, "{\"error\": {\"message\": \"the \\\"tools\\\" field is not allowed"),
         "HTTP 400: the \"tools\" field is not allowed", trouble::Trouble::Other},
        {"a JSON error with its message at the top",
         replied(422, json, R"({"message": "max_tokens is too large", "code": 1})"),
         "HTTP 422: max_tokens is too large", trouble::Trouble::Other},
        {"a proxy's web page",
         replied(502, "Content-Type: text/html\r\n",
                 "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad "
                 "Gateway</h1><hr><center>nginx</center></body></html>"),
         "HTTP 502: Bad Gateway", trouble::Trouble::Busy},
        {"a long plain body is cut",
         replied(418, "Content-Type: text/plain\r\n", std::string(300, 'x')),
         "HTTP 418: " + std::string(100, 'x') + "…", trouble::Trouble::Other},
        {"a body of bytes that are not text",
         replied(418, "Content-Type: text/plain\r\n", "\xFF\xFE\x00\x1B[2J\xFF"),
         "HTTP 418: the answer was empty", trouble::Trouble::Other},
        {"a redirect",
         replied(302, "Location: https://sso.example.com/login?next=%2Fv1\r\n",
                 "<html>Found</html>"),
         "HTTP 302: a redirect to sso.example.com", trouble::Trouble::Other},
        {"a redirect that says not where", replied(307, "", ""), "HTTP 307: a redirect",
         trouble::Trouble::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server([&](const test::HttpRequest&) { return std::vector<Piece>{{c.reply}}; });
        const auto answer = engine_at(server.base()).run(question(), {}, process::Stop());
        ASSERT_FALSE(answer) << *answer;
        const std::string& error = answer.error();
        // Only the first line is compared. If there is no line break, find returns npos and substr
        // takes the whole text.
        EXPECT_EQ(error.substr(0, error.find('\n')), c.first_line) << error;
        // The kind is worked out from the whole error text, not just from its first line, which is
        // the way a caller would use it.
        EXPECT_EQ(trouble::of(error, trouble::Server::Remote).kind, c.kind) << error;
    }
}

TEST(CompatibleEngine, CurlsOwnFailures) {
    {
        // A server that says nothing for longer than the limit.
        FakeServer server([](const test::HttpRequest&) {
            // The 5 seconds are longer than the 1 second allowed below, so the engine has to give
            // up before the server is through.
            return std::vector<Piece>{{test::stream_head(200, "text/event-stream"), 5s}};
        });
        Compatible slow = engine_at(server.base());
        slow.limit = 1s;
        const auto started = std::chrono::steady_clock::now();
        const auto answer = slow.run(question(), {}, process::Stop());
        // The bound lies under the server's 5 seconds, so passing it shows that the limit ended
        // the run and not the server. The time is taken before the server is torn down, which
        // could add to it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
        ASSERT_FALSE(answer);
        EXPECT_EQ(trouble::of(answer.error(), trouble::Server::Here).kind, trouble::Trouble::Slow);
    }
    // Nobody listens on a port that was just let go.
    std::string closed;
    {
        FakeServer gone([](const test::HttpRequest&) { return std::vector<Piece>{}; });
        closed = gone.base();
    }
    const auto refused = engine_at(closed).run(question(), {}, process::Stop());
    ASSERT_FALSE(refused);
    // A refused connection is NotRunning only because the server is said to be Here; for a Remote
    // one the same failure counts as Offline, as the failure kinds test shows.
    EXPECT_EQ(trouble::of(refused.error(), trouble::Server::Here).kind,
              trouble::Trouble::NotRunning);
}

// The curl children of this test, by pid.
std::vector<pid_t> curl_children() {
    // Looks through the process list for curls whose parent is this test. A process may end while
    // the list is read, so a text without the expected form is passed over.
    std::vector<pid_t> found;
    for (const std::string& name : test::process_ids()) {
        // The name stands in parentheses and may itself contain one, so the last ')' marks its
        // end. In "4321 (curl) S 4300" it is at position 10, the state is at 12 and the parent's
        // pid starts at 14.
        const std::string stat = test::proc_text(name, "stat");
        const auto close = stat.rfind(')');
        if (stat.find("(curl)") == std::string::npos || close == std::string::npos)
            continue;
        // After the name: the state, then the parent's pid.
        const pid_t parent = std::atoi(stat.c_str() + close + 4);
        // A child in state Z has already ended and only waits to be collected, so it does not
        // count as running.
        if (parent == ::getpid() && stat[close + 2] != 'Z')
            found.push_back(std::atoi(name.c_str()));
    }
    return found;
}

// Dropping the question is the only thing that can end this curl early: the next piece carries a
// delay of 30 seconds and the engine's own limit is left as it was.
TEST(CompatibleEngine, QuittingWhileItStreamsEndsCurlWithinASecond) {
    FakeServer server([](const test::HttpRequest&) {
        return std::vector<Piece>{{test::stream_head(200, "text/event-stream") + chunk("Still")},
                                  {chunk(" going"), 30s}};
    });
    std::optional<engine::Running> running = engine::spawn(
        std::make_unique<Compatible>(Endpoint{server.base() + "/v1", "m"}), question());
    std::optional<engine::Event> first;
    const auto until = std::chrono::steady_clock::now() + 10s;
    // Waits in steps of 20 ms, for 10 seconds at most, so a lost event fails the test instead of
    // hanging it.
    while (!first && std::chrono::steady_clock::now() < until)
        first = running->events.recv_for(20ms);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, engine::Event{engine::Event::Text{"Still"}});
    // Curl is known to be running here because its first text has arrived. Its pid must be read
    // before the reset, since afterwards it may no longer be in the list.
    const std::vector<pid_t> curls = curl_children();
    ASSERT_EQ(curls.size(), 1u);
    running.reset();
    EXPECT_TRUE(test::gone_within(curls[0], 1s));
    // The answering thread is not joined by the reset, so the test gives it up to 5 seconds to end
    // before the server and the next test are affected.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (base::let_go_running() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
}

// The cases share a curl whose only act is to create the file "ran". An engine that asked after
// all would leave that file behind, even if its error text were right.
TEST(CompatibleEngine, WhatIsRefusedBeforeCurlRuns) {
    test_support::TempFolder temp;
    const fs::path ran = temp.path() / "ran";
    const fs::path curl = test::script(temp.path(), "curl", "touch '" + ran.string() + "'");
    // The engine is taken by value so that its program can be replaced here, whichever way it was
    // built.
    auto refused = [&](Compatible engine) {
        engine.program = curl;
        return engine.run(question(), {}, process::Stop());
    };
    // A model name made only of spaces counts as none.
    EXPECT_EQ(refused(Compatible(Endpoint{"http://localhost:1234/v1", "  "})),
              std::unexpected(std::string(NO_MODEL)));
    // Plain http to another machine is refused unless the endpoint's last field is true, and the
    // next case shows that a key rules it out even then.
    EXPECT_EQ(refused(Compatible(Endpoint{"http://example.org/v1", "m"})),
              std::unexpected(std::string(NOT_ASKED)));
    // A local server placed on another machine, but never with a key.
    EXPECT_EQ(refused(Compatible(Endpoint{"http://192.168.1.9:11434/v1", "m", "sk-key", true})),
              std::unexpected(std::string(NOT_ASKED)));
    // The key is written into a header line, which a line break would end too early, so it is
    // refused rather than trimmed.
    EXPECT_EQ(refused(Compatible(Endpoint{"https://api.example/v1", "m", "sk-line\nbreak"})),
              std::unexpected(std::string(KEY_CONTROL)));
    // The default value of this expected is a success that holds no key: reading worked, but
    // nothing was stored. That has its own message, apart from a reading that failed.
    const KeySource none{
        [](std::string_view) { return std::expected<std::optional<std::string>, std::string>(); },
        "openai"};
    EXPECT_EQ(refused(Compatible(Endpoint{"https://api.example/v1", "m"}, curl, none)),
              std::unexpected(std::string(KEY_GONE)));
    // A failed reading is passed on word for word. The account at the end of the expected text
    // shows that the source's "openai" is what the reader is asked for.
    const KeySource locked{
        [](std::string_view account) {
            return std::expected<std::optional<std::string>, std::string>(
                std::unexpected("reading the key: keyring error: locked " + std::string(account)));
        },
        "openai"};
    EXPECT_EQ(refused(Compatible(Endpoint{"https://api.example/v1", "m"}, curl, locked)),
              std::unexpected(std::string("reading the key: keyring error: locked openai")));
    // This comes last so that it covers the cases above together.
    EXPECT_FALSE(fs::exists(ran));
}

// A fake curl keeps its words, its configuration text and the body it was
// handed, then prints a reply.
struct FakeCurl {
    // The folder is declared first because the constructor needs it to place the script, and it
    // has to live as long as the script is used.
    test_support::TempFolder temp;
    fs::path program;
    explicit FakeCurl(std::string_view reply) {
        const std::string at = temp.path().string();
        // The words are written one to a line, standard input becomes the configuration and
        // descriptor 3 the body; both are read to their end before the reply is printed. Each run
        // overwrites the three files, so the readers below show the latest run only.
        program =
            test::script(temp.path(), "curl",
                         "printf '%s\\n' \"$@\" > '" + at + "/args'\ncat > '" + at +
                             "/config'\ncat /dev/fd/3 > '" + at + "/body'\n" + std::string(reply));
    }
    std::string args() const { return test::read_text(temp.path() / "args"); }
    std::string config() const { return test::read_text(temp.path() / "config"); }
    std::string body() const { return test::read_text(temp.path() / "body"); }
};

TEST(CompatibleEngine, CurlsExactWordsAndConfiguration) {
    // The two lines come without a blank line between them, so the engine has to take each data
    // line by itself.
    FakeCurl curl(
        "echo 'data: {\"choices\":[{\"delta\":{\"content\":\"ok\"}}]}'; echo 'data: [DONE]'");
    engine::Request request;
    request.system = "Say \"hi\"\t\\ back";
    request.turns = {{engine::Role::User, "line one\nline two"}};
    request.max_tokens = 50;

    // Spaces around the address and any number of slashes at its end are dropped: "/v1/// " still
    // leads to "/v1/chat/completions".
    Compatible local(Endpoint{" http://localhost:1234/v1/// ", "qwen", "sk-key"}, curl.program);
    EXPECT_EQ(local.run(request, {}, process::Stop()), engine::Answer("ok"));
    // The list is complete, so a new option has to be added here. Curl heeds -q only as its first
    // word, and it keeps the user's own curl settings out. "--noproxy *" keeps a request to this
    // computer away from a proxy, "=http" allows that protocol and no other, and 120 is the limit
    // in seconds when none is set. The key does not appear, because other processes can read these
    // words.
    EXPECT_EQ(curl.args(),
              "-q\n--noproxy\n*\n--proto\n=http\n--proto-redir\n=http\n--globoff\n--silent\n"
              "--show-error\n--no-buffer\n--fail-with-body\n--max-time\n120\n--config\n-\n");
    // The key travels in the configuration, which curl reads from standard input. The body is
    // fetched from descriptor 3, so its length and its characters never pass through the
    // configuration. The last line makes curl print the status and the redirect address after the
    // reply, behind a marker the engine can look for.
    EXPECT_EQ(curl.config(),
              "url = \"http://localhost:1234/v1/chat/completions\"\n"
              "header = \"Content-Type: application/json\"\n"
              "header = \"Accept: text/event-stream\"\n"
              "header = \"Authorization: Bearer sk-key\"\n"
              "data-binary = \"@/dev/fd/3\"\n"
              "write-out = \"\\nquenlo:status %{response_code} %{redirect_url}\\n\"\n");
    EXPECT_EQ(
        curl.body(),
        R"({"max_tokens":50,"messages":[{"content":"Say \"hi\"\t\\ back","role":"system"},{"content":"line one\nline two","role":"user"}],"model":"qwen","stream":true})");

    // Another machine is asked over https only, and without the --noproxy of the local case. No
    // key was given, so no Authorization line may be written, not even an empty one.
    Compatible away(Endpoint{"https://api.example/v1", "gpt"}, curl.program);
    EXPECT_EQ(away.run(request, {}, process::Stop()), engine::Answer("ok"));
    EXPECT_TRUE(curl.args().starts_with("-q\n--proto\n=https\n--proto-redir\n=https\n"));
    EXPECT_EQ(curl.config().find("Authorization"), std::string::npos);

    // With the last field true, plain http to another machine is allowed as long as there is no
    // key. Its words differ from the local case: --noproxy is missing here too.
    Compatible lan(Endpoint{"http://192.168.1.9:11434/v1", "llama", std::nullopt, true},
                   curl.program);
    EXPECT_EQ(lan.run(request, {}, process::Stop()), engine::Answer("ok"));
    EXPECT_TRUE(curl.args().starts_with("-q\n--proto\n=http\n--proto-redir\n=http\n"));
}

}  // namespace
}  // namespace quenlo::modules::brain::openai
