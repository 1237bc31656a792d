// What one look at the clipboard hands over, and the text functions the
// views use.
#include "modules/clipboard/board.hpp"

#include <gtest/gtest.h>

#include "modules/agenda/clock.hpp"

namespace quenlo::modules::clipboard {
namespace {

using board::Pasteboard;
using board::State;

// A clipboard the test fills: a change count and what the copy offers.
struct Copy {
    std::int64_t count = 0;
    // A list rather than a map, so a test decides the order in which types are offered and can put
    // a secret marker before or after the text.
    std::vector<std::pair<std::string, std::string>> types;  // type and its bytes
    bool watchable = true;

    // The three functions hold a pointer to this Copy and read it when called, so it must outlive
    // the Pasteboard, and a later change to its fields shows at the next call.
    Pasteboard board() {
        return Pasteboard{
            [this]() -> std::optional<std::int64_t> {
                return watchable ? std::optional(count) : std::nullopt;
            },
            [this] {
                std::vector<std::string> out;
                for (const auto& [type, bytes] : types)
                    out.push_back(type);
                return out;
            },
            [this](std::string_view type, std::size_t most) -> std::optional<std::string> {
                // The first entry of the asked type wins. `most` counts bytes, so a cut can fall
                // inside a UTF-8 character.
                for (const auto& [t, bytes] : types) {
                    if (t == type)
                        return bytes.substr(0, most);
                }
                // A type that is not offered gives none, which differs from a type offered with no
                // bytes, such as the empty "TARGETS" below.
                return std::nullopt;
            }};
    }
};

struct Looker {
    Copy copy;
    // Carries what one look must remember for the next, such as the change count and the app in
    // front, so a sequence of looks has to share one Looker.
    State state;
    std::optional<std::string> front;
    std::atomic<std::int64_t> own{-1};

    // A new copy offering these types, then one look.
    std::optional<Seen> copied(std::vector<std::pair<std::string, std::string>> types) {
        copy.types = std::move(types);
        // The raised count is what makes this a new copy; the same types offered under an
        // unchanged count would give none.
        ++copy.count;
        return look();
    }
    std::optional<Seen> look() {
        return board::look(
            state, copy.board(), [this] { return front; }, own);
    }
};

Seen text(std::string t) {
    return Seen{Seen::Kind::Text, std::move(t)};
}
// A new copy that was passed over. It is not the same as none, which a look returns when there is
// nothing to report.
const Seen SKIP{Seen::Kind::Skip, {}};

TEST(ClipboardLook, WhatWasThereBeforeIsNeverTaken) {
    Looker l;
    // Set directly, without raising the count, so the text is already there when watching begins.
    l.copy.types = {{"UTF8_STRING", "before"}};
    EXPECT_EQ(l.look(), std::nullopt);  // the first look takes the count only
    EXPECT_EQ(l.look(), std::nullopt);  // the same count again
    EXPECT_EQ(l.copied({{"UTF8_STRING", " after "}}), text(" after "));
}

TEST(ClipboardLook, SkipsSecretsPrivateTypesAndBlanks) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> types;
        std::optional<Seen> seen;
    };
    const Case cases[] = {
        {"plain text", {{"TARGETS", ""}, {"text/plain", "word"}}, text("word")},
        {"marked secret", {{"UTF8_STRING", "pw"}, {"x-kde-passwordManagerHint", "secret"}}, SKIP},
        {"a hint that is not secret",
         {{"UTF8_STRING", "pw"}, {"x-kde-passwordManagerHint", "public"}},
         text("pw")},
        {"concealed after the text",
         {{"UTF8_STRING", "pw"}, {"org.nspasteboard.ConcealedType", ""}},
         SKIP},
        {"concealed before the text",
         {{"org.nspasteboard.ConcealedType", ""}, {"UTF8_STRING", "pw"}},
         SKIP},
        {"only an image", {{"image/png", "\x89PNG"}}, SKIP},
        {"only Latin-1",
         {{"TARGETS", ""}, {"STRING", "caf\xE9 cr\xE8me \xA0\xFF"}},
         text("café crème \u00a0ÿ")},
        {"UTF-8 before Latin-1", {{"STRING", "caf\xE9"}, {"UTF8_STRING", "café"}}, text("café")},
        {"Latin-1 that is blank", {{"STRING", " \xA0\n"}}, SKIP},
        {"blank", {{"UTF8_STRING", "  \n \t\n"}}, SKIP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own state and spends the first look on the count. Without that look
        // the copy itself would be the first thing seen and would give none.
        Looker l;
        (void)l.look();
        EXPECT_EQ(l.copied(c.types), c.seen);
    }
}

TEST(ClipboardLook, APasswordManagerInFrontNowOrALookAgoSkipsTheCopy) {
    Looker l;
    (void)l.look();
    l.front = "org.keepassxc.KeePassXC";
    EXPECT_EQ(l.copied({{"UTF8_STRING", "pw"}}), SKIP);
    // Copied in the manager, then the user switched away before the look.
    (void)l.look();
    l.front = "org.gnome.TextEditor";
    // The front app is now the editor, but the look before still saw the manager, so the copy is
    // skipped. By the next copy both looks have seen the editor, and "note" is taken.
    EXPECT_EQ(l.copied({{"UTF8_STRING", "pw"}}), SKIP);
    EXPECT_EQ(l.copied({{"UTF8_STRING", "note"}}), text("note"));

    // Capitals do not hide a word inside a longer name, while an app id in other capitals is no
    // match.
    EXPECT_TRUE(board::password_app("com.example.MyPassWords"));
    EXPECT_TRUE(board::password_app("KeePass2"));
    EXPECT_FALSE(board::password_app("COM.BITWARDEN.DESKTOP"));  // neither word, nor exact
    EXPECT_FALSE(board::password_app("org.gnome.Terminal"));
}

TEST(ClipboardLook, TheProgramsOwnCopyIsNotTakenBack) {
    Looker l;
    (void)l.look();
    // The mark's text is compared with this number, not with the clipboard's count, which is just
    // 1 at the next copy. A mark of "12" therefore gives none, and "11" is taken as foreign.
    l.own = 12;
    EXPECT_EQ(l.copied({{"UTF8_STRING", "again"}, {std::string(board::OWN_MARK), "12"}}),
              std::nullopt);
    // Another program's copy that happens to carry an old mark is taken.
    EXPECT_EQ(l.copied({{"UTF8_STRING", "other"}, {std::string(board::OWN_MARK), "11"}}),
              text("other"));
}

TEST(ClipboardLook, AClipboardThatCannotBeWatchedIsToldOnce) {
    Looker l;
    l.copy.watchable = false;
    EXPECT_EQ(l.look(), (Seen{Seen::Kind::Refused, {}}));
    EXPECT_EQ(l.look(), std::nullopt);
    l.copy.watchable = true;
    EXPECT_EQ(l.look(), std::nullopt);  // watched afresh: the count only
    EXPECT_EQ(l.copied({{"UTF8_STRING", "x"}}), text("x"));
}

TEST(ClipboardLook, ALongTextIsCutToAMillionCharacters) {
    Looker l;
    (void)l.look();
    std::string big;
    // `<=` builds one character more than the limit, the smallest text that must be cut.
    for (std::size_t i = 0; i <= MOST_CHARS; ++i)
        big += "é";
    const auto seen = l.copied({{"UTF8_STRING", big}});
    ASSERT_TRUE(seen);
    // Each "é" is two bytes in UTF-8, so this size shows that the limit counts characters, not
    // bytes.
    EXPECT_EQ(seen->text.size(), MOST_CHARS * 2);
    EXPECT_EQ(seen->cut_from, MOST_CHARS + 1);  // said with the text
}

// A line's start, cleaned, shortens as the whole cleaned line does: long
// lines, white space, escapes and a carriage return where the start is cut.
TEST(ClipboardText, ALinesStartShortensAsTheWholeLine) {
    // 15 bytes repeated 20,000 times: one line of 300,000 bytes with no line break.
    const std::string words = [] {
        std::string w;
        for (int i = 0; i < 20000; ++i)
            w += "tide foam reef ";
        return w;
    }();
    const std::string cases[] = {
        words,
        "\n\n  " + words,
        std::string(500, ' ') + words,
        std::string(70, 'x') + "\r" + words,
        std::string(69, 'y') + "\x1b[31m" + words,
        std::string(40, 'z') + "\x1b]0;" + std::string(300, 't') + "\x07" + words,
        "\xe2\x80\xae" + words,
        "short line\nnext",
        std::string(99, 'a'),
        std::string(100, 'a') + "\t\t" + std::string(3, 'b'),
    };
    for (const std::string& text : cases) {
        // The trace shows 80 bytes, as some of these texts are hundreds of thousands of bytes
        // long.
        SCOPED_TRACE(text.substr(0, 80));
        for (const std::size_t n : {12u, 30u, 40u, 60u, 96u}) {
            // The start may differ from the whole line in length; what must agree is the two after
            // shortening to the same n.
            EXPECT_EQ(agenda::kit::shorten(first_line_start(text, n), n),
                      agenda::kit::shorten(first_line_of(text), n));
            // Dots stop at twelve, and 12 is the smallest n tried, so a start has enough
            // characters to give the same dots as the whole line.
            EXPECT_EQ(dots(first_line_start(text, n)), dots(first_line_of(text)));
            const auto join = [](const std::vector<std::string>& lines) {
                std::string joined;
                for (const std::string& line : lines)
                    joined += (joined.empty() ? "" : " ") + line;
                return joined;
            };
            // With a width, first_lines may stop before the second line once the first fills it,
            // so the lists can differ while the joined and shortened texts may not.
            EXPECT_EQ(agenda::kit::shorten(join(first_lines(text, 2, n)), n),
                      agenda::kit::shorten(join(first_lines(text, 2)), n));
        }
    }
    // Only the start is cleaned where it reaches past the shortening.
    EXPECT_LE(first_line_start(words, 40).size(), 2 * 40 + 32u);
    // The first line alone is wider than 40, so "next" is left out although two lines were
    // allowed.
    EXPECT_EQ(first_lines(words + "\nnext", 2, 40).size(), 1u);
}

TEST(ClipboardText, LinesLinksAndDots) {
    // Blank lines are passed over, but the indent of the found line stays; first_lines below trims
    // its lines at both ends.
    EXPECT_EQ(first_line_of("\n   \n  word\nnext"), "  word");
    EXPECT_EQ(first_line_of(" \n "), "");
    EXPECT_EQ(first_lines("one\r\n\n  two  \nthree", 2), (std::vector<std::string>{"one", "two"}));
    struct Link {
        const char* text;
        bool link;
    };
    const Link links[] = {{"  https://example.org/a/b  ", true},
                          {"https://exa mple.org", false},
                          {"HTTPS://example.org", false},
                          {"www.", true},
                          {"www", false},
                          {"ftp://x", false}};
    for (const Link& l : links)
        EXPECT_EQ(is_link(l.text), l.link) << l.text;
    // The number of dots stays between three and twelve, so two characters give three dots and
    // twenty give twelve, which hides the length of very short and long texts.
    EXPECT_EQ(dots("ab"), "•••");
    EXPECT_EQ(dots("12345678901234567890"), "••••••••••••");
    EXPECT_EQ(copy_key("same"), copy_key("same"));
    EXPECT_NE(copy_key("same").item, copy_key("other").item);
    // Each text is cut to 4000 for saving, far below what the history in memory may hold.
    EXPECT_EQ(for_disk({std::string(5000, 'x')}).at(0).size(), 4000u);
}

}  // namespace
}  // namespace quenlo::modules::clipboard
