// A conversation through the app core with the registry's real modules: a
// question typed in the pocket goes to the brain, the brain asks a fake local
// server through the real engine and curl, and the answer is said in the
// speech bubble and kept in the support folder.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/core.hpp"
#include "app/standing.hpp"
#include "app/standins/attach.hpp"
#include "app/state.hpp"
#include "modules/all.hpp"
#include "modules/brain/server_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app::testing {
namespace {

using namespace std::chrono_literals;
using modules::brain::test::FakeServer;
using modules::brain::test::Piece;

// One event of the streamed reply; the blank line at its end completes it. The content goes into
// the JSON unescaped, so it must hold no quotes, backslashes or line breaks.
std::string chunk(std::string_view content) {
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + std::string(content) + "\"}}]}\n\n";
}

// A file that cannot be opened gives an empty text, so the search in it fails instead of the read.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Conversation, AQuestionInThePocketIsAnsweredByALocalServerInTheBubble) {
    // The answer comes in two parts with pauses, so the bubble's full sentence shows that the
    // parts were joined in order. The server starts first because its address goes into the
    // settings below.
    FakeServer server([](const modules::brain::test::HttpRequest&) {
        return std::vector<Piece>{
            {modules::brain::test::stream_head(200, "text/event-stream")},
            {chunk("Hop, all calm"), 20ms},
            {chunk(" here."), 20ms},
            {"data: [DONE]\n\n", 20ms},
        };
    });
    test_support::TempFolder support;
    {
        // The inner block closes the file, and so writes it out, before the core opens the folder.
        std::ofstream settings(support.path() / "settings.json");
        settings << R"({"brain": {"on": true, "engine": "local", "engine_set": true,
                       "local_preset": "custom", "local_model": "tiny", "local_url": ")"
                 << server.base() << R"(/v1"}})";
    }
    const env::Environment environment =
        env::fixed({{"QUENLO_SAFE_BOOT", "1"}, {"QUENLO_SUPPORT_DIR", support.path().string()}});

    ui::displays::Display screen;
    screen.frame = {0, 0, 1920, 1080};
    screen.visible = {0, 0, 1920, 1040};
    screen.fps = 60;
    // The core's clock is this variable, moved by hand in step. It is declared before the core,
    // which reads it by reference, and so outlives it.
    ticker::Instant now = ticker::Instant{} + 1h;
    core::Parts parts;
    parts.modules = [environment] { return modules::all(environment); };
    parts.prefs = [&support] { return prefs::Prefs::open(support.path()); };
    parts.environment = environment;
    parts.displays = [screen] { return std::vector<ui::displays::Display>{screen}; };
    parts.clock = [&now] { return now; };
    // The callback is dropped, so no timer fires by itself and time passes through step alone.
    parts.timers = [](double, std::function<void()>) { return std::make_unique<ticker::Timer>(); };
    parts.links = [](const ui::displays::Display&, double, ui::frame_link::Callback) {
        return std::unique_ptr<ui::frame_link::FrameLink>();
    };
    parts.fire = [](bool, double) {};
    parts.design = false;
    auto journal = std::make_shared<standins::Journal>();
    standins::attach(parts, journal);
    auto core = core::Core::start(std::move(parts));
    auto step = [&] {
        now += 33ms;
        core->tick(false, 0.0);
    };
    // The entrance, then the conversation the brain offers.
    for (int i = 0; i < 1800 && !standing::on_stage(*core::records(*core).figure.creature); ++i)
        step();
    ASSERT_TRUE(core::records(*core).talking.conversation) << "the brain offers no conversation";

    core->sender().send(signals::Signal(signals::signal::Ask{"How is my computer?"}));
    // The server answers in real time, which the hand-moved clock knows nothing of, so the wait is
    // limited by the real one. Each round still steps the core, to let it take in what has
    // arrived.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (!journal->has("bubble.set Hop, all calm here.") &&
           std::chrono::steady_clock::now() < until) {
        step();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(journal->has("bubble.set Hop, all calm here."));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v1/chat/completions");
    EXPECT_NE(requests[0].body.find("How is my computer?"), std::string::npos);
    // The question went with what the modules show, fenced as data.
    EXPECT_NE(requests[0].body.find("BEGIN QUENLO DATA"), std::string::npos);

    const auto& talk = core::records(*core).talking.conversation;
    ASSERT_TRUE(talk);
    // The question and its answer, in that order.
    ASSERT_EQ(talk->turns.size(), 2u);
    EXPECT_EQ(talk->turns[1].text, "Hop, all calm here.");
    // The conversation file is read after quitting, when the core has had its chance to write it.
    core->quit();
    EXPECT_NE(read(support.path() / "conversations.json").find("Hop, all calm here."),
              std::string::npos);
}

}  // namespace
}  // namespace quenlo::app::testing
