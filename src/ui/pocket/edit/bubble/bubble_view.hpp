#pragma once
// A card's settings bubble: the popover the editor opens over one card (or
// the ask field). Its rows page shows the card's settings as rows and
// buttons; a choice page lists one row's choices with a back button. Every
// change is sent at once as one pocket edit through `send`; the bubble never
// changes itself: the editor's next layout builds a new one from the new
// data (or on the page asked for through `page`).
//
//   auto bubble = std::make_unique<BubbleView>(over, data, words, slot, page, calls);
//   const QSizeF size = bubble->fit(limit.width(), limit.height());
//   bubble->root()->move(x, y);

#include <QPointer>
#include <QSizeF>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/pocket/edit/bubble/contents.hpp"
#include "ui/pocket/edit/bubble/words.hpp"
#include "ui/pocket_editing.hpp"

class QWidget;

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace paragraph {
class Paragraph;
}
namespace settings_row {
class SettingsRow;
}
namespace page_scroll {
class PageScroll;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket::edit::popover {
class PopShell;
}

namespace quenlo::ui::pocket::edit::bubble {

// What the bubble asks of the editor; each call should hold the editor only
// weakly. The bubble may be replaced from inside any of them.
struct BubbleCalls {
    std::function<void(PocketEdit)> send;
    // Show this page: the editor keeps it and lays out again.
    std::function<void(Page)> page;
    // Open a module's settings (the editor's `open_module` hook).
    std::function<void(std::string_view module)> settings;
    std::function<void()> close;
};

class BubbleView {
  public:
    // `index`: a slot of the shown profile, or `ASK_FIELD`.
    BubbleView(QWidget* parent, const EditData& data, std::shared_ptr<const BubbleWords> words,
               std::size_t index, Page page, BubbleCalls calls);
    // Its views go with its shell: hidden now, deleted once control returns
    // to the event loop, so the bubble may be dropped from inside an action.
    ~BubbleView();
    BubbleView(const BubbleView&) = delete;
    BubbleView& operator=(const BubbleView&) = delete;

    // Lays the bubble out for the width within the height it may take and
    // gives its size. The first call scrolls the chosen option into view.
    QSizeF fit(double width, double available_height);

    // The backdrop: the owner places it (its size is set by `fit`).
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] std::size_t index() const { return index_; }
    [[nodiscard]] Page page() const { return page_; }

    // What the bubble shows, for its owner's focus and for tests.
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }
    [[nodiscard]] const std::vector<design::views::settings_row::SettingsRow*>& rows() const {
        return rows_;
    }
    [[nodiscard]] design::views::option_list::OptionList* list() const { return list_.get(); }
    [[nodiscard]] design::views::paragraph::Paragraph* note() const { return note_; }
    [[nodiscard]] const popover::PopShell& shell() const { return *shell_; }
    [[nodiscard]] design::views::page_scroll::PageScroll* scroll() const { return scroll_; }
    [[nodiscard]] bool scrolled() const { return scrolled_; }

  private:
    struct Shared;
    void build_choices(const std::shared_ptr<Shared>& shared);
    void build_rows(const std::shared_ptr<Shared>& shared);

    std::vector<design::views::button::PebbleButton*> buttons_;
    std::vector<design::views::settings_row::SettingsRow*> rows_;
    std::unique_ptr<design::views::option_list::OptionList> list_;
    std::unique_ptr<popover::PopShell> shell_;
    design::views::page_scroll::PageScroll* scroll_ = nullptr;
    std::size_t index_;
    design::views::paragraph::Paragraph* note_ = nullptr;
    Page page_;
    bool scrolled_ = false;
};

}  // namespace quenlo::ui::pocket::edit::bubble
