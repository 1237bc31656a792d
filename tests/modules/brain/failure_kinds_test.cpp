// Every kind of failure the person can be told is reached through a real
// engine run: the claude tool, an OpenAI-compatible server and the Messages
// API, each failing the way it does.
#include <gtest/gtest.h>

#include <set>

#include "modules/brain/cli/cli.hpp"
#include "modules/brain/fixture.hpp"
#include "modules/brain/messages.hpp"
#include "modules/brain/openai/compatible.hpp"
#include "modules/brain/server_fixture.hpp"
#include "modules/brain/trouble.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::trouble {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeServer;
using test::Piece;

// One turn without system text or context is enough, since these tests look at the failures and
// not at the request.
engine::Request question() {
    engine::Request request;
    request.turns = {{engine::Role::User, "hi"}};
    return request;
}

// The claude tool, faked by a script whose body the case gives.
engine::Answer from_tool(const fs::path& folder, std::string_view body,
                         std::chrono::milliseconds limit = 20s) {
    // The script is named after the tool and lies in a folder of the case, next to its work
    // folder. The limit can be shortened by a case; the default of 20 seconds is there to end a
    // run that hangs.
    const fs::path program = test::script(folder, "claude", body);
    cli::Cli tool(program, folder / "work", std::nullopt, true, cli::Isolation::SafeMode, 0);
    tool.limit = limit;
    return tool.run(question(), {}, process::Stop());
}

// An OpenAI-compatible server on this computer answering once.
engine::Answer from_server(std::vector<Piece> reply, std::chrono::milliseconds limit = 20s) {
    // The reply is captured by reference; it is this function's own copy and outlives the server.
    // The server in turn lives until run has returned.
    FakeServer server([&](const test::HttpRequest&) { return reply; });
    openai::Compatible compatible(openai::Endpoint{server.base() + "/v1", "m", "sk-key"});
    compatible.limit = limit;
    return compatible.run(question(), {}, process::Stop());
}

// One output line of the tool that announces a web search. The number goes into the id, so that
// different numbers stand for different searches.
std::string search(int n) {
    return R"({"type":"stream_event","event":{"type":"content_block_start","content_block":{"type":"server_tool_use","id":"s)" +
           std::to_string(n) + R"(","name":"WebSearch","input":{}}}})";
}

TEST(FailureKinds, EachIsReachedThroughAnEngine) {
    test_support::TempFolder temp;
    // Two cases talk to the fake server over https, for which it needs a certificate that curl
    // accepts. CURL_CA_BUNDLE points curl to the authority made here, so it is set before the
    // cases run and removed after them.
    const auto ca = test::TestCa::make(temp.path());
    ASSERT_TRUE(ca);
    ::setenv("CURL_CA_BUNDLE", ca->ca.c_str(), 1);
    // The message is put into the JSON unescaped, so it must not contain quotes or backslashes.
    const auto json_error = [](int status, std::string_view message) {
        return std::vector<Piece>{
            {test::response(status, "application/json",
                            R"({"error":{"message":")" + std::string(message) + R"("}})")}};
    };
    std::string closed;
    {
        // The server is created only to obtain a port and is gone at the end of this block, so
        // nothing answers at the address that is kept.
        FakeServer gone([](const test::HttpRequest&) { return std::vector<Piece>{}; });
        closed = gone.base();
    }
    int n = 0;
    // Each call gives a new folder ("1", "2" and so on), so one case cannot find another's script
    // or work folder. The cases refer to n and to this function, which is why they run inside this
    // test.
    auto folder = [&] { return temp.path() / std::to_string(++n); };

    struct Case {
        const char* name;
        // A function and not a finished answer: the servers and tools start only when the loop
        // reaches their case.
        std::function<engine::Answer()> run;
        // Where the server is said to be changes the verdict on the same error: a refused
        // connection is Offline for a Remote server and NotRunning for one that is Here.
        Server server;
        Trouble kind;
    };
    const Case cases[] = {
        // A machine elsewhere that refuses the connection (127.0.0.2 is not
        // this computer's own name, and nothing listens there).
        {"a refused connection elsewhere",
         [&] {
             // The last colon of the address is the one before the port, so this yields the colon
             // and the port together, such as ":4321".
             const std::string port = closed.substr(closed.rfind(':'));
             return openai::Compatible(openai::Endpoint{"https://127.0.0.2" + port + "/v1", "m"})
                 .run(question(), {}, process::Stop());
         },
         Server::Remote, Trouble::Offline},
        {"a closed local port",
         [&] {
             return openai::Compatible(openai::Endpoint{closed + "/v1", "m"})
                 .run(question(), {}, process::Stop());
         },
         Server::Here, Trouble::NotRunning},
        {"a refused key",
         [&] { return from_server(json_error(401, "Incorrect API key provided")); }, Server::Remote,
         Trouble::Key},
        {"a rate limit",
         [&] { return from_server(json_error(429, "Rate limit reached for requests")); },
         Server::Remote, Trouble::Quota},
        {"an overloaded service",
         [&] {
             // The Messages API reports overload with a status of its own, 529, and a typed error
             // body. This goes through Native, which is why the server is given the certificate.
             FakeServer server(
                 [](const test::HttpRequest&) {
                     return std::vector<Piece>{{test::response(
                         529, "application/json",
                         R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})")}};
                 },
                 ca);
             return messages::Native(openai::Endpoint{server.base("https") + "/v1", "m", "k-1234"})
                 .run(question(), {}, process::Stop());
         },
         Server::Remote, Trouble::Busy},
        {"an unknown model",
         [&] { return from_server(json_error(404, "The model `gpt-9` does not exist")); },
         Server::Remote, Trouble::Model},
        {"a signed-out tool",
         [&] {
             // The script reads its input to the end before it fails, so the engine is not left
             // writing to a tool that is gone. The reason is on the error output, so the engine
             // must carry that into its failure for SignIn to be found.
             return from_tool(
                 folder(), "cat >/dev/null; echo 'Not logged in · Please run /login' >&2; exit 1");
         },
         Server::Remote, Trouble::SignIn},
        {"a slow server",
         [&] {
             // The 10 seconds of the reply are far beyond the 1 second allowed, so it is the limit
             // that ends this run.
             return from_server({{test::stream_head(200, "text/event-stream"), 10s}}, 1s);
         },
         Server::Here, Trouble::Slow},
        {"a tool past its searches",
         [&] {
             // The line is made once with the id s1, and sed gives it the number of the round, so
             // four different searches are announced. The sleep of 30 seconds outlasts the limit
             // of 20: the engine has to stop the tool at the searches, not wait for its end.
             return from_tool(folder(), "cat >/dev/null; for n in 1 2 3 4; do echo '" + search(1) +
                                            "' | sed \"s/s1/s$n/\"; done; sleep 30");
         },
         Server::Remote, Trouble::SearchCapped},
        {"a silent service",
         [&] {
             // The status is fine but nothing is said. Native counts this as Silent, while the
             // last case shows that an empty reply to the OpenAI-compatible engine is Other.
             FakeServer server(
                 [](const test::HttpRequest&) {
                     return std::vector<Piece>{{test::response(200, "text/event-stream", "")}};
                 },
                 ca);
             return messages::Native(openai::Endpoint{server.base("https") + "/v1", "m"})
                 .run(question(), {}, process::Stop());
         },
         Server::Remote, Trouble::Silent},
        {"a tool that is gone",
         [&] {
             // Nothing is ever placed in the folder "gone", so the program cannot be started at
             // all.
             cli::Cli tool(temp.path() / "gone/claude", temp.path() / "work", std::nullopt, false,
                           cli::Isolation::SafeMode, 0);
             return tool.run(question(), {}, process::Stop());
         },
         Server::Remote, Trouble::Gone},
        // A stream of 2 MiB with no line break passes the 1 MiB cap unread.
        {"one stream line too long to read",
         [&] {
             return from_server(
                 {{test::stream_head(200, "text/event-stream")},
                  {"data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(2u << 20, 'W')}});
         },
         Server::Here, Trouble::Oversized},
        {"a tool's output too long to read",
         [&] {
             // Turns 2,097,152 zero bytes into the letter W, which gives a single line of 2 MiB
             // without a line break, the same size as in the server's case above.
             return from_tool(folder(), "cat >/dev/null; head -c 2097152 /dev/zero | tr '\\0' W");
         },
         Server::Remote, Trouble::Oversized},
        {"an empty answer", [&] { return from_server({{test::response(200, "text/plain", "")}}); },
         Server::Here, Trouble::Other},
    };
    // Collects the kinds that really came out, so the check after the loop can tell whether one
    // was left out.
    std::set<Trouble> reached;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Answer answer = c.run();
        // A case that answers after all ends the test here and shows the answer; reading its error
        // would not be allowed.
        ASSERT_FALSE(answer) << *answer;
        const Failure failure = of(answer.error(), c.server);
        EXPECT_EQ(failure.kind, c.kind) << answer.error();
        reached.insert(failure.kind);
    }
    ::unsetenv("CURL_CA_BUNDLE");
    // Other has to remain the last value of Trouble, and the values have to count up from 0, for
    // this to be their number. A kind added before it makes the test fail until a case reaches it.
    EXPECT_EQ(reached.size(), static_cast<std::size_t>(Trouble::Other) + 1);
}

// A server's own fault is told in its words: a web server's error page or a
// JSON error of a 500 is not "very busy"; a service that says it is
// overloaded or unavailable still is.
TEST(FailureKinds, AServersOwnErrorIsToldInItsWords) {
    // The page names its status in both the title and the heading. The expected text has the
    // number once, from "HTTP 500", and the page's words once.
    const std::string nginx =
        "<html>\r\n<head><title>500 Internal Server Error</title></head>\r\n<body>\r\n"
        "<center><h1>500 Internal Server Error</h1></center>\r\n<hr><center>nginx/1.22.1"
        "</center>\r\n</body>\r\n</html>\r\n";
    // The text in told is filled only for Other, where the server's own words are all there is to
    // tell. The kinds with a meaning of their own leave it empty. "Overloaded" shows that the
    // words of a 500 can still move it from Other to Busy, whereas 502 and 503 are Busy by their
    // status.
    const struct {
        const char* name;
        int status;
        const char* type;
        std::string body;
        Failure told;
    } cases[] = {
        {"an error page of a 500",
         500,
         "text/html",
         nginx,
         {Trouble::Other, "HTTP 500: Internal Server Error"}},
        {"a JSON error of a 500",
         500,
         "application/json",
         R"({"error":{"message":"model runner has unexpectedly stopped"}})",
         {Trouble::Other, "HTTP 500: model runner has unexpectedly stopped"}},
        {"a 500 that says it is overloaded",
         500,
         "application/json",
         R"({"error":{"message":"Overloaded"}})",
         {Trouble::Busy, ""}},
        {"an error page of a 503",
         503,
         "text/html",
         "<html><head><title>503 Service Unavailable</title></head></html>",
         {Trouble::Busy, ""}},
        {"an error page of a 502",
         502,
         "text/html",
         "<html><head><title>502 Bad Gateway</title></head></html>",
         {Trouble::Busy, ""}},
        // Without a body the status alone tells: a plain 500 is still the
        // server's own fault, the statuses with a kind of their own keep it.
        {"a 500 with an empty body",
         500,
         "text/plain",
         "",
         {Trouble::Other, "HTTP 500: the answer was empty"}},
        {"a 503 with an empty body", 503, "text/plain", "", {Trouble::Busy, ""}},
        {"a 401 with an empty body", 401, "text/plain", "", {Trouble::Key, ""}},
        {"a 429 with an empty body", 429, "text/plain", "", {Trouble::Quota, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Answer answer = from_server({{test::response(c.status, c.type, c.body)}});
        ASSERT_FALSE(answer) << *answer;
        // The whole Failure is compared, so a right kind with stray text beside it fails as well.
        EXPECT_EQ(of(answer.error(), Server::Here), c.told) << answer.error();
    }
}

}  // namespace
}  // namespace quenlo::modules::brain::trouble
