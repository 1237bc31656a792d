/*
 * Owns the page's shared state and passes the window's calls on to it.
 */
#include "ui/detail/talk/talk_page.hpp"

#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/talk/inner.hpp"

namespace quenlo::ui::talk_page {

TalkPage::TalkPage(QWidget* parent, TalkHandlers handlers)
    : inner_(std::make_shared<Inner>(parent, std::move(handlers))) {
    // Needs the shared_ptr made above, from which the callbacks take their weak pointers.
    inner_->wire();
}

// If the parent has already destroyed the root view, the guarded pointer is null and the delete
// does nothing.
TalkPage::~TalkPage() {
    // The views go with the page; their callbacks find it gone.
    delete inner_->root();
}

QWidget* TalkPage::root() const {
    return inner_->root();
}

void TalkPage::set_frame(const QRectF& frame) {
    inner_->set_frame(frame);
}

void TalkPage::render(const module::talk::Conversation& conversation, const i18n::Tr& tr) {
    // Compared against the lookup first, so an unchanged tick does not build a new set of words.
    const auto& shown = inner_->shown();
    if (shown && shown->conversation == conversation && same_words(shown->words, tr)) {
        inner_->render_unchanged();
        return;
    }
    inner_->render(conversation, words_of(tr));
}

bool TalkPage::start_afresh() {
    return inner_->start_afresh();
}

void TalkPage::focus_chat() {
    if (auto* field = inner_->field()) {
        field->focus();
    }
}

}  // namespace quenlo::ui::talk_page
