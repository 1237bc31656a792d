#pragma once
// A conversation page in the controls' window, its handlers recorded, and
// small builders of conversations.

#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "module/talk.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/detail/talk/inner.hpp"
#include "ui/detail/talk/talk_page.hpp"

namespace quenlo::test_support {

[[nodiscard]] ui::talk_page::Words talk_words();
[[nodiscard]] module::talk::Turn said(std::uint8_t who, std::string text);
// A conversation with a new-conversation key and no turn.
[[nodiscard]] module::talk::Conversation conversation(std::vector<module::talk::Turn> turns = {});
// Past conversations whose ids are not their places in the list.
[[nodiscard]] module::talk::History history(std::size_t count);
// A reply of many sentences, longer than a bubble's line.
[[nodiscard]] std::string long_reply(int sentences);

class TalkPageTest : public ControlsTest {
  public:
    void show(const module::talk::Conversation& c) { inner().render(c, talk_words()); }
    [[nodiscard]] ui::talk_page::Inner& inner() const { return *page_->inner(); }
    [[nodiscard]] double scrolled() const {
        return inner().transcript()->scroller()->verticalScrollBar()->value();
    }
    // The transcript's content width as the page laid it out.
    [[nodiscard]] double content_width() const;

  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ui::talk_page::TalkPage> page_;
    std::vector<std::string> asked_;
    std::vector<module::ControlKey> pressed_;
    // Whether the page was browsing when each question went out.
    std::vector<bool> browsing_when_asked_;
};

}  // namespace quenlo::test_support
