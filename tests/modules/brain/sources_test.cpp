/*
 * Covers the list of sources kept at the end of an answer's text. join writes it under a
 * "Sources:" line, and split finds that line again and parses the entries back; web_address and
 * add decide which addresses may enter a list. Splitting is cautious: if the lines under the
 * header are not all links, the text keeps them and no sources are returned.
 */
#include "modules/brain/sources.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::brain::sources {
namespace {

using Split = std::pair<std::string, std::vector<Source>>;

// Outer spaces and trailing stops, commas and semicolons are cut off, while the letter case is
// kept. Spaces, controls, quotes, angle brackets or backticks inside the address refuse it whole.
TEST(Sources, WebAddresses) {
    struct Case {
        const char* text;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"  https://example.org/a?b#c.;, ", "https://example.org/a?b#c"},
        {"HTTP://Example.org/Path", "HTTP://Example.org/Path"},
        {"http://", std::nullopt},
        {"https:///path", std::nullopt},
        {"ftp://example.org", std::nullopt},
        {"https://exa mple.org", std::nullopt},
        {"https://example.org/\u00a0x", std::nullopt},
        {"https://example.org/\"x", std::nullopt},
        {"https://example.org/<x>", std::nullopt},
        {"https://example.org/`x`", std::nullopt},
        {"https://example.org/\u0085x", std::nullopt},
        {"https://exa%mple.org", std::nullopt},
        {"https://example.org:http/x", std::nullopt},
        {"https://[::1/x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(web_address(c.text), c.address);
    }
}

TEST(Sources, WrittenAndReadBack) {
    const std::vector<Source> two{{"First [page]\nhere", "https://a.example/1"},
                                  {"", "https://b.example/2"}};
    const std::string text = join("The answer.  \n", two);
    // Square brackets and line breaks in a title become spaces, since they would break the link's
    // form: "[page]\nhere" turns into " page  here". Reading back therefore returns the changed
    // title, not the first one.
    EXPECT_EQ(text,
              "The answer.\n\nSources:\n- [First  page  here](https://a.example/1)\n"
              "- [](https://b.example/2)");
    EXPECT_EQ(split(text),
              (Split{"The answer.",
                     {{"First  page  here", "https://a.example/1"}, {"", "https://b.example/2"}}}));
    // With no sources the text is returned as it was, trailing spaces included.
    EXPECT_EQ(join("Unchanged  ", {}), "Unchanged  ");
}

TEST(Sources, HeadersAndListForms) {
    EXPECT_TRUE(is_header("## **Sources:**"));
    EXPECT_TRUE(is_header("  source\u00a0: "));
    EXPECT_TRUE(is_header("_SOURCES_"));
    EXPECT_FALSE(is_header("Sources tell us that"));
    // Marks around the word are ignored however many there are, and a very long line without the
    // word is simply no header.
    EXPECT_TRUE(is_header(std::string(500, '*') + "Sources" + std::string(500, '_')));
    EXPECT_FALSE(is_header(std::string(100'000, 'W')));
    // The last header counts. Its offset is 13: "a\n" takes 2 characters, "Sources:\n" 9 and "b\n"
    // 2.
    EXPECT_EQ(header_at("a\nSources:\nb\nSources\nc"), 13u);
    EXPECT_EQ(header_at("nothing here"), std::nullopt);

    struct Case {
        const char* text;
        Split split;
    };
    // Numbers, dashes, stars and bullets may start an entry, and blank lines between entries are
    // skipped. Only the list under the last header is taken, so an earlier one stays in the text.
    // Of seven links the first five are returned, and a repeated address keeps its first title.
    const Case cases[] = {
        {"Answer\n\nSources:\n1. https://a.example\n\n* <https://b.example>\n• "
         "[T](https://c.example)",
         {"Answer",
          {{"", "https://a.example"}, {"", "https://b.example"}, {"T", "https://c.example"}}}},
        // A full stop after the link: read as a bare address, which fails.
        {"Answer\nSources:\n2) [T](https://a.example).",
         {"Answer\nSources:\n2) [T](https://a.example).", {}}},
        {"Answer\nSources:\n<https://a.example>,", {"Answer\nSources:\n<https://a.example>,", {}}},
        // A header followed by prose keeps every word.
        {"Answer\nSources:\nI made it up.", {"Answer\nSources:\nI made it up.", {}}},
        {"  Answer\nSources:\n\n  ", {"Answer\nSources:", {}}},
        {"A\nSources:\n- https://a.example\n- https://a.example\nB\nSources:\n- https://z.example",
         {"A\nSources:\n- https://a.example\n- https://a.example\nB", {{"", "https://z.example"}}}},
        {"A\nSources:\n- https://1.example\n- https://2.example\n- https://3.example\n"
         "- https://4.example\n- https://5.example\n- https://6.example\n- https://7.example",
         {"A",
          {{"", "https://1.example"},
           {"", "https://2.example"},
           {"", "https://3.example"},
           {"", "https://4.example"},
           {"", "https://5.example"}}}},
        {"A\nSources:\n- https://a.example\n- [again](https://a.example)",
         {"A", {{"", "https://a.example"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split(c.text), c.split);
    }
}

TEST(Sources, AddKeepsFiveDistinctWebAddresses) {
    std::vector<Source> list;
    add(list, "  Title  ", "https://a.example/page.");
    // The same address as the line before once its final stop is cut off, so the first title
    // stays.
    add(list, "again", "https://a.example/page");
    add(list, "not web", "mailto:someone@example.org");
    // One place is taken, so the numbers 0 to 3 fill the other four and 4 and 5 are dropped. That
    // puts 3 at index 4.
    for (int i = 0; i < 6; ++i)
        add(list, "", "https://" + std::to_string(i) + ".example");
    ASSERT_EQ(list.size(), MOST);
    EXPECT_EQ(list[0], (Source{"Title", "https://a.example/page"}));
    EXPECT_EQ(list[4].url, "https://3.example");
}

}  // namespace
}  // namespace quenlo::modules::brain::sources
