// A conversation with a fake local server, end to end: the brain asks a
// loopback OpenAI-compatible server through the real engine and curl, the
// answer streams back into the conversation record, and the server saw the
// question with its fenced data.

#include <gtest/gtest.h>

#include "modules/brain/brain_rig.hpp"
#include "modules/brain/server_fixture.hpp"

namespace quenlo::modules::brain {
namespace {

using namespace std::chrono_literals;
using test::FakeServer;
using test::Piece;

// Runs the Brain against a FakeServer on loopback through real_engine, once while the server
// streams a reply and once after it is gone. Each test puts the server's address into the
// settings, swaps the engine factory in the rig's parts, starts the Brain, then asks and ticks
// until an answer is recorded. The helper here wraps text as one server-sent event holding a
// content delta; the text goes into the JSON unescaped, so it must hold no quotes, backslashes or
// line breaks.
std::string chunk(std::string_view content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(content) + "\"}}]}\n\n";
}

TEST(BrainServer, AConversationWithALocalServer) {
    FakeServer server([](const test::HttpRequest&) {
        // Two text deltas, then an event with a finish_reason and the [DONE] marker. The deltas
        // are joined as they come, so the space before "82%" has to be part of the second one.
        return std::vector<Piece>{
            {test::stream_head(200, "text/event-stream")},
            {chunk("All calm here:"), 20ms},
            {chunk(" 82% battery."), 20ms},
            {"data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n\ndata: [DONE]\n\n",
             20ms},
        };
    });
    test::Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
                     "local_url": ")" +
                 server.base() + R"(/v1", "local_model": "tiny"})");
    Parts parts = rig.parts();
    // The factory has to be swapped before the parts are moved into the Brain.
    parts.engine = [](const Spec& spec) { return real_engine(spec, nullptr); };
    rig.brain = std::make_unique<Brain>(std::move(parts));
    rig.brain->start(rig.host);
    module::talk::Survey survey;
    survey.modules.push_back(module::talk::Surveyed{
        "Battery", {{"Battery", "82%", {}, {}, {}, {}, {}, 0, 0}}, {}, {}, {}, "battery"});
    // With a survey at hand, the single tick below is enough to start the answer.
    rig.host.gathered = survey;

    rig.ask("How is my computer?");
    rig.tick();
    ASSERT_TRUE(rig.started());
    ASSERT_TRUE(rig.answered());

    EXPECT_EQ(rig.host.answers, (std::vector<std::string>{"All calm here: 82% battery."}));
    const auto talk = rig.brain->conversation(rig.tr);
    ASSERT_TRUE(talk);
    ASSERT_EQ(talk->turns.size(), 2u);
    EXPECT_EQ(talk->turns[0].text, "How is my computer?");
    EXPECT_EQ(talk->turns[1].text, "All calm here: 82% battery.");
    EXPECT_EQ(talk->turns[1].who, 1);
    EXPECT_EQ(talk->turns[1].trouble, 0);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/chat/completions");
    EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
    const auto body = json::parse(requests[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["model"], "tiny");
    const std::string sent = body->dump();
    // Searched in the whole dumped body, so the check does not depend on which message carries the
    // data.
    EXPECT_NE(sent.find("BEGIN QUENLO DATA"), std::string::npos);
    EXPECT_NE(sent.find("- Battery: Battery: 82%"), std::string::npos);
    EXPECT_NE(sent.find("How is my computer?"), std::string::npos);
}

TEST(BrainServer, AServerThatIsNotRunningIsToldAsSuch) {
    std::string base;
    {
        // The server lives for this block alone: its address is copied while it runs, and the
        // closing brace destroys it, which leaves a well-formed address with no server behind it.
        FakeServer gone([](const test::HttpRequest&) { return std::vector<Piece>{}; });
        base = gone.base();
    }
    test::Rig rig;
    rig.settings(R"({"on": true, "engine": "local", "engine_set": true, "local_preset": "custom",
                     "local_url": ")" +
                 base + R"(/v1", "local_model": "tiny"})");
    Parts parts = rig.parts();
    parts.engine = [](const Spec& spec) { return real_engine(spec, nullptr); };
    rig.brain = std::make_unique<Brain>(std::move(parts));
    rig.brain->start(rig.host);
    rig.host.gathered = module::talk::Survey{};
    rig.ask("Hello?");
    rig.tick();
    ASSERT_TRUE(rig.answered());
    const std::string host = base.substr(base.find("://") + 3);
    EXPECT_EQ(rig.host.answers.back(), rig.said("brain.trouble_not_running", {{"server", host}}));
    EXPECT_TRUE(rig.brain->book().current.turns.back().trouble);
}

}  // namespace
}  // namespace quenlo::modules::brain
