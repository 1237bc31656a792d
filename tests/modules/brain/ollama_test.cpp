#include "modules/brain/ollama.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/brain/fixture.hpp"
#include "modules/brain/openai/request.hpp"
#include "modules/brain/server_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::ollama {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakeServer;
using test::Piece;

const fs::path curl = openai::CURL;

TEST(Ollama, NamesAndTags) {
    EXPECT_EQ(tagged(" Llama3.2 "), "llama3.2:latest");
    EXPECT_EQ(tagged("library/qwen:7b"), "library/qwen:7b");
    EXPECT_EQ(tagged("host:5000/team/model"), "host:5000/team/model:latest");
    const std::string reply = R"({"models": [
        {"name": "llama3.2:latest"}, {"model": "qwen2:7b"}, {"name": 5, "model": "phi:latest:latest"},
        {"name": "has space"}, {"name": ")" +
                              std::string(41, 'a') + R"("},
        {"name": "mistral"}, {"name": "gemma"}, {"name": "sixth"}]})";
    EXPECT_EQ(names(reply), (std::vector<std::string>{"llama3.2", "qwen2:7b", "phi", "mistral"}));
    EXPECT_EQ(names("not json"), std::vector<std::string>{});
    EXPECT_EQ(names(R"({"models": {}})"), std::vector<std::string>{});
}

TEST(Ollama, WhatIsInstalled) {
    test_support::TempFolder temp;
    const fs::path& home = temp.path();
    Installed none = installed(home);
    // The machine running the tests may have its own Ollama: only the home's part is looked at.
    const bool system_app = none.app.has_value();
    fs::create_directories(home / ".local/share/applications");
    std::ofstream(home / ".local/share/applications/ollama.desktop") << "[Desktop Entry]\n";
    test::script(home / ".local/bin", "ollama", "true");
    const Installed found = installed(home);
    EXPECT_TRUE(found.command);
    ASSERT_TRUE(found.app);
    if (!system_app) {
        EXPECT_EQ(*found.app, home / ".local/share/applications/ollama.desktop");
    }
}

TEST(Ollama, ALookAtTheServer) {
    FakeServer server([](const test::HttpRequest& request) {
        if (request.target != "/api/tags")
            return std::vector<Piece>{{test::response(404, "text/plain", "no")}};
        return std::vector<Piece>{{test::response(
            200, "application/json",
            R"({"models":[{"name":"llama3.2:latest","model":"llama3.2:latest"},{"name":"qwen2:7b"}]})")}};
    });
    const Installed nothing;
    EXPECT_EQ(look(server.base() + "/", " LLAMA3.2 ", nothing, curl),
              (Look{OllamaState::Ready, {"llama3.2", "qwen2:7b"}}));
    EXPECT_EQ(look(server.base(), "mistral", nothing, curl),
              (Look{OllamaState::NoModel, {"llama3.2", "qwen2:7b"}}));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests()[0].method, "GET");

    // A server that does not answer is told by what is installed.
    std::string closed;
    {
        FakeServer gone([](const test::HttpRequest&) { return std::vector<Piece>{}; });
        closed = gone.base();
    }
    EXPECT_EQ(
        look(closed, "m", Installed{"/usr/share/applications/ollama.desktop", true}, curl).state,
        OllamaState::App);
    EXPECT_EQ(look(closed, "m", Installed{std::nullopt, true}, curl).state, OllamaState::Command);
    EXPECT_EQ(look(closed, "m", nothing, curl).state, OllamaState::Absent);
    // Only a plain address on this computer is asked.
    EXPECT_EQ(
        look("https://localhost:" + std::to_string(server.port()), "llama3.2", nothing, curl).state,
        OllamaState::Absent);
    EXPECT_EQ(look("http://example.org:11434", "llama3.2", nothing, curl).state,
              OllamaState::Absent);
}

TEST(Ollama, ASlowServerIsGivenThreeSeconds) {
    FakeServer server([](const test::HttpRequest&) {
        return std::vector<Piece>{
            {test::response(200, "application/json", R"({"models":[]})"), 10s}};
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(look(server.base(), "m", Installed{}, curl).state, OllamaState::Absent);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST(Ollama, ADownloadWithItsProgress) {
    const std::string head = test::stream_head(200, "application/x-ndjson");
    FakeServer server([&](const test::HttpRequest& request) {
        if (request.body.find("broken") != std::string::npos) {
            return std::vector<Piece>{{head +
                                       R"({"status":"pulling manifest"})"
                                       "\n"
                                       R"({"error":"pull model manifest: file does not exist"})"
                                       "\n"}};
        }
        if (request.body.find("cut") != std::string::npos)
            return std::vector<Piece>{
                {head + R"({"status":"pulling a","digest":"a","total":10,"completed":5})"
                        "\n"}};
        return std::vector<Piece>{
            {head + R"({"status":"pulling manifest"})"
                    "\n"},
            {R"({"status":"pulling a","digest":"a","total":100,"completed":40})"
             "\n"
             R"({"status":"pulling a","digest":"a","total":100,"completed":40})"
             "\n"
             R"({"status":"pulling b","digest":"b","total":50})"
             "\n"
             R"({"status":"pulling a","digest":"a","total":100,"completed":150})"
             "\n",
             10ms},
            {"not json\n"
             R"({"status":"verifying sha256 digest"})"
             "\n"
             R"({"status":"writing manifest"})"
             "\n"
             R"({"status":"success"})"
             "\n",
             10ms},
        };
    });
    std::vector<Progress> reports;
    const auto progress = [&](const Progress& p) { reports.push_back(p); };
    EXPECT_TRUE(pull(server.base(), " llama3.2 ", curl, progress, process::Stop()));
    // Repeated counts are not told again; a layer's count stops at its total;
    // past the layers, every step is told as the closing one.
    const std::vector<Progress> expected{{40, 100, false}, {40, 150, false}, {100, 150, false},
                                         {100, 150, true}, {100, 150, true}, {100, 150, true}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(server.requests().back().target, "/api/pull");
    EXPECT_EQ(server.requests().back().body,
              R"({"model":"llama3.2","name":"llama3.2","stream":true})");

    EXPECT_EQ(pull(server.base(), "broken", curl, {}, process::Stop()),
              std::unexpected(std::string("pull model manifest: file does not exist")));
    EXPECT_EQ(pull(server.base(), "cut", curl, {}, process::Stop()),
              std::unexpected(std::string(PULL_UNFINISHED)));
    EXPECT_EQ(pull("https://localhost:11434", "m", curl, {}, process::Stop()),
              std::unexpected(std::string(PULL_NOT_HERE)));
    EXPECT_EQ(pull(server.base(), "  ", curl, {}, process::Stop()),
              std::unexpected(std::string(openai::NO_MODEL)));
}

TEST(Ollama, ADownloadStopsWhenAsked) {
    FakeServer server([](const test::HttpRequest&) {
        return std::vector<Piece>{
            {test::stream_head(200, "application/x-ndjson") +
             R"({"status":"pulling a","digest":"a","total":100,"completed":1})"
             "\n"},
            {"{}\n", 20s}};
    });
    process::Stop stop;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(pull(
                  server.base(), "m", curl, [&](const Progress&) { stop.stop(); }, stop),
              std::unexpected(std::string("stopped")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(Ollama, CurlsExactWords) {
    test_support::TempFolder temp;
    const fs::path fake =
        test::script(temp.path(), "curl",
                     "printf '%s\\n' \"$@\" > '" + (temp.path() / "args").string() + "'\ncat > '" +
                         (temp.path() / "config").string() + "'\necho '{\"status\":\"success\"}'");
    EXPECT_EQ(look("http://localhost:11434/", "m", Installed{}, fake).state, OllamaState::Absent);
    EXPECT_EQ(test::read_text(temp.path() / "args"),
              "-q\n--noproxy\n*\n--proto\n=http\n--proto-redir\n=http\n--globoff\n--silent\n"
              "--show-error\n--max-time\n2\n--connect-timeout\n1\n--fail\n--config\n-\n");
    EXPECT_EQ(test::read_text(temp.path() / "config"),
              "url = \"http://localhost:11434/api/tags\"\n");
    EXPECT_TRUE(pull("http://localhost:11434", "we\"ird\\name", fake, {}, process::Stop()));
    EXPECT_EQ(test::read_text(temp.path() / "args"),
              "-q\n--noproxy\n*\n--proto\n=http\n--proto-redir\n=http\n--globoff\n--silent\n"
              "--show-error\n--max-time\n21600\n--no-buffer\n--connect-timeout\n2\n--config\n-\n");
    EXPECT_EQ(
        test::read_text(temp.path() / "config"),
        "url = \"http://localhost:11434/api/pull\"\n"
        "header = \"Content-Type: application/json\"\n"
        R"(data-binary = "{\"model\":\"we\\\"ird\\\\name\",\"name\":\"we\\\"ird\\\\name\",\"stream\":true}")"
        "\n");
}

}  // namespace
}  // namespace quenlo::modules::brain::ollama
