// The sources line under an answer: its text, which addresses become links
// (the addresses come from an AI's answer: web pages only), the ranges its
// links take in the text the view holds (UTF-16 in Qt, so hosts outside
// ASCII must land on their own characters), and the address a link shows.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/sources_line.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/talk/bubbles.hpp"

namespace quenlo::ui::design::views::sources_line {
namespace {

namespace views = design::views;
using module::talk::Source;
using views::paragraph::Paragraph;

QString qt(const std::string& s) {
    return QString::fromStdString(s);
}

// The address each character of the view's text links to ("" for none).
std::vector<QString> anchors_of(const Paragraph& p) {
    QTextDocument* doc = p.selectable_text()->document();
    std::vector<QString> out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString href = f.charFormat().isAnchor() ? f.charFormat().anchorHref() : "";
            for (int i = 0; i < f.length(); ++i) {
                out.push_back(href);
            }
        }
    }
    return out;
}

class TalkSources : public test_support::ControlsTest {
  protected:
    Paragraph* shown(const LinkedLine& line) {
        auto* p = Paragraph::selectable(window(), line.text, views::styles::caption(),
                                        design::palette::Token::InkSoft, std::nullopt);
        p->set_links(line.links);
        p->fit(400);
        return p;
    }
};

TEST_F(TalkSources, HostsJoinedAfterTheLabel) {
    EXPECT_EQ(sources_line("Sources:", {}), "Sources:");
    const LinkedLine line = linked_sources_line(
        "Sources:", {{"A", "https://www.example.org/a?b#c"}, {"B", "http://user@news.example/x"}});
    EXPECT_EQ(line.text, "Sources: example.org · news.example");
    ASSERT_EQ(line.links.size(), 2u);
    EXPECT_EQ(line.text.substr(line.links[0].start, line.links[0].end - line.links[0].start),
              "example.org");
    EXPECT_EQ(line.links[1].address, "http://user@news.example/x");
}

TEST_F(TalkSources, OnlyWebAddressesBecomeLinks) {
    struct Case {
        const char* address;
        bool linked;
    };
    const Case cases[] = {
        {"https://example.org/page", true},
        {"http://example.org/page", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://пример.рф/путь", true},
        {"javascript:alert(document.cookie)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.org", false},
        {"ftp://files.example.org/x", false},
        {" https://example.org/ with a space before", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const LinkedLine line = linked_sources_line("Sources:", {{"T", c.address}});
        ASSERT_EQ(line.links.size(), c.linked ? 1u : 0u);
        // What the view holds agrees: an anchor on the host, or none at all.
        Paragraph* p = shown(line);
        const std::vector<QString> anchors = anchors_of(*p);
        const bool any = std::any_of(anchors.begin(), anchors.end(),
                                     [](const QString& a) { return !a.isEmpty(); });
        EXPECT_EQ(any, c.linked);
        delete p;
    }
}

TEST_F(TalkSources, RangesFallOnTheHostsInTheViewsText) {
    const std::vector<Source> sources = {{"Пример", "https://пример.рф/путь"},
                                         {"Japanese", "https://例え.jp/ページ"},
                                         {"Plain", "https://example.org/"}};
    // A label outside ASCII and beyond the first plane: bytes, UTF-16 units
    // and characters all count differently before the first host.
    const LinkedLine line = linked_sources_line("📚 Источники :", sources);
    const QString text = qt(line.text);
    const std::vector<QString> hosts = {"пример.рф", "例え.jp", "example.org"};
    ASSERT_EQ(line.links.size(), hosts.size());
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        SCOPED_TRACE(hosts[i].toStdString());
        const auto range = views::links::utf16_range(line.text, line.links[i]);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(
            text.mid(static_cast<qsizetype>(range->first), static_cast<qsizetype>(range->second)),
            hosts[i]);
    }
    // The view links exactly those characters, each to its own address.
    Paragraph* p = shown(line);
    const std::vector<QString> anchors = anchors_of(*p);
    ASSERT_EQ(anchors.size(), static_cast<std::size_t>(text.size()));
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        SCOPED_TRACE(hosts[i].toStdString());
        const qsizetype at = text.indexOf(hosts[i]);
        const QUrl address(qt(sources[i].url));
        for (qsizetype k = 0; k < hosts[i].size(); ++k) {
            EXPECT_EQ(QUrl(anchors[static_cast<std::size_t>(at + k)]), address);
        }
        EXPECT_EQ(anchors[static_cast<std::size_t>(at - 1)], "");
        if (at + hosts[i].size() < text.size()) {
            EXPECT_EQ(anchors[static_cast<std::size_t>(at + hosts[i].size())], "");
        }
    }
    delete p;
}

TEST_F(TalkSources, ALinkShowsItsAddressWhileThePointerRestsOnIt) {
    Paragraph* p = shown(linked_sources_line("Sources:", {{"A", "https://example.org/deep/page"}}));
    talk_page::show_addresses(*p);
    auto* view = p->selectable_text();
    emit view->highlighted(QUrl("https://example.org/deep/page"));
    EXPECT_EQ(view->toolTip(), "https://example.org/deep/page");
    emit view->highlighted(QUrl());
    EXPECT_EQ(view->toolTip(), "");
    delete p;
}

}  // namespace
}  // namespace quenlo::ui::design::views::sources_line
