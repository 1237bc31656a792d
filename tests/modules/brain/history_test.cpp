/*
 * Pins how a Book of talks is archived, reopened, trimmed and titled, and how it goes to disk and
 * back. Most tests build a Book from the small helpers below and then take one of two paths:
 * changes in memory (archive, reopen, forget, prune, keep_last) or text (to_text and from_text,
 * with Shelf adding the folder). Secrets are hidden on the way to the file only, so a book read
 * back may differ from the one in memory. Past talks stand newest first, and the caps on their
 * number and on the file's bytes drop from the old end.
 */
#include "modules/brain/history.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "modules/brain/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::history {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// Both times get the same value, so a test that cares about age sets one number. The id is left
// alone: archive gives it, which is why the tests read ids from book.past afterwards.
Talk talk_of(std::vector<Said> turns, std::uint64_t updated = 100) {
    Talk talk;
    talk.started = updated;
    talk.updated = updated;
    talk.turns = std::move(turns);
    return talk;
}

Said user(std::string text) {
    return Said{Who::User, std::move(text), false};
}

// The trouble flag marks a failure notice: its words are written even where they would look secret
// in a plain answer, and the turn gets a "trouble" key in the file.
Said creature(std::string text, bool trouble = false) {
    return Said{Who::Creature, std::move(text), trouble};
}

TEST(History, ArchivingReopeningAndForgettingByIds) {
    Book book;
    book.current = talk_of({creature("Battery is low")});
    book.archive();
    EXPECT_TRUE(book.past.empty());  // the creature's remark alone is dropped
    EXPECT_TRUE(book.current.turns.empty());

    // Archiving puts the talk at the front, so after two rounds past[0] is "second" and past[1] is
    // "first".
    book.current = talk_of({user("first")});
    book.archive();
    book.current = talk_of({user("second")});
    book.archive();
    ASSERT_EQ(book.past.size(), 2u);
    const std::uint32_t first = book.past[1].id;
    const std::uint32_t second = book.past[0].id;
    EXPECT_NE(first, second);

    // Reopening swaps: "first" leaves the past and becomes current, while "third", which was
    // current, is archived. The past is then third, second, and the ids still point at the same
    // talks although their places moved.
    book.current = talk_of({user("third")});
    EXPECT_TRUE(book.reopen(first));
    EXPECT_EQ(book.current.turns[0].text, "first");
    EXPECT_EQ(book.past[0].turns[0].text, "third");  // the current one went to the front
    EXPECT_EQ(book.past[1].id, second);
    // An id that no talk has changes nothing and gives false; so does forgetting the same talk
    // twice below.
    EXPECT_FALSE(book.reopen(9999));
    EXPECT_TRUE(book.forget(second));
    EXPECT_FALSE(book.forget(second));
    EXPECT_EQ(book.past.size(), 1u);

    // Talks "0" to "59" fill the past to its cap of 60. One more pushes out the oldest, "0", so
    // "1" stands last.
    Book full;
    for (int i = 0; i < 60; ++i) {
        full.current = talk_of({user(std::to_string(i))});
        full.archive();
    }
    full.current = talk_of({user("sixty-one")});
    full.archive();
    EXPECT_EQ(full.past.size(), 60u);
    EXPECT_EQ(full.past.back().turns[0].text, "1");
}

// With now at 1000 and 600 seconds to keep, the limit is 400: a talk updated at 400 stays and one
// at 399 goes. A talk from the future (5000, after a clock was set back, say) stays too, though an
// unsigned 1000 - 5000 would wrap to a huge age. The current talk is spared whatever its age, here
// 1000 seconds.
TEST(History, PruningKeepsTheFutureAndTheCurrent) {
    Book book;
    book.current = talk_of({user("now")}, 0);
    book.past = {talk_of({user("new")}, 1000), talk_of({user("edge")}, 400),
                 talk_of({user("old")}, 399), talk_of({user("future")}, 5000)};
    book.prune(1000, 600);
    ASSERT_EQ(book.past.size(), 3u);
    EXPECT_EQ(book.past[1].turns[0].text, "edge");
    EXPECT_EQ(book.past[2].turns[0].text, "future");
    EXPECT_EQ(book.current.turns.size(), 1u);
}

TEST(History, Titles) {
    struct Case {
        std::string first;
        std::string title;
    };
    const std::string word60(60, 'w');
    // Runs of spaces shrink to one before the length counts. 46 characters fit whole; a longer
    // text is cut to 45 at most, and the ellipsis makes the 46th. In the third case the text has
    // 53 characters and the cut falls just before the last word, so the comma and space left at
    // the end go as well. A single word of 60 has no gap to cut at and is split at 45.
    const Case cases[] = {
        {"  How   are you  ", "How are you"},
        {std::string(46, 'a'), std::string(46, 'a')},
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhhhhhh, iiiiiiii",
         "aaaa bbbb cccc dddd eeee ffff gggg hhhhhhhh…"},
        {word60, std::string(45, 'w') + "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The greeting comes first on purpose: the title is taken from the user's first words, not
        // from the first turn.
        EXPECT_EQ(talk_of({creature("hello"), user(c.first)}).title(), c.title);
    }
    // With no user turn the creature's words serve as the title, and a talk without turns has an
    // empty one.
    EXPECT_EQ(talk_of({creature("only me")}).title(), "only me");
    EXPECT_EQ(Talk{}.title(), "");
}

// keep_last cuts to the newest turns and then drops answers at the front whose question was cut
// away, so fewer than the limit may stay. With q1 a1 q2 a2 and a limit of 3, the cut leaves a1 q2
// a2; a1 has lost q1, so q2 a2 remain. When nothing had to be cut, an answer at the front is a
// greeting and stays. A talk of answers alone, once cut, ends up empty.
TEST(History, KeepingTheLastTurnsDropsWholeExchanges) {
    const auto texts = [](const std::vector<Said>& turns) {
        std::string out;
        for (const Said& said : turns)
            out += (out.empty() ? "" : " ") + said.text;
        return out;
    };
    const struct {
        const char* what;
        std::vector<Said> turns;
        std::size_t most;
        const char* kept;
    } cases[] = {
        {"within the limit, a greeting first stays",
         {creature("hi"), user("q1"), creature("a1")},
         5,
         "hi q1 a1"},
        {"a cut between exchanges",
         {user("q1"), creature("a1"), user("q2"), creature("a2")},
         2,
         "q2 a2"},
        {"a cut inside an exchange takes its answer too",
         {user("q1"), creature("a1"), user("q2"), creature("a2")},
         3,
         "q2 a2"},
        {"two answers to one question go together",
         {user("q1"), creature("a1"), creature("a1b"), user("q2"), creature("a2")},
         3,
         "q2 a2"},
        {"a failure notice is an answer too",
         {user("q1"), creature("failed", true), user("q2"), creature("a2")},
         3,
         "q2 a2"},
        {"a question waiting for its answer stays",
         {user("q1"), creature("a1"), user("q2")},
         2,
         "q2"},
        {"only answers", {creature("a"), creature("b"), creature("c")}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // keep_last trims the vector in place and the cases are const, so each run works on a
        // copy.
        std::vector<Said> turns = c.turns;
        keep_last(turns, c.most);
        EXPECT_EQ(texts(turns), c.kept);
    }
}

// The notice speaks of an API key, words that get a plain answer hidden. The trouble flag makes
// the difference: the second turn is written in full, while the third, without the flag, becomes
// dots.
TEST(History, AFailureNoticeIsWrittenAsItIsAndControlsAreNotReadBack) {
    const std::string notice =
        "The API key was turned down. Paste a fresh one in AI › Brain, and off we go.";
    Book book;
    book.current = talk_of({user("hi"), creature(notice, true), creature("the api key is x")}, 7);
    const std::string text = to_text(book);
    EXPECT_NE(text.find(notice), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"who":"creature","text":"•••"})"), std::string::npos)
        << "an answer that names a key is hidden still";
    // A file of an older version, with a server's escapes in it.
    const auto read = from_text(
        R"({"current": {"turns": [{"who": "creature", "text": "a\u0000b\u001b]0;t\u0007c\nd"}]}})");
    ASSERT_TRUE(read);
    // The NUL goes, and so does the whole terminal sequence from the escape to the bell, its "0;t"
    // included. The line feed is the one control here that text needs, so it stays.
    EXPECT_EQ(read->current.turns[0].text, "abc\nd");
}

TEST(History, TheFileHidesSecretsAndReadsStrictly) {
    TempFolder folder;
    const Shelf shelf(folder.path());
    Book book;
    book.current = talk_of({user("card 4111 1111 1111 1111"), creature("Noted", true)}, 7);
    book.past = {talk_of({user("hi"), creature("hello")}, 5)};
    ASSERT_TRUE(shelf.write(book));
    const fs::path file = folder.path() / "conversations.json";
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The mask strips the file type from st_mode and leaves the permission bits: the owner may
    // read and write, nobody else anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The form is fixed to the byte: no spaces, current before past, and "trouble" only where it
    // is true. Ids are not written, so they cannot be relied on across a read.
    EXPECT_EQ(
        test::read_text(file),
        R"({"current":{"started":7,"updated":7,"turns":[{"who":"user","text":"•••"},)"
        R"({"who":"creature","text":"Noted","trouble":true}]},"past":[{"started":5,)"
        R"("updated":5,"turns":[{"who":"user","text":"hi"},{"who":"creature","text":"hello"}]}]})");
    EXPECT_EQ(book.current.turns[0].text, "card 4111 1111 1111 1111");  // whole in memory
    auto read = shelf.read();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->past, book.past);
    // What was hidden cannot come back from the file: the reader gets the dots as the turn's text,
    // while the past talk, with nothing to hide, reads back equal.
    EXPECT_EQ(read->current.turns[0].text, HIDDEN);

    // A turn may also be an array with its fields in order, and a missing "past" counts as empty.
    // A turn without "who", a "who" of the wrong type and a document that is no book are refused,
    // each with an error that tells what was expected.
    EXPECT_TRUE(from_text(R"({"current": {"turns": [["creature", "x"]]}})"));
    const auto no_past = from_text(R"({"current": {"turns": []}})");
    ASSERT_TRUE(no_past);
    EXPECT_TRUE(no_past->past.empty());
    const auto no_who = from_text(R"({"past": [{"turns": [{"text": "x"}]}]})");
    ASSERT_FALSE(no_who);
    EXPECT_NE(no_who.error().find("who"), std::string::npos);
    const auto bad_who = from_text(R"({"current": {"turns": [{"who": 3, "text": "x"}]}})");
    ASSERT_FALSE(bad_who);
    EXPECT_NE(bad_who.error().find("variant identifier"), std::string::npos);
    const auto not_book = from_text("3");
    ASSERT_FALSE(not_book);
    EXPECT_NE(not_book.error().find("struct Book"), std::string::npos);
    // A repeated key is an error, so neither of the two values silently wins.
    EXPECT_FALSE(from_text(R"({"past": [], "past": []})"));

    // An empty book has no file.
    ASSERT_TRUE(shelf.write(Book{}));
    EXPECT_FALSE(fs::exists(file));
    // Writing the empty book has already taken the file away; removing it again still succeeds. A
    // Shelf built without a folder reads as an empty book.
    EXPECT_TRUE(shelf.remove());
    EXPECT_EQ(Shelf().read(), Book{});
}

// A shelf remembers which texts looked secret between its writes (and what
// it learnt of a book just read): a text that changed is tested again, a
// copy of the shelf shares what it learnt, and a text it knows keeps its
// answer.
TEST(History, WritesAfterTheFirstHideWhatTheFirstWouldHave) {
    struct Case {
        const char* name;
        std::string before;  // the turn's text at the first write (or learnt)
        std::string after;   // at the second
        bool learnt;         // learnt from the book, not written
        bool hidden;         // the second write hides it
    };
    // What the shelf remembers must belong to the text, not to the turn's place. In the first case
    // the turn was found plain as "my name is Ada"; if that answer stuck to the place, the
    // password put there later would reach the file.
    const std::vector<Case> cases = {
        {"a text that became secret", "my name is Ada", "my password is hunter2", false, true},
        {"a secret that became plain", "my password is hunter2", "my name is Ada", false, false},
        {"a secret kept", "my password is hunter2", "my password is hunter2", false, true},
        {"a plain text kept", "my name is Ada", "my name is Ada", false, false},
        {"a secret learnt", "my password is hunter2", "my password is hunter2", true, true},
        {"a text learnt that became secret", "my name is Ada", "my api key is x", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const Shelf shelf(folder.path());
        Book book;
        // The second turn stays "Noted" through both writes and must never be hidden, whatever
        // happens to its neighbour.
        book.current = talk_of({user(c.before), creature("Noted")}, 7);
        if (c.learnt) {
            shelf.learn(book);
        } else {
            ASSERT_TRUE(shelf.write(book));
        }
        // Only the text changes; times, order and the other turn stay as the shelf last saw them,
        // so nothing but the text can tell it to look again.
        book.current.turns[0].text = c.after;
        // As the saver's thread gets it.
        const Shelf copy = shelf;  // NOLINT(performance-unnecessary-copy-initialization)
        ASSERT_TRUE(copy.write(book));
        const auto read = shelf.read();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->current.turns[0].text, c.hidden ? std::string(HIDDEN) : c.after);
        EXPECT_EQ(read->current.turns[1].text, "Noted");
    }
}

// The file's text is the one the JSON library writes for the same book,
// byte for byte, whatever a turn holds: quotes, backslashes, controls,
// characters of every length, and broken UTF-8 replaced as the library does.
TEST(History, TheFileIsWrittenAsTheJsonLibraryWritesIt) {
    // None of these texts may look secret, since to_text would hide it and the library would not.
    // The nul is added as a one-byte std::string because a literal turned into a string ends at
    // its first nul.
    const std::vector<std::string> texts = {
        "plain words",
        "a \"quote\" and a \\ backslash",
        std::string("controls \b\f\n\r\t \x01\x1f\x7f and a nul: ") + std::string(1, '\0'),
        "é, € and 😀",
        "a lone continuation \x80 byte",
        "an overlong \xc0\x80 form",
        "a surrogate \xed\xa0\x80 half",
        "cut short \xe2\x82",
        "beyond Unicode \xf5\x80\x80\x80",
        "at the end \xf0\x9f\x98",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Book book;
        book.current = talk_of({user(text), creature(text, true)}, 9);
        book.past = {talk_of({user("hi"), creature(text)}, 3)};
        using Ordered = nlohmann::ordered_json;
        const auto talk = [](const Talk& t) {
            // The ordered kind of JSON object keeps keys as they were inserted. The plain kind
            // sorts them by name, which would put "turns" before "updated" and break the
            // comparison.
            Ordered out = Ordered::object();
            out["started"] = t.started;
            out["updated"] = t.updated;
            Ordered turns = Ordered::array();
            for (const Said& said : t.turns) {
                Ordered turn = Ordered::object();
                turn["who"] = said.who == Who::User ? "user" : "creature";
                turn["text"] = said.text;
                if (said.trouble)
                    turn["trouble"] = true;
                turns.push_back(std::move(turn));
            }
            out["turns"] = std::move(turns);
            return out;
        };
        Ordered whole = Ordered::object();
        whole["current"] = talk(book.current);
        whole["past"] = Ordered::array({talk(book.past[0])});
        // An indent of -1 gives one line without spaces, and false leaves characters beyond ASCII
        // as UTF-8. With the replace handler, ill-formed bytes become U+FFFD; by default dump
        // throws on them.
        EXPECT_EQ(to_text(book), whole.dump(-1, ' ', false, Ordered::error_handler_t::replace));
    }
}

// Within a number of bytes the current talk is written whole, then the
// past talks from the newest while they fit: what is left is the oldest,
// and the text still reads back.
TEST(History, WithinABoundTheOldestPastTalksAreLeftOut) {
    Book book;
    book.current = talk_of({user("now"), creature("here")}, 40);
    for (int i = 0; i < 3; ++i)
        book.past.push_back(talk_of({user("past " + std::to_string(i)), creature("yes")}, 30 - i));
    // Both bounds are measured, not written as numbers, so the cases stay exact if the format
    // changes. One byte less than the whole drops a full past talk, as a talk is never cut in the
    // middle.
    const std::size_t whole = to_text(book).size();
    Book none = book;
    none.past.clear();
    const std::size_t bare = to_text(none).size();
    const struct {
        const char* what;
        std::size_t most;
        std::size_t past;
    } cases[] = {
        {"room for all", whole, 3},
        {"a byte short", whole - 1, 2},
        {"room for the current talk alone", bare, 0},
        {"less than the current talk", 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Within within = to_text_within(book, c.most, nullptr);
        EXPECT_EQ(within.past, c.past);
        // The current talk is written even when it alone passes the bound, as with 10 bytes, so
        // the size can be checked only from "bare" upwards.
        if (c.most >= bare) {
            EXPECT_LE(within.text.size(), c.most);
        }
        const auto read = from_text(within.text);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->current, book.current);
        ASSERT_EQ(read->past.size(), c.past);
        for (std::size_t i = 0; i < c.past; ++i)
            EXPECT_EQ(read->past[i], book.past[i]);
    }
}

// A book at the caps whose answers are code, full of quotes and line feeds
// (two bytes each in the file): the shelf writes no more than it reads,
// keeps the newest past talks and names the ones it left out, once.
TEST(History, AFileAtTheCapsIsReadBack) {
    TempFolder folder;
    const Shelf shelf(folder.path());
    // The line has 8 bytes, so 8192 of them give exactly 65536. In the file its two quotes and its
    // line feed take two bytes each, 11 for the line, and one answer grows to 90112 bytes.
    std::string code;
    while (code.size() + 8 <= 65536)
        code += "f(\"a\");\n";
    const auto full = [&](std::uint64_t at) {
        Talk talk = talk_of({}, at);
        for (std::size_t i = 0; i < MOST_TURNS / 2; ++i) {
            talk.turns.push_back(user("Show me the code"));
            talk.turns.push_back(creature(code));
        }
        return talk;
    };
    Book book;
    // Exactly MOST_PAST talks are archived, so the cap on their number drops none and only the
    // file's bound can leave talks out. The times rise, which keeps the newest in front.
    for (std::size_t i = 0; i < MOST_PAST; ++i) {
        book.current = full(1000 + i);
        book.archive();
    }
    book.current = full(100'000);
    ASSERT_TRUE(shelf.write(book));
    const fs::path file = folder.path() / FILE_NAME;
    EXPECT_LE(fs::file_size(file), MOST_BYTES);
    const auto read = shelf.read();
    ASSERT_TRUE(read) << read.error();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both huge talks on a failure.
    EXPECT_TRUE(read->current == book.current);
    const std::size_t kept = read->past.size();
    EXPECT_GT(kept, 0u);
    ASSERT_LT(kept, book.past.size()) << "the caps were meant to pass the file's bound";
    for (std::size_t i = 0; i < kept; ++i)
        EXPECT_TRUE(read->past[i] == book.past[i]) << i;
    // The past is newest first, so the talks from index "kept" on are the oldest. Their ids are
    // expected in the book's order, and taking them empties the shelf's list.
    std::vector<std::uint32_t> left;
    for (std::size_t i = kept; i < book.past.size(); ++i)
        left.push_back(book.past[i].id);
    EXPECT_EQ(shelf.take_left_out(), left);
    EXPECT_TRUE(shelf.take_left_out().empty());
}

// The zone is fixed because "today" and "yesterday" turn on local midnight; tzset makes the C
// library take up the changed variable. Today's time stands alone, yesterday's goes into the
// pattern's {time}, an earlier day of this year shows day and month, and one of another year adds
// the year.
TEST(History, TimesInWords) {
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    When words{"today", "yesterday", "Yesterday, {time}", "en_GB"};
    // 2026-03-10 12:00 in Paris.
    const std::uint64_t now = 1'773'140'400;
    EXPECT_EQ(when(now - 3600, now, words), "11:00");
    EXPECT_EQ(day(now - 3600, now, words), "today");
    // 23:59 yesterday.
    EXPECT_EQ(when(now - 12 * 3600 - 60, now, words), "Yesterday, 23:59");
    EXPECT_EQ(day(now - 12 * 3600 - 60, now, words), "yesterday");
    EXPECT_EQ(when(now - 20 * 86400, now, words), "18 Feb");
    EXPECT_EQ(when(now - 400 * 86400, now, words), "3 Feb 2025");
    // A time too large to be a real date gives no words at all.
    EXPECT_EQ(when(UINT64_MAX, now, words), "");
    // The same times where the locale writes them otherwise.
    words.locale = "en_US";
    // On the full hour this locale leaves out the minutes, while 11:59 below keeps them. The space
    // before AM and PM is the narrow no-break one, U+202F, so a plain space would not match.
    EXPECT_EQ(when(now - 3600, now, words), "11\u202fAM");
    EXPECT_EQ(when(now - 12 * 3600 - 60, now, words), "Yesterday, 11:59\u202fPM");
    EXPECT_EQ(when(now - 20 * 86400, now, words), "Feb 18");
    EXPECT_EQ(when(now - 400 * 86400, now, words), "Feb 3, 2025");
    words.locale = "fr_FR";
    EXPECT_EQ(when(now - 20 * 86400, now, words), "18 f\u00e9vr.");
    EXPECT_EQ(when(now - 400 * 86400, now, words), "3 f\u00e9vr. 2025");
    // The zone belongs to the whole process, so tests that run after this one would otherwise get
    // Paris times.
    setenv("TZ", "UTC", 1);
    tzset();
}

}  // namespace
}  // namespace quenlo::modules::brain::history
