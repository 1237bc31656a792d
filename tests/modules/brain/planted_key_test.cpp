// A key planted in every HTTP engine must reach curl through its standard
// input only: never a command line of any process, never the log, never an
// error text the brain would show.
#include <gtest/gtest.h>

#include <fstream>

#include "base/log.hpp"
#include "modules/brain/fixture.hpp"
#include "modules/brain/messages.hpp"
#include "modules/brain/openai/compatible.hpp"
#include "modules/brain/server_fixture.hpp"
#include "test_support/captured_stderr.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain {
namespace {

namespace fs = std::filesystem;
using test::FakeServer;
using test::Piece;

constexpr std::string_view KEY = "sk-planted-4f2a9c1e7b";

// The command lines of every process now, where the key appears.
std::vector<std::string> command_lines_holding_the_key() {
    std::vector<std::string> found;
    for (const std::string& name : test::process_ids()) {
        const std::string line = test::proc_text(name, "cmdline");
        if (line.find(KEY) != std::string::npos)
            found.push_back(name);
    }
    return found;
}

TEST(PlantedKey, NeverOnACommandLineNorInTheLog) {
    test_support::TempFolder temp;
    // Every warning goes to standard error before the log takes it.
    const test_support::CapturedStderr said;
    const auto ca = test::TestCa::make(temp.path());
    ASSERT_TRUE(ca);
    ::setenv("CURL_CA_BUNDLE", ca->ca.c_str(), 1);

    // A server that looks at every command line while curl waits for it, then
    // echoes the key back in its error, as some services do.
    std::vector<std::string> seen_with_key;
    const test::Handler echo = [&](const test::HttpRequest&) {
        for (std::string& pid : command_lines_holding_the_key())
            seen_with_key.push_back(std::move(pid));
        return std::vector<Piece>{{test::response(
            401, "application/json",
            R"({"error":{"message":"Incorrect API key provided: )" + std::string(KEY) + R"("}})")}};
    };
    std::vector<std::string> errors;
    {
        FakeServer server(echo);
        openai::Compatible compatible(
            openai::Endpoint{server.base() + "/v1", "m", std::string(KEY)});
        const auto answer = compatible.run({}, {}, process::Stop());
        ASSERT_FALSE(answer);
        errors.push_back(answer.error());
    }
    {
        FakeServer server(echo, ca);
        // The key comes from the keyring's reader this time.
        const openai::KeySource source{
            [](std::string_view) {
                return std::expected<std::optional<std::string>, std::string>(std::string(KEY));
            },
            "anthropic"};
        messages::Native native(openai::Endpoint{server.base("https") + "/v1", "m"}, openai::CURL,
                                source);
        const auto answer = native.run({}, {}, process::Stop());
        ASSERT_FALSE(answer);
        errors.push_back(answer.error());
    }
    // A curl that says the key on its error output.
    const fs::path loud = test::script(
        temp.path(), "curl",
        "printf '%s\\n' \"$@\" >> '" + (temp.path() / "args").string() +
            "'\ncat >/dev/null\necho \"curl: (22) rejected key " + std::string(KEY) +
            "\" >&2\necho '> Authorization: Bearer " + std::string(KEY) + "' >&2\nexit 22");
    openai::Compatible through(openai::Endpoint{"https://api.example/v1", "m", std::string(KEY)},
                               loud);
    const auto answer = through.run({}, {}, process::Stop());
    ASSERT_FALSE(answer);
    errors.push_back(answer.error());
    ::unsetenv("CURL_CA_BUNDLE");

    EXPECT_TRUE(seen_with_key.empty());
    EXPECT_EQ(test::read_text(temp.path() / "args").find(KEY), std::string::npos);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "HTTP 401: Incorrect API key provided: …");
    EXPECT_EQ(errors[1], "HTTP 401: Incorrect API key provided: …");
    EXPECT_EQ(errors[2], "curl: (22) rejected key …");
    for (const std::string& error : errors) {
        EXPECT_EQ(error.find(KEY), std::string::npos) << error;
        log::warn("brain: {}", error);  // as the brain tells a failure
    }
    const std::string logged = said.text();
    EXPECT_NE(logged.find("quenlo: brain: "), std::string::npos);
    EXPECT_EQ(logged.find(KEY), std::string::npos);
}

}  // namespace
}  // namespace quenlo::modules::brain
