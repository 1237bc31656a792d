#pragma once
// The conversation page of the detail window: the transcript of the
// conversation with the creature as speech bubbles (the thinking dots while
// an answer is prepared, a question to confirm with its two buttons), a
// toolbar switching to the past conversations and back and starting a new
// conversation, and the chat field. The page only draws what it is given:
// every action leaves through the two handlers.
//
//   ui::talk_page::TalkPage talk(pages_view, {ask, press});
//   talk.set_frame({0, 0, 560, 480});   // on every layout of the window
//   talk.render(conversation, tr);       // on every tick; free when unchanged
//   talk.focus_chat();
//
// Main thread only. The page's callbacks hold it weakly and do nothing once
// it is gone.

#include <QRectF>
#include <functional>
#include <memory>
#include <string>

#include "base/i18n.hpp"
#include "module/input.hpp"
#include "module/talk.hpp"

class QWidget;

namespace quenlo::ui::talk_page {

class Inner;

struct TalkHandlers {
    // A question the user typed, trimmed.
    std::function<void(std::string)> ask;
    // A control of the conversing module the page pressed.
    std::function<void(module::ControlKey)> press;
};

class TalkPage {
  public:
    // The page's root view is made in the parent, filling it until the first
    // set_frame.
    TalkPage(QWidget* parent, TalkHandlers handlers);
    ~TalkPage();
    TalkPage(const TalkPage&) = delete;
    TalkPage& operator=(const TalkPage&) = delete;

    // The root view, for the window to show, hide and place.
    [[nodiscard]] QWidget* root() const;
    // Lays the page out in the frame (the parent's coordinates, points);
    // nothing when the frame is the one it has.
    void set_frame(const QRectF& frame);
    // Shows the conversation with the texts of the lookup; nothing is laid
    // out or painted when it and the texts are those shown.
    void render(const module::talk::Conversation& conversation, const i18n::Tr& tr);
    // Starts a new conversation when there is one to leave (something said,
    // thinking or a question waiting); tells whether it did.
    bool start_afresh();
    // Gives the chat field the keyboard focus.
    void focus_chat();

    // The shared state the callbacks reach (tests read it).
    [[nodiscard]] const std::shared_ptr<Inner>& inner() const { return inner_; }

  private:
    std::shared_ptr<Inner> inner_;
};

}  // namespace quenlo::ui::talk_page
