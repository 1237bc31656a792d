/*
 * Checks how the text of a failed request becomes a sentence for the user. An error text and the
 * server it came from are first sorted into a kind with a short reason; kind, asker and place then
 * choose a text key, and that key's sentence is filled with the reason or with the names of the
 * service and model. The tests follow the same path, from sorting through shortening to the
 * finished sentence, and share no state.
 */
#include "modules/brain/trouble.hpp"

#include <gtest/gtest.h>

#include <set>

namespace quenlo::modules::brain::trouble {
namespace {

TEST(Trouble, ErrorTextsSortIntoKinds) {
    struct Case {
        const char* error;
        Server server;
        Trouble kind;
    };
    // Many texts fit more than one rule, so these rows also pin the order of the rules. "Invalid
    // API key · Please run /login" speaks of a key yet is SignIn, while "invalid x-api-key" is
    // Key. The quenlo: marks must match whole: one "!" more makes Other. The same curl (7) failure
    // is NotRunning for a server here and Offline for a remote one.
    const Case cases[] = {
        {"quenlo:searches", Server::Remote, Trouble::SearchCapped},
        {"quenlo:silent", Server::Remote, Trouble::Silent},
        {"quenlo:oversized", Server::Here, Trouble::Oversized},
        {"quenlo:searches!", Server::Remote, Trouble::Other},
        {"/home/a/.local/bin/claude: no such file or directory", Server::Remote, Trouble::Gone},
        {"spawn failed (os error 2)", Server::Remote, Trouble::Gone},
        // curl's time-out line also names the connection: the time rule comes first.
        {"curl: (28) Operation timed out after 120000 milliseconds", Server::Remote, Trouble::Slow},
        {"it took too long", Server::Here, Trouble::Slow},
        {"Invalid API key · Please run /login", Server::Remote, Trouble::SignIn},
        {"OAuth token has expired", Server::Remote, Trouble::SignIn},
        {"curl: (6) Could not resolve host: api.example", Server::Remote, Trouble::Offline},
        {"Error: socket hang up", Server::Remote, Trouble::Offline},
        {"curl: (7) Failed to connect to localhost port 1234", Server::Here, Trouble::NotRunning},
        {"curl: (7) Failed to connect to api.example port 443", Server::Remote, Trouble::Offline},
        {"You exceeded your current QUOTA", Server::Remote, Trouble::Quota},
        {"Claude AI usage limit reached|1700000000", Server::Remote, Trouble::Quota},
        {"Your credit balance is too low", Server::Remote, Trouble::Quota},
        {"invalid x-api-key", Server::Remote, Trouble::Key},
        {"curl: (22) The requested URL returned error: 401", Server::Remote, Trouble::Key},
        {"the API key is no longer in the keyring", Server::Remote, Trouble::Key},
        {"The model is gone. Its page was not found.", Server::Remote, Trouble::Model},
        {"model 'llama9' does not exist", Server::Here, Trouble::Model},
        {"curl: (22) The requested URL returned error: 404", Server::Remote, Trouble::Model},
        {"Overloaded", Server::Remote, Trouble::Busy},
        {"curl: (22) The requested URL returned error: 503", Server::Remote, Trouble::Busy},
        {"ÉCHEC DU SERVICE", Server::Remote, Trouble::Other},
        {"", Server::Remote, Trouble::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(of(c.error, c.server).kind, c.kind);
    }
    // A text that no rule knows keeps its words as the reason, accents and capitals unchanged.
    EXPECT_EQ(of("ÉCHEC DU SERVICE", Server::Remote).reason, "ÉCHEC DU SERVICE");
    EXPECT_EQ(of("", Server::Remote), (Failure{Trouble::Other, ""}));
}

TEST(Trouble, ShortReasons) {
    // Blank lines are passed over, the first line with text is taken, and its "curl: " prefix,
    // outer spaces and final full stop go; "more" on the next line is dropped.
    EXPECT_EQ(short_reason("\n  \r\n curl: (52) Empty reply from server. \nmore"),
              "(52) Empty reply from server");
    // 124 characters, so the limit of 120 falls just after the first dot. The result has 119: no
    // dot may be left at the end of a cut reason.
    const std::string long_line = std::string(119, 'x') + ".....";
    EXPECT_EQ(short_reason(long_line), std::string(119, 'x'));
    EXPECT_EQ(short_reason(std::string(300, 'y')), std::string(120, 'y'));
    // Characters, not bytes.
    std::string accents;
    for (int i = 0; i < 200; ++i)
        accents += "é";
    // Each "é" is two bytes in UTF-8, so 120 characters are 240 bytes. A cut at 120 bytes would
    // keep only 60 of them.
    EXPECT_EQ(short_reason(accents), accents.substr(0, 240));
}

TEST(Trouble, EachKindHasItsSentenceInBothLanguages) {
    std::set<std::string_view> en;
    for (const i18n::Pair& pair : texts_en())
        en.insert(pair.key);
    std::set<std::string_view> fr;
    for (const i18n::Pair& pair : texts_fr())
        fr.insert(pair.key);
    // Only the keys are compared, so a sentence added in one language alone fails here.
    EXPECT_EQ(en, fr);
    // Walks the kinds by number from 0 up to Other, so Other has to stay the last one: a kind
    // declared after it would go unchecked.
    for (int kind = 0; kind <= static_cast<int>(Trouble::Other); ++kind) {
        for (const Asker asker : {Asker::Api, Asker::ClaudeTool, Asker::Ollama, Asker::Local}) {
            for (const bool here : {false, true})
                EXPECT_TRUE(en.contains(key_of(static_cast<Trouble>(kind), asker, here)));
        }
    }
    // For Ollama the last argument tells the two NotRunning sentences apart, closed when true and
    // absent when false.
    EXPECT_EQ(key_of(Trouble::NotRunning, Asker::Ollama, true), "brain.trouble_ollama_closed");
    EXPECT_EQ(key_of(Trouble::NotRunning, Asker::Ollama, false), "brain.trouble_ollama_absent");
    EXPECT_EQ(key_of(Trouble::NotRunning, Asker::Local, false), "brain.trouble_not_running");
    EXPECT_EQ(key_of(Trouble::Key, Asker::ClaudeTool, false), "brain.trouble_sign_in");
    EXPECT_EQ(key_of(Trouble::Quota, Asker::ClaudeTool, false), "brain.trouble_quota_plan");
    EXPECT_EQ(key_of(Trouble::Model, Asker::Ollama, true), "brain.trouble_ollama_model");

    const i18n::Tr tr(i18n::Lang::En, {i18n::Strings{texts_en(), texts_fr()}});
    EXPECT_EQ(sentence(Failure{Trouble::Other, "boom"}, Asker::Api, false, "OpenAI", "gpt", tr),
              "Something got in the way (boom). Ask me again?");
    // No reason is given here: this sentence is filled with the model's name instead.
    EXPECT_EQ(sentence(Failure{Trouble::Model}, Asker::Local, false, "LM Studio", "qwen", tr),
              "The server doesn't know the model “qwen”. Check its name in AI › Brain.");
    // A right-to-left reason is an isolate of its own within its parentheses.
    EXPECT_EQ(sentence(Failure{Trouble::Other, "\u05E9\u05D2\u05D9\u05D0\u05D4 42"}, Asker::Api,
                       false, "OpenAI", "gpt", tr),
              "Something got in the way (\u2068\u05E9\u05D2\u05D9\u05D0\u05D4 42\u2069). Ask me "
              "again?");
    EXPECT_EQ(sentence(Failure{Trouble::Oversized}, Asker::Local, false, "LM Studio", "qwen", tr),
              "LM Studio sent more than I can read in one go (over 1 MiB before any answer), so I "
              "let it go. Ask me again?");
}

}  // namespace
}  // namespace quenlo::modules::brain::trouble
