#pragma once
// The detail window's side navigation: a column of entries, one per group
// (the conversation first, then the settings' groups), the selected page's
// group opening into one smaller entry per page. It marks the selected
// entry and the pages with something new, answers clicks and the arrows,
// and tells its pick hook the page picked. It draws only what it is given.
//
//   auto nav = Nav::make(plate, {0, 0, 216, 500});
//   nav->set_pick([weak](Page page) { if (auto s = weak.lock()) s->show_place(...); });
//   nav->set_groups(titled);
//   nav->selected = Page::Looks;
//   nav->show();

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/detail/flow.hpp"

class QWidget;

namespace quenlo::ui::design::views {
namespace page_scroll {
class PageScroll;
}
namespace side_entry {
class SideEntry;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::terrarium::nav {

using detail::flow::Line;
using detail::flow::NavGroup;
using module::ui::Page;

// A group as the detail window hands it over: its pages, number, title and
// a name per page.
struct Titled {
    std::vector<Page> pages;
    std::uint8_t number = 0;
    std::string title;
    std::vector<std::string> names;
    friend bool operator==(const Titled&, const Titled&) = default;
};

[[nodiscard]] std::vector<NavGroup> nav_groups(const std::vector<Titled>& titled);

class Nav : public std::enable_shared_from_this<Nav> {
  public:
    static std::shared_ptr<Nav> make(QWidget* parent, const QRectF& frame);
    ~Nav();
    Nav(const Nav&) = delete;
    Nav& operator=(const Nav&) = delete;

    // An equal list changes nothing; another one is shown at once.
    void set_groups(std::vector<Titled> groups);
    void set_waiting_words(std::string words) { waiting_words_ = std::move(words); }
    void set_pick(std::function<void(Page)> pick);
    // Builds the entries when their lines or the habitat's kind changed, then
    // marks the selected and waiting ones and lays them out.
    void show();
    void layout();
    // The selected entry takes the keyboard.
    void focus();
    [[nodiscard]] bool has_focus() const;
    void pick(Page page);
    void pick_line(Line line);
    // The built entries are remade at the next show (a habitat change).
    void forget_built() { built_.reset(); }

    [[nodiscard]] design::views::page_scroll::PageScroll& scroll() const { return *scroll_; }
    [[nodiscard]] const std::vector<std::pair<Line, design::views::side_entry::SideEntry*>>&
    entries() const {
        return entries_;
    }
    [[nodiscard]] const std::vector<Titled>& groups() const { return groups_; }
    // Times the entries were made afresh.
    [[nodiscard]] std::size_t builds() const { return builds_; }

    std::optional<Page> selected;
    std::set<Page> waiting;

  private:
    Nav() = default;
    void build(const std::vector<Line>& lines);
    [[nodiscard]] double entry_width() const;

    design::views::page_scroll::PageScroll* scroll_ = nullptr;
    std::vector<Titled> groups_;
    std::vector<std::pair<Line, design::views::side_entry::SideEntry*>> entries_;
    std::optional<std::pair<std::vector<Line>, std::string>> built_;
    std::string waiting_words_;
    std::shared_ptr<const std::function<void(Page)>> pick_;
    std::size_t builds_ = 0;
};

}  // namespace quenlo::ui::terrarium::nav
