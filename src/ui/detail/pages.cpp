// The bare pages: what the window shows at a place whose page is not built.

#include "ui/detail/pages.hpp"

#include <QWidget>

#include "ui/detail/talk/talk_page.hpp"

namespace quenlo::ui::detail::pages {

namespace {

// The conversation page itself.
class Conversation final : public Talk {
  public:
    Conversation(QWidget* parent, TalkHooks hooks)
        : page_(parent, {std::move(hooks.ask), std::move(hooks.press)}) {}
    QWidget* root() const override { return page_.root(); }
    void set_frame(const QRectF& frame) override { page_.set_frame(frame); }
    void render(const module::talk::Conversation& talk, const i18n::Tr& tr) override {
        page_.render(talk, tr);
    }
    void start_afresh() override { (void)page_.start_afresh(); }
    void focus() override { page_.focus_chat(); }

  private:
    ui::talk_page::TalkPage page_;
};

}  // namespace

std::unique_ptr<Talk> talk_page(QWidget* parent, TalkHooks hooks) {
    return std::make_unique<Conversation>(parent, std::move(hooks));
}

}  // namespace quenlo::ui::detail::pages
