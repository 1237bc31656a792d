#include "module/talk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/talk/chars.hpp"

namespace quenlo::module::talk {
namespace {

TEST(SourceHost, KeepsTheHostAndPortOnly) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"https://user:secret@www.example.com:8080/path/x?q=1#top", "example.com:8080"},
        {"http://example.org", "example.org"},
        {"www.", ""},
        {"https://www.", ""},
        {"www.x", "x"},
        {"https://wwwexample.com/", "wwwexample.com"},
        {"example.com/path?x", "example.com"},
        {"user@www.example.com/a", "example.com"},
        {"http://a@b@host.org/", "host.org"},
        {"https://host?next=/elsewhere", "host"},
        {"https://host#frag/ment", "host"},
        {"https://@host", "host"},
        {"mailto:someone", "mailto:someone"},
        {"", ""},
        {"https://bücher.de/katalog", "bücher.de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ((Source{"title", c.url}.host()), c.host);
    }
}

TEST(TurnCopied, AddsABlankLineAndOneAddressPerLine) {
    Turn turn{"Here is what I found.", {}, 1, 0};
    EXPECT_EQ(turn.copied(), "Here is what I found.");
    turn.sources = {{"A", "https://a.example/1"}, {"B", "https://b.example/2"}};
    EXPECT_EQ(turn.copied(), "Here is what I found.\n\nhttps://a.example/1\nhttps://b.example/2");
}

Offer offer(std::string key) {
    return Offer{std::move(key), "Timer", "Start", std::string("25:00"), Press{},
                 "start",        0,       "timer", std::nullopt};
}

TEST(OfferSameAs, ComparesEverythingButTheModuleName) {
    const Offer base = offer("timer.start");
    Offer renamed = base;
    renamed.module_name = "Minuteur";
    EXPECT_TRUE(base.same_as(renamed));

    struct Case {
        const char* what;
        void (*change)(Offer&);
    };
    const Case cases[] = {
        {"key", [](Offer& o) { o.key = "timer.stop"; }},
        {"label", [](Offer& o) { o.label = "Go"; }},
        {"card", [](Offer& o) { o.card.reset(); }},
        {"value", [](Offer& o) { o.value = Toggle{true}; }},
        {"control", [](Offer& o) { o.control = "stop"; }},
        {"item", [](Offer& o) { o.item = 1; }},
        {"module", [](Offer& o) { o.module = "watches"; }},
        {"state", [](Offer& o) { o.state = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer changed = base;
        c.change(changed);
        EXPECT_FALSE(base.same_as(changed));
    }
}

ui::MenuItem item(std::string label, ui::MenuKind kind, ControlKey key) {
    return ui::MenuItem{std::move(label), kind, std::nullopt, key, 0};
}

ui::CardAction action(std::string label, ui::MenuKind kind, ControlKey key, bool enabled = true) {
    return ui::CardAction{std::move(label), kind, key, enabled, std::nullopt};
}

Survey sample_survey() {
    Surveyed battery;
    battery.id = "battery";
    battery.name = "Battery";
    battery.menu = {item("Saver", ui::menu::Press{}, {"saver", 0})};

    Surveyed timer;
    timer.id = "timer";
    timer.name = "Timer";
    timer.menu = {
        item("Start", ui::menu::Press{}, {"start", 0}),
        item("Sound", ui::menu::Switch{true}, {"sound", 0}),
        item("25 minutes", ui::menu::Choose{true, 1}, {"length", 1}),
        item("Colours", ui::menu::Swatches{"jelly", 0}, {"theme", 0}),
        item("A note", ui::menu::Note{}, {"note", 0}),
    };
    ui::Card clock;
    clock.value = "24:59";
    clock.key = {"clock", 0};
    clock.actions = {
        action("Start again", ui::menu::Press{}, {"start", 0}),  // offered by the menu already
        action("Pause", ui::menu::Press{}, {"pause", 0}, false),
        action("Ticking", ui::menu::Switch{false}, {"tick", 3}),
        action("Fourth", ui::menu::Press{}, {"fourth", 0}),  // past the first three
    };
    ui::Card lengths;
    lengths.value = "25 min";
    lengths.actions = {action("Short", ui::menu::Choose{false, 2}, {"length", 2})};
    timer.cards = {clock, lengths};

    Survey survey;
    survey.modules = {battery, timer};
    return survey;
}

TEST(SurveyOffers, MenuPressesAndSwitchesThenUpToThreeEnabledCardButtons) {
    const auto offers = sample_survey().offers("battery");
    const std::vector<Offer> expected = {
        {"timer.start", "Timer", "Start", std::nullopt, Press{}, "start", 0, "timer", std::nullopt},
        {"timer.sound", "Timer", "Sound", std::nullopt, Toggle{false}, "sound", 0, "timer", true},
        {"timer.tick#3", "Timer", "Ticking", std::nullopt, Toggle{true}, "tick", 3, "timer", false},
        {"timer.length#2", "Timer", "Short", std::string("25 min"), Choose{2}, "length", 2, "timer",
         std::nullopt},
    };
    EXPECT_EQ(offers, expected);
}

TEST(SurveyOffers, SkipsOnlyTheModuleGivenAsExcept) {
    const auto survey = sample_survey();
    const auto all = survey.offers("");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().key, "battery.saver");
    EXPECT_EQ(all.size(), survey.offers("battery").size() + 1);
    for (const auto& o : survey.offers("timer"))
        EXPECT_EQ(o.module, "battery");
    EXPECT_TRUE(Survey{}.offers("").empty());
}

TEST(IsRich, CodeListsAndTables) {
    const struct {
        const char* text;
        bool rich;
    } cases[] = {
        {"plain words", false},
        {"- one list line", false},
        {"- one\n- two", true},
        {"* one\r\n  * two", true},
        {"• un\n• deux", true},
        {"1. first\n12. second", true},
        {"123. first\n124. second", false},
        {"1.first\n2.second", false},
        {"-one\n-two", false},
        {"here is ``` a fence", true},
        {"| a | b |\n| c | d |", true},
        {"| a |\n| b |", false},
        {"  | a | b |\ntext\n| c | d |", true},
        {"- one list line\n| one table line |", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_rich(c.text), c.rich);
    }
}

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(IsLong, LengthLinesOrRichness) {
    const std::string three_lines =
        repeat("a", 72) + "\n" + repeat("b", 72) + "\n" + repeat("c", 73);  // 219 characters
    const struct {
        const char* what;
        std::string text;
        bool long_;
    } cases[] = {
        {"219 characters on three lines", three_lines, false},
        {"220 characters", repeat("a", 220), true},
        {"219 two-byte characters", repeat("é", 219), false},
        {"220 two-byte characters", repeat("é", 220), true},
        {"four short lines", "a\nb\nc\nd", true},
        {"three lines and blank ones", "a\n\n \t\nb\n\u00A0\nc\n", false},
        {"a short list", "- a\n- b", true},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_long(c.text), c.long_);
    }
}

TEST(Preview, OneLineWithinTheLimit) {
    const struct {
        const char* text;
        std::size_t limit;
        const char* preview;
    } cases[] = {
        {"hello world", 5, "hello…"},  // a word fits only with one character to spare
        {"hello world", 6, "hello…"},
        {"hello world", 11, "hello world"},
        {"  hello \t  world  ", 11, "hello world"},
        {"Hello, there:\nsecond line", 40, "Hello, there…"},
        {"\n \n  First line  \r\n\n  second", 40, "First line…"},
        {"Note\u00A0:\nmore", 40, "Note…"},
        {"one two three four\nnext", 9, "one two…"},
        {"Well, that is it", 7, "Well…"},
        {"abcdefghij", 4, "abcd…"},
        {"éééé ééé", 5, "éééé…"},
        {"ééééé", 3, "ééé…"},
        {"just one line", 40, "just one line"},
        {"", 10, ""},
        {" \n \n", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(preview(c.text, c.limit), c.preview);
    }
}

// A sentence of exactly `length` characters starting with a capital.
std::string sentence(std::size_t length, char letter = 'b') {
    return "A" + std::string(length - 2, letter) + ".";
}

std::string joined(const std::vector<std::string>& parts, std::string_view with) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += with;
        out += parts[i];
    }
    return out;
}

TEST(Aired, GroupsLongParagraphsIntoThreeSentenceParagraphs) {
    std::vector<std::string> eight;
    for (char c = 'a'; c < 'i'; ++c)
        eight.push_back(sentence(60, c));
    const std::string text = joined(eight, " ");
    EXPECT_EQ(aired(text),
              joined({eight[0] + " " + eight[1] + " " + eight[2],
                      eight[3] + " " + eight[4] + " " + eight[5], eight[6] + " " + eight[7]},
                     "\n\n"));
}

TEST(Aired, MergesAShortClosingSentenceIntoTheParagraphBefore) {
    std::vector<std::string> six;
    for (char c = 'a'; c < 'g'; ++c)
        six.push_back(sentence(60, c));
    const auto first = six[0] + " " + six[1] + " " + six[2];
    const auto second = six[3] + " " + six[4] + " " + six[5];
    const struct {
        std::size_t last;
        std::string expected;
    } cases[] = {
        {49, first + "\n\n" + second + " " + sentence(49, 'z')},
        {50, first + "\n\n" + second + "\n\n" + sentence(50, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(aired(joined(six, " ") + " " + sentence(c.last, 'z')), c.expected);
    }
}

TEST(Aired, AGroupStaysWithin260Characters) {
    const std::string a = sentence(129, 'a'), b = sentence(129, 'b'), c = sentence(129, 'c'),
                      d = sentence(129, 'd');
    // a + b is 259 with the space; adding c would pass 260.
    EXPECT_EQ(aired(joined({a, b, c, d}, " ")), a + " " + b + "\n\n" + c + " " + d);
    const std::string e = sentence(130, 'e'), f = sentence(130, 'f'), g = sentence(130, 'g');
    EXPECT_EQ(aired(joined({e, f, g}, " ")), e + "\n\n" + f + "\n\n" + g);
}

TEST(Aired, LeavesShortTextsAndFewSentencesAlone) {
    const std::string two = "A" + repeat("b", 250) + ". C" + repeat("d", 245) + ".";
    const std::string short_many = "One. Two. Three. Four. Five. Six.";
    for (const auto& text : {two, short_many}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(aired(text), text);
    }
}

TEST(Aired, NeverTouchesCodeListsHeadingsQuotesOrTables) {
    std::vector<std::string> six;
    for (char c = 'a'; c < 'g'; ++c)
        six.push_back(sentence(60, c));
    const std::string prose = joined(six, " ");  // would be cut anywhere else
    const std::string cases[] = {
        "```\n" + prose + "\n```",
        "Before. ``` " + prose,
        "- " + prose,
        "* " + prose,
        "+ " + prose,
        "• " + prose,
        "# " + prose,
        "> " + prose,
        "| " + prose,
        "1. " + prose,
        "12) " + prose,
        "  - " + prose,
        prose.substr(0, 200) + "\n" + prose.substr(200),
    };
    for (const auto& block : cases) {
        SCOPED_TRACE(block.substr(0, 12));
        const std::string text = block + "\n\nShort end.";
        EXPECT_EQ(aired(text), text);
    }
}

TEST(Aired, BlocksInsideAFenceSpanningParagraphsStayAsTheyAre) {
    std::vector<std::string> six;
    for (char c = 'a'; c < 'g'; ++c)
        six.push_back(sentence(60, c));
    const std::string prose = joined(six, " ");
    const std::string cut =
        six[0] + " " + six[1] + " " + six[2] + "\n\n" + six[3] + " " + six[4] + " " + six[5];
    const std::string text = "```python\nx = 1\n\n" + prose + "\n\ny = 2\n```\n\n" + prose;
    // The fence covers the first three blocks; the prose after it is reflowed.
    EXPECT_EQ(aired(text), "```python\nx = 1\n\n" + prose + "\n\ny = 2\n```\n\n" + cut);
}

TEST(Aired, SentenceEnds) {
    // A 250-character sentence, then the tested words, then a long sentence.
    // When the words split after `first` (at most 9 characters), `first` still
    // fits the opening paragraph's 260 characters and the break falls right
    // after it; when they do not split, the whole middle starts the second
    // paragraph.
    const std::string pad1 = sentence(250, 'p'), pad2 = sentence(200, 'q');
    const struct {
        const char* what;
        std::string middle;
        std::size_t first;  // bytes of the first sentence when it splits; 0 when it does not
    } cases[] = {
        {"a plain end splits", "One here. Two there.", 9},
        {"a lowercase word after the stop does not", "One here. two there.", 0},
        {"no space after the stop does not", "One here.Two there.", 0},
        {"an abbreviation does not", "Ask Dr. Martin now.", 0},
        {"a French abbreviation does not", "Voir Mme. Durand ici.", 0},
        {"no. does not", "See no. Five here.", 0},
        {"e.g. does not", "See e.g. Paris now.", 0},
        {"an initial does not", "Ask J. Martin now.", 0},
        {"inside parentheses does not", "Go (a. B) now. Then more.", 0},
        {"inside guillemets does not", "« a. Voilà » ici.", 0},
        {"an accented capital splits", "C'est ça. Écoute bien.", 10},
        {"an accented lowercase letter does not", "C'est ça. écoute bien.", 0},
        {"an opening quote splits", "One here. \"Two\" there.", 9},
        {"an ellipsis splits", "One here… Two there.", 11},
        {"marks after the end stay with it", "Why?!\" Two there.", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = pad1 + " " + c.middle + " " + pad2;
        const std::string expected = c.first == 0
                                         ? pad1 + "\n\n" + c.middle + " " + pad2
                                         : pad1 + " " + c.middle.substr(0, c.first) + "\n\n" +
                                               c.middle.substr(c.first + 1) + " " + pad2;
        EXPECT_EQ(aired(text), expected);
    }
}

TEST(Chars, IllFormedBytesCountAsOneCharacterEachAndAreKept) {
    const struct {
        const char* what;
        std::string text;
        std::size_t count;
    } cases[] = {
        {"empty", "", 0},
        {"ASCII", "abc", 3},
        {"two-byte", "é", 1},
        {"four-byte", "🍜", 1},
        {"a stray byte", "\xff", 1},
        {"a cut two-byte sequence", "\xc3", 1},
        {"a cut three-byte sequence", "\xe2\x82", 2},
        {"an overlong form", "\xc0\xaf", 2},
        {"a surrogate", "\xed\xa0\x80", 3},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"a bad byte before a good one", "\xe2\x82\xc3\xa9", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chars::count(c.text), c.count);
        std::string again;
        for (const auto& one : chars::decode(c.text))
            again += c.text.substr(one.begin, one.end - one.begin);
        EXPECT_EQ(again, c.text);
    }
    EXPECT_EQ(chars::trim("\u00A0\xff x\u2003\n"), "\xff x");
    EXPECT_EQ(chars::first("é\xff"
                           "ab",
                           2),
              "é\xff");
    EXPECT_EQ(chars::tidy("a\xff  \xfe b", 80), "a\uFFFD \uFFFD b");
    EXPECT_EQ(chars::tidy("ab \xff", 4), "ab \uFFFD");
    EXPECT_EQ(chars::tidy("ab  \xff", 3), "ab");
}

// Trimming reads from the end; every text of a few pieces, well-formed or
// not, trims to where its last non-space character ends as read from the
// start.
TEST(Chars, TrimEndAgreesWithTheCharactersReadFromTheStart) {
    const std::string pieces[] = {"a",    " ", "\u2003",   "\xe2\x80", "\x80",
                                  "\xc3", "é", "\xf0\x9f", "\x8d\x9c", "\n"};
    std::vector<std::string> texts = {""};
    for (int round = 0; round < 4; ++round) {
        const std::size_t before = texts.size();
        for (std::size_t i = 0; i < before; ++i) {
            for (const std::string& piece : pieces)
                texts.push_back(texts[i] + piece);
        }
    }
    for (const std::string& text : texts) {
        std::size_t end = 0;
        for (const chars::Char c : chars::decode(text)) {
            if (!chars::is_space(c.cp))
                end = c.end;
        }
        ASSERT_EQ(chars::trim_end(text), text.substr(0, end)) << testing::PrintToString(text);
    }
}

TEST(Chars, RepliesWithIllFormedBytesKeepThem) {
    const std::string bad = "Bad \xff byte here.";
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += bad + " ";
    const std::string out = aired(text);
    std::size_t kept = 0;
    for (char c : out)
        kept += c == '\xff';
    EXPECT_EQ(kept, 20u);
    EXPECT_NE(out.find("\n\n"), std::string::npos);  // still reflowed
    EXPECT_EQ(preview("\xff\xfe abc", 2), "\xff\xfe…");
    EXPECT_TRUE(is_long(text));
}

}  // namespace
}  // namespace quenlo::module::talk
