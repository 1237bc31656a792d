// A new conversation asked for in the real program while an answer is
// awaited in the creature's bubble: the pocket holds no chat card, only its
// ask field, so the question went to the bubble and the pocket put itself
// away. Opened again, Ctrl+N in it starts the new conversation at once (the
// question moves to the past conversations, the thinking stops) and the late
// answer never lands.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "modules/brain/server_fixture.hpp"
#include "test_support/gate.hpp"
#include "ui/pocket/edit_program_fixture.hpp"

namespace {

using namespace std::chrono_literals;
namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;
namespace bt = quenlo::modules::brain::test;

using ks::PATIENCE_MS;

constexpr std::uint32_t XK_N = 0x6e;
constexpr char LATE_ANSWER[] = "Hop, all calm here.";
// How long an answer that came is given to land before it counts as never
// landed.
constexpr int LANDING_MS = 1000;

// The fake engine answers once the test opens the gate: after the new
// conversation has started.
struct SlowEngine {
    SlowEngine() = default;
    SlowEngine(const SlowEngine&) = delete;
    SlowEngine& operator=(const SlowEngine&) = delete;
    ~SlowEngine() { late->open(); }
    std::shared_ptr<ks::Gate> late = std::make_shared<ks::Gate>();
    bt::FakeServer server{[late = late](const bt::HttpRequest&) {
        late->wait();
        return std::vector<bt::Piece>{
            {bt::stream_head(200, "text/event-stream")},
            {std::string("data: {\"choices\":[{\"delta\":{\"content\":\"") + LATE_ANSWER +
                 "\"}}]}\n\n",
             20ms},
            {"data: [DONE]\n\n", 20ms},
        };
    }};
};

// The brain on, asking the fake engine; a pocket of two cards whose profile
// shows the ask field and holds no chat card.
std::string seed_for(const std::string& base) {
    nlohmann::json seed = nlohmann::json::parse(ks::one_row_pocket({"timer/timer", "note/note"}));
    seed["creature"]["pocket"]["profiles"][0]["ask_field"] = true;
    seed["brain"] = {{"on", true},
                     {"engine", "local"},
                     {"engine_set", true},
                     {"local_preset", "custom"},
                     {"local_model", "tiny"},
                     {"local_url", base + "/v1"}};
    return seed.dump();
}

// The conversations file: how many turns the current conversation holds and
// whether a past one holds `text`; -1 turns when the file is unreadable.
struct Book {
    int current = -1;
    bool past_holds = false;
};
Book book_of(const std::filesystem::path& file, const std::string& text) {
    const auto json = nlohmann::json::parse(ks::read_text(file), nullptr, false);
    Book book;
    if (json.is_discarded() || !json.is_object()) {
        return book;
    }
    const auto& current = json["current"];
    book.current = current.is_object() && current["turns"].is_array()
                       ? static_cast<int>(current["turns"].size())
                       : 0;
    if (json["past"].is_array()) {
        book.past_holds = json["past"].dump().find(text) != std::string::npos;
    }
    return book;
}

class NewConversationInProgram : public SlowEngine, public pp::EditProgram {
  protected:
    NewConversationInProgram() : EditProgram(seed_for(server.base())) {}
    [[nodiscard]] std::filesystem::path conversations() const {
        return support.path() / "conversations.json";
    }
    static void save_shot(const char* name) {
        if (std::getenv("QUENLO_SHOTS") != nullptr) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QStringLiteral("/tmp/new_conversation_%1.png").arg(QLatin1String(name)));
        }
    }
};

TEST_F(NewConversationInProgram, CtrlNInAPocketWithoutItsChatCardEndsTheAnswerAwaited) {
    (void)open_pocket();
    // The ask field has the keyboard as the pocket opens.
    pp::xdotool({"type", "--delay", "40", "take your time"});
    keys.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto requests = server.requests();
            return !requests.empty() &&
                   requests[0].body.find("take your time") != std::string::npos;
        },
        PATIENCE_MS))
        << "the question should reach the brain\n"
        << log();
    save_shot("thinking");
    // The pocket put itself away; opened again while the bubble thinks.
    EXPECT_TRUE(ks::wait_until([&] { return !pp::pocket_stands(pocket()); },
                               "the pocket to put itself away"));
    (void)open_pocket();
    keys.type({ks::XK_CONTROL_L, XK_N});
    save_shot("afresh");
    Book book;
    (void)QTest::qWaitFor(
        [&] {
            book = book_of(conversations(), "take your time");
            return book.current == 0 && book.past_holds;
        },
        PATIENCE_MS);
    EXPECT_EQ(book.current, 0) << "the new conversation should start while the answer is awaited\n"
                               << log();
    EXPECT_TRUE(book.past_holds) << "the question should move to the past conversations";
    // The answer of the conversation left behind never lands: looked at once
    // it has come, and a while more for it to land.
    late->open();
    EXPECT_TRUE(ks::wait_until([&] { return server.answered() > 0; }, "the late answer to come"));
    QTest::qWait(LANDING_MS);
    save_shot("after");
    EXPECT_EQ(ks::read_text(conversations()).find(LATE_ANSWER), std::string::npos);
}

}  // namespace
