#include "modules/brain/messages.hpp"

#include <gtest/gtest.h>

#include "modules/brain/fixture.hpp"
#include "modules/brain/server_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::messages {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeServer;
using test::Piece;

std::string event(std::string_view json) {
    return "event: x\ndata: " + std::string(json) + "\n\n";
}
std::string text_delta(int index, std::string_view text) {
    return event(R"({"type":"content_block_delta","index":)" + std::to_string(index) +
                 R"(,"delta":{"type":"text_delta","text":")" + std::string(text) + R"("}})");
}
std::string start(int index, std::string_view block) {
    return event(R"({"type":"content_block_start","index":)" + std::to_string(index) +
                 R"(,"content_block":)" + std::string(block) + "}");
}
std::string stop_block(int index) {
    return event(R"({"type":"content_block_stop","index":)" + std::to_string(index) + "}");
}
const std::string message_stop = event(R"({"type":"message_stop"})");

// The Messages service over TLS on this computer, trusted through a test authority.
class MessagesEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        ca_ = test::TestCa::make(temp_.path());
        ASSERT_TRUE(ca_) << "openssl could not make the test certificates";
        ::setenv("CURL_CA_BUNDLE", ca_->ca.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("CURL_CA_BUNDLE"); }

    engine::Answer ask(const std::vector<Piece>& reply,
                       std::vector<std::string>* searches = nullptr,
                       std::vector<test::HttpRequest>* requests = nullptr) {
        FakeServer server([&](const test::HttpRequest&) { return reply; }, ca_);
        Native native(openai::Endpoint{server.base("https") + "/v1", "claude-x", "sk-ant-key"});
        engine::Request request;
        request.system = "Be brief.";
        request.context = "Facts.";
        request.turns = {{engine::Role::User, "hi"},
                         {engine::Role::Creature, "hello"},
                         {engine::Role::User, "news?"}};
        auto answer = native.run_searching(
            request, {},
            [&](std::string_view query) {
                if (searches)
                    searches->emplace_back(query);
            },
            process::Stop());
        if (requests)
            *requests = server.requests();
        return answer;
    }

    test_support::TempFolder temp_;
    std::optional<test::TestCa> ca_;
};

TEST_F(MessagesEngine, SearchesCitationsAndTheRequest) {
    const std::vector<Piece> reply{
        {test::stream_head(200, "text/event-stream")},
        {start(0, R"({"type":"server_tool_use","name":"web_search","input":{}})") +
         event(
             R"({"type":"content_block_delta","index":0,"delta":{"type":"input_json_delta","partial_json":"{\"query\": \" mars"}})") +
         event(
             R"({"type":"content_block_delta","index":0,"delta":{"type":"input_json_delta","partial_json":" weather\"}"}})") +
         stop_block(0)},
        {start(1, R"({"type":"web_search_tool_result"})") + stop_block(1), 10ms},
        {start(2, R"({"type":"text"})") + text_delta(2, "Cold.") +
             event(
                 R"({"type":"content_block_delta","index":2,"delta":{"type":"citations_delta","citation":{"type":"web_search_result_location","title":" Mars ","url":"https://mars.example/w."}}})") +
             stop_block(2),
         10ms},
        {start(3,
               R"({"type":"server_tool_use","name":"web_search","input":{"query":"mars wind"}})") +
         stop_block(3) + start(4, R"({"type":"text"})") + text_delta(4, "Windy.") + stop_block(4) +
         event(R"({"type":"message_delta","delta":{"stop_reason":"end_turn"}})") + message_stop},
    };
    std::vector<std::string> searches;
    std::vector<test::HttpRequest> requests;
    EXPECT_EQ(ask(reply, &searches, &requests),
              engine::Answer("Cold.\n\nWindy.\n\nSources:\n- [Mars](https://mars.example/w)"));
    EXPECT_EQ(searches, (std::vector<std::string>{"mars weather", "mars wind"}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/messages");
    EXPECT_EQ(requests[0].headers.at("x-api-key"), "sk-ant-key");
    EXPECT_EQ(requests[0].headers.at("anthropic-version"), "2026-10-21");
    EXPECT_EQ(requests[0].headers.at("accept"), "text/event-stream");
    EXPECT_EQ(
        requests[0].body,
        R"({"max_tokens":1024,"messages":[{"content":"hi","role":"user"},)"
        R"({"content":"hello","role":"assistant"},{"content":[{"text":"Facts.","type":"text"},)"
        R"({"text":"news?","type":"text"}],"role":"user"}],"model":"claude-x","stream":true,)"
        R"("system":"Be brief.","tools":[{"max_uses":3,"name":"web_search","type":"web_search_20250305"}]})");
}

TEST_F(MessagesEngine, EndsAndFailures) {
    struct Case {
        const char* name;
        std::vector<Piece> reply;
        engine::Answer answer;
    };
    const std::string sse = test::stream_head(200, "text/event-stream");
    const std::string page = "<!DOCTYPE html><title>Proxy</title>" + std::string(300, 'p');
    const Case cases[] = {
        {"no message_stop",
         {{sse + start(0, R"({"type":"text"})") + text_delta(0, "Half")}},
         engine::Answer("Half\n[cut]")},
        {"stopped at max_tokens",
         {{sse + text_delta(0, "Long") +
           event(R"({"type":"message_delta","delta":{"stop_reason":"max_tokens"}})") +
           message_stop}},
         engine::Answer("Long\n[cut]")},
        {"an error event",
         {{sse + text_delta(0, "x") +
           event(
               R"({"type":"error","error":{"type":"overloaded_error","message":"Overloaded"}})")}},
         std::unexpected(std::string("Overloaded"))},
        {"an error event without words",
         {{sse + event(R"({"type":"error","error":{}})")}},
         std::unexpected(std::string("the server said no"))},
        {"an error body",
         {{test::response(
             401, "application/json",
             R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})")}},
         std::unexpected(std::string("HTTP 401: invalid x-api-key"))},
        {"nothing",
         {{test::response(200, "text/event-stream", "")}},
         std::unexpected(std::string("quenlo:silent"))},
        // A page is told by a short excerpt of its words, without its tags;
        // an error page by its title.
        {"a page without an error",
         {{test::response(200, "text/html", page)}},
         std::unexpected("HTTP 200: Proxy " + std::string(94, 'p') + "…")},
        {"a page with an error",
         {{test::response(502, "text/html", page)}},
         std::unexpected(
             std::string("HTTP 502: Proxy\ncurl: (22) The requested URL returned error: 502"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ask(c.reply), c.answer);
    }
}

TEST_F(MessagesEngine, OnlyHttpsIsAsked) {
    const fs::path ran = temp_.path() / "ran";
    const fs::path curl = test::script(temp_.path(), "curl", "touch '" + ran.string() + "'");
    for (const char* base : {"http://localhost:8080/v1", "http://example.org/v1", "file:///x"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(Native(openai::Endpoint{base, "m"}, curl).run({}, {}, process::Stop()),
                  std::unexpected(std::string(openai::NOT_ASKED)));
    }
    EXPECT_FALSE(fs::exists(ran));
}

TEST_F(MessagesEngine, CurlsExactWordsAndConfiguration) {
    const fs::path curl =
        test::script(temp_.path(), "curl",
                     "printf '%s\\n' \"$@\" > '" + (temp_.path() / "args").string() + "'\ncat > '" +
                         (temp_.path() / "config").string() + "'\ncat /dev/fd/3 > '" +
                         (temp_.path() / "body").string() +
                         "'\necho 'data: {\"type\":\"content_block_delta\","
                         "\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"ok\"}}'\necho "
                         "'data: {\"type\":\"message_stop\"}'");
    engine::Request request;
    request.turns = {{engine::Role::User, "hi"}};
    Native native(openai::Endpoint{"https://localhost:8443/v1/", "claude-x", " sk-ant-key "}, curl);
    EXPECT_EQ(native.run(request, {}, process::Stop()), engine::Answer("ok"));
    EXPECT_EQ(test::read_text(temp_.path() / "args"),
              "-q\n--noproxy\n*\n--proto\n=https\n--proto-redir\n=https\n--globoff\n--silent\n"
              "--show-error\n--no-buffer\n--fail-with-body\n--max-time\n120\n--config\n-\n");
    EXPECT_EQ(test::read_text(temp_.path() / "config"),
              "url = \"https://localhost:8443/v1/messages\"\n"
              "header = \"Content-Type: application/json\"\n"
              "header = \"Accept: text/event-stream\"\n"
              "header = \"anthropic-version: 2026-10-21\"\n"
              "header = \"x-api-key: sk-ant-key\"\n"
              "data-binary = \"@/dev/fd/3\"\n"
              "write-out = \"\\nquenlo:status %{response_code} %{redirect_url}\\n\"\n");
    EXPECT_EQ(
        test::read_text(temp_.path() / "body"),
        R"({"max_tokens":1024,"messages":[{"content":"hi","role":"user"}],"model":"claude-x","stream":true,"system":"","tools":[{"max_uses":3,"name":"web_search","type":"web_search_20250305"}]})");
}

}  // namespace
}  // namespace quenlo::modules::brain::messages
