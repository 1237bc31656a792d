#pragma once
// A choice sheet over the settings pane: a rounded card with a title and an
// option list beside the row that opened it, on a clear backdrop that covers
// the pane, closes the sheet on a click outside the card and owns the
// keyboard while it is open (Tab and the arrows walk the enabled options,
// Escape closes, Space and Return pick).

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/design/views/option_list.hpp"

namespace quenlo::ui::design::views {
namespace pebble_view {
class Pebble;
}
namespace paragraph {
class Paragraph;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::settings_page::sheet {

namespace options = design::views::option_list;

class Backdrop : public QWidget {
  public:
    explicit Backdrop(QWidget* parent);

    std::vector<options::OptionRow*> rows;
    std::function<void()> on_close;

    // One enabled row forward (+1) or back (-1), wrapping.
    void step(int by);
    void close();
    [[nodiscard]] std::optional<std::size_t> focused_row() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};

// The card: a click inside it never reaches the backdrop.
class Body : public QWidget {
  public:
    explicit Body(QWidget* parent) : QWidget(parent) {}

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class Sheet {
  public:
    Sheet(QWidget* parent, std::string title, std::vector<options::Opt> opts,
          std::optional<std::size_t> chosen, std::function<void(std::size_t)> pick,
          std::function<void()> close);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // The covered rectangle, the card's wanted left edge and width, and the
    // span of the row it opens from, all in the parent's coordinates.
    void place(const QRectF& covered, double left, double width, double row_top, double row_bottom);
    // The chosen row when enabled, else the first enabled one, else the backdrop.
    void focus();
    // The opening: a short fade of the card (the habitat's reduced form).
    void grow();

    [[nodiscard]] Backdrop* backdrop() const { return backdrop_; }
    [[nodiscard]] Body* body() const { return body_; }
    [[nodiscard]] const options::OptionList& list() const { return *list_; }
    [[nodiscard]] const std::string& title() const { return title_text_; }

  private:
    QPointer<Backdrop> backdrop_;
    Body* body_;
    design::views::pebble_view::Pebble* pebble_;
    QWidget* content_;
    design::views::paragraph::Paragraph* title_;
    std::unique_ptr<options::OptionList> list_;
    std::vector<options::Opt> opts_;
    std::optional<std::size_t> chosen_;
    std::string title_text_;
};

}  // namespace quenlo::ui::settings_page::sheet
