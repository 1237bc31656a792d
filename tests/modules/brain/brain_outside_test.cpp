// What comes into the conversation from outside (a server's words, a paste)
// and what the brain says of itself: control characters never shown or
// kept, the program's own failure sentences never hidden as secrets, a
// question past the limit turned down, and a conversation trimmed by whole
// exchanges.

#include <gtest/gtest.h>

#include <fstream>

#include "modules/brain/brain_rig.hpp"
#include "modules/brain/fixture.hpp"

namespace quenlo::modules::brain {
namespace {

using test::Rig;
using test::Script;

constexpr auto LOCAL_ON = R"({"on": true, "engine": "local", "engine_set": true})";
constexpr auto API_ON =
    R"({"on": true, "engine": "api", "engine_set": true, "api_preset": "open_ai", "keys": ["openai"]})";

// Whether `text` holds a control character other than tab and line feed.
bool holds_control(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F)
            return true;
    }
    return false;
}

// The bytes of a literal, NUL bytes and all.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

std::string conversations(const Rig& rig) {
    return test::read_text(rig.support() / "conversations.json");
}

TEST(BrainOutside, AServersControlCharactersAreNeitherShownNorKept) {
    const struct {
        const char* what;
        Script script;
        std::string shown;
    } cases[] = {
        {"an error body with NUL, 0xFF and a title escape",
         Script{{}, bytes("boom\0\xFF\x1B]0;pwned\x07 there\x1B[2J"), true},
         "Something got in the way (boom\uFFFD there). Ask me again?"},
        {"an answer with colours and a NUL",
         Script{{"Hi \x1B[31mthe"}, bytes("Hi \x1B[31mthere\x1B[0m\0")}, "Hi there"},
        {"an answer that would show a file's name turned around",
         Script{{"Open invoice\u202E"}, "Open invoice\u202Efdp.exe\u202C\u200B\uFEFF"},
         "Open invoicefdp.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.settings(LOCAL_ON);
        Brain& brain = rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(c.script);
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        EXPECT_EQ(rig.host.answers.back(), c.shown);
        EXPECT_EQ(brain.book().current.turns.back().text, c.shown);
        EXPECT_FALSE(holds_control(conversations(rig))) << conversations(rig);
        EXPECT_EQ(conversations(rig).find("\\u00"), std::string::npos) << conversations(rig);
        for (const std::string_view disguise : {"\u202E", "\u202C", "\u200B", "\uFEFF"})
            EXPECT_EQ(conversations(rig).find(disguise), std::string::npos) << conversations(rig);
    }
}

TEST(BrainOutside, APastedQuestionLosesItsControlCharacters) {
    Rig rig;
    rig.settings(LOCAL_ON);
    Brain& brain = rig.start();
    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, "ok"});
    rig.ask(bytes("what\0 is\x1B[1m this?\r\nsee"));
    ASSERT_TRUE(rig.answered());
    EXPECT_EQ(brain.book().current.turns.front().text, "what is this?\nsee");
    EXPECT_EQ(rig.engines->asked().at(0).turns.back().second, "what is this?\nsee");
}

TEST(BrainOutside, TheProgramsOwnFailureSentencesAreKeptAsTheyAre) {
    {
        // "The API key was turned down…" names a key: it is still no secret.
        Rig rig;
        rig.settings(API_ON);
        rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, "Incorrect API key provided", true});
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        const std::string told = rig.said("brain.trouble_key");
        EXPECT_EQ(rig.host.answers.back(), told);
        EXPECT_NE(conversations(rig).find(told), std::string::npos) << conversations(rig);
        EXPECT_EQ(conversations(rig).find(history::HIDDEN), std::string::npos);
    }
    {
        // A reason from outside that looks secret is left out of the sentence.
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, "bad request: the password hunter2 is wrong", true});
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        const std::string told =
            rig.said("brain.trouble_other", {{"why", "not shown, it may hold a key"}});
        EXPECT_EQ(rig.host.answers.back(), told);
        EXPECT_NE(conversations(rig).find(told), std::string::npos);
        EXPECT_EQ(conversations(rig).find("hunter2"), std::string::npos);
    }
    {
        // An answer of the engine's that looks secret is still hidden in the file.
        Rig rig;
        rig.settings(LOCAL_ON);
        rig.start();
        rig.host.gathered = module::talk::Survey{};
        rig.engines->push(Script{{}, "Your password is hunter2"});
        rig.ask("Hi");
        ASSERT_TRUE(rig.answered());
        EXPECT_EQ(conversations(rig).find("hunter2"), std::string::npos);
        EXPECT_NE(conversations(rig).find(history::HIDDEN), std::string::npos);
    }
}

TEST(BrainOutside, AQuestionPastTheLimitIsToldAndNeitherKeptNorSent) {
    Rig rig;
    rig.settings(LOCAL_ON);
    Brain& brain = rig.start();
    rig.host.gathered = module::talk::Survey{};
    // Characters, not bytes: "é" is two bytes.
    std::string longest;
    for (std::size_t i = 0; i < module::talk::QUESTION_LIMIT; ++i)
        longest += "é";
    rig.ask(longest + "e");
    rig.tick();
    ASSERT_FALSE(rig.host.answers.empty());
    EXPECT_EQ(rig.host.answers.back(),
              "That question is too long for me: 8000 characters at most.");
    EXPECT_TRUE(brain.book().current.turns.empty());
    EXPECT_TRUE(rig.engines->asked().empty());

    rig.engines->push(Script{{}, "ok"});
    rig.ask(longest);
    ASSERT_TRUE(rig.answered());
    ASSERT_EQ(rig.engines->asked().size(), 1u);
    EXPECT_EQ(rig.engines->asked()[0].turns.back().second, longest);
}

TEST(BrainOutside, TheLimitsSentenceInFrench) {
    Rig rig(i18n::Lang::Fr);
    EXPECT_EQ(module::talk::question_too_long_words(rig.tr),
              "Cette question est trop longue pour moi\u00a0: 8000\u00a0caractères au plus.");
}

TEST(BrainOutside, ATrimmedConversationBeginsWithAQuestion) {
    Rig rig;
    rig.settings(LOCAL_ON);
    // Fifteen whole exchanges: the next question pushes the first one out.
    std::string turns;
    for (std::size_t i = 0; i < history::MOST_TURNS / 2; ++i) {
        turns += (i == 0 ? "" : ",");
        turns += R"({"who": "user", "text": "q)" + std::to_string(i) + R"("},)";
        turns += R"({"who": "creature", "text": "a)" + std::to_string(i) + R"("})";
    }
    std::ofstream(rig.support() / "conversations.json")
        << R"({"current": {"started": )" << rig.clock << R"(, "updated": )" << rig.clock
        << R"(, "turns": [)" << turns << "]}}";
    Brain& brain = rig.start();
    ASSERT_EQ(brain.book().current.turns.size(), history::MOST_TURNS);
    rig.host.gathered = module::talk::Survey{};
    rig.engines->push(Script{{}, "last"});
    rig.ask("final");
    // The question's push dropped q0, and a0 went with it.
    const auto& current = brain.book().current.turns;
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.front().who, history::Who::User);
    EXPECT_EQ(current.front().text, "q1");
    EXPECT_EQ(current.size(), history::MOST_TURNS - 1);
    EXPECT_NE(conversations(rig).find(R"("turns":[{"who":"user","text":"q1"})"), std::string::npos)
        << conversations(rig);
    ASSERT_TRUE(rig.answered());
    EXPECT_EQ(brain.book().current.turns.front().text, "q1");
    EXPECT_EQ(brain.book().current.turns.back().text, "last");
}

}  // namespace
}  // namespace quenlo::modules::brain
