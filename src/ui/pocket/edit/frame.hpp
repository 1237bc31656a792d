#pragma once
// What the pocket lays over its grid while it is being edited: a bar under
// the cards saying so, with the Done button that ends editing, and the
// editor's key help on "?". The pocket keeps laying its cards out; the frame
// tells the pocket when to lay out again and when editing ends. Every change
// the user makes travels through the edit hooks to the creature module.

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket/editing.hpp"
#include "ui/pocket/key_help/help_view.hpp"

class QKeyEvent;
class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::edit {

// The editor's texts.
struct EditWords {
    std::string name;     // the creature's
    std::string entered;  // with a "{pocket}" place
    std::string saved;
    std::string still;
    std::string done;
    std::string keys_title;
    std::vector<help::KeyLine> key_lines;
    // What the editing logic speaks and shows (`EditModel` takes them
    // through an aliasing pointer to the shared words).
    EditTexts texts;
};
[[nodiscard]] EditWords edit_words_of(const i18n::Tr& tr);
// What is said on entering: the entered text with the pocket's name.
[[nodiscard]] std::string entered_text(const EditWords& words, const EditData& data);

// The popover that shows the editor's keys.
inline constexpr std::uint8_t KEY_HELP = 3;
// Seconds a notice stays in the bar.
inline constexpr double NOTICE_SECONDS = 3.5;
inline constexpr double BAR_HEIGHT = 44;

class EditFrame : public std::enable_shared_from_this<EditFrame> {
  public:
    struct Hooks {
        std::function<void()> relayout;
        std::function<void()> ended;  // after `end`
    };
    EditFrame(QWidget* card_layer, EditData data, EditHandlers handlers,
              std::shared_ptr<const EditWords> words, Hooks hooks);
    ~EditFrame();
    EditFrame(const EditFrame&) = delete;
    EditFrame& operator=(const EditFrame&) = delete;

    void update(EditData data);
    // Places the bar across the given rectangle of the card layer.
    void place_bar(const QRectF& at);
    // Keys while editing: none is taken yet beyond "?" and Escape.
    bool key(QKeyEvent& event);
    // Steps back once: an open popover closes. True when nothing was open.
    bool escape();
    // Ends editing once: tells the creature module, takes the views away and
    // runs the end hook.
    void end();
    void focus_grid();
    void set_pop(std::optional<std::uint8_t> pop);
    [[nodiscard]] std::optional<std::uint8_t> pop() const { return pop_; }
    // Shows the notice while one is set, else what is being edited.
    void refresh_bar();
    // Draws the eye to the Done button.
    void pulse_done();
    // When the editor last handed the keyboard to another window, taken once.
    [[nodiscard]] std::optional<double> take_hand_off();

    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] design::views::button::PebbleButton* done_button() const { return done_; }
    [[nodiscard]] design::views::paragraph::Paragraph* bar_text() const { return text_; }
    [[nodiscard]] help::HelpView* help() const { return help_.get(); }
    [[nodiscard]] const EditData& data() const { return data_; }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] int pulses() const { return pulses_; }

    // The clock's seconds of the last notice, cleared by the pocket after a while.
    std::optional<double> notice_time;
    // Set while a change is under way (the notice then stays).
    bool busy = false;
    std::optional<double> hand_off;

  private:
    QWidget* card_layer_;
    EditData data_;
    EditHandlers handlers_;
    std::shared_ptr<const EditWords> words_;
    Hooks hooks_;
    design::views::pebble_view::Pebble* bar_;
    design::views::paragraph::Paragraph* text_;
    design::views::button::PebbleButton* done_;
    std::unique_ptr<help::HelpView> help_;
    std::optional<std::uint8_t> pop_;
    bool ended_ = false;
    int pulses_ = 0;
};

}  // namespace quenlo::ui::pocket::edit
