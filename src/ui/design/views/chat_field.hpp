#pragma once
// Where the user types to the creature: the conversation's input, the chat
// card's ask field and the pocket's ask bar. A pebble-shaped well one line
// (36 points) high that grows by a line per line of text up to four, then
// scrolls; a placeholder that takes a shorter wording when the full one does
// not fit; Return sends (Shift-Return or Alt-Return breaks the line), Tab
// moves on, Escape gives the focus up (and, in an empty field, goes on to the
// window); a small send button at the right end sends too, dimmed while there
// is nothing to send. Sending clears the field and hands the trimmed text on;
// a question longer than the creature takes stays in the field instead, a
// short line at the foot of the well saying so until the text changes; a
// paste cut to the field's room is said on the same line.
//
//   auto* ask = ChatField::make(card, "", "", 280);
//   ask->set_placeholder(texts.ask);
//   ask->set_send_words(texts.send);
//   ask->set_submit([sender](const std::string& text) { sender.send(...); });
//   ask->set_grown([weak = QPointer(card)](double h) { if (weak) weak->relayout(h); });

#include <QPointer>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/talk.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/field_text.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::chat_field {

// Points.
inline constexpr double HEIGHT = 36;
inline constexpr std::size_t MOST_LINES = 4;
// The field holds at most this many UTF-16 units; a paste is cut there,
// between whole characters, and typing stops. More would hold the program
// up while Qt lays it out on every change, and a turn shows no more.
inline constexpr auto MOST_TYPED = static_cast<qsizetype>(module::talk::FIELD_ROOM);

// The first candidate whose measured width is at most the width; when none
// fits, the narrowest (the earliest of equally narrow ones). Empty without
// candidates.
[[nodiscard]] std::string first_fitting(const std::vector<std::string>& candidates, double width,
                                        const std::function<double(const std::string&)>& measure);
// The field's height for a number of lines: 36, 57, 78, then 99 at most.
[[nodiscard]] double height_for(std::size_t lines, double line_height);

// The field's text view; the field installs its hooks.
class ChatText : public field_text::FieldText {
  public:
    explicit ChatText(QWidget* parent);
    std::function<void()> on_send;
    // After a paste that was cut to the room.
    std::function<void()> on_cut;

    // Units that can still be typed (a selection typed over gives its own).
    [[nodiscard]] qsizetype room() const;
    // Lines break anywhere (for a text with a long run) or between words.
    void break_anywhere(bool anywhere);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The start of a text that fits in `room` units, cut between whole
// characters.
[[nodiscard]] QString cut_to_room(const QString& text, qsizetype room);

class ChatField : public View {
  public:
    static ChatField* make(QWidget* parent, std::string placeholder, std::string send_words,
                           double width);

    void set_placeholder(std::string text);
    // Shorter wordings of the same invitation, in the order to try them.
    void set_placeholder_shorter(std::vector<std::string> texts);
    void set_send_words(std::string text);
    void set_style(typography::TextStyle style);
    void set_submit(std::function<void(const std::string&)> submit);
    // Told the new height when the field grows or shrinks; without it the
    // field resizes itself.
    void set_grown(std::function<void(double)> grown);
    // The line a question too long to send shows (module::talk's limit);
    // without one, such a question is sent as any other.
    void set_too_long_line(std::string line);
    // The line a paste cut to MOST_TYPED shows, until the text changes.
    void set_cut_line(std::string line);
    // Sends the trimmed text; nothing when only white space is typed, and
    // nothing but the line when it is too long.
    void send();
    // Whether the text was turned down as too long and is unchanged since.
    [[nodiscard]] bool refused() const { return foot_ == Foot::TooLong; }
    // Whether a paste was cut to the room and the text is unchanged since.
    [[nodiscard]] bool cut() const { return foot_ == Foot::Cut; }
    [[nodiscard]] const skin::Line& refusal_line() const { return *refusal_line_; }
    [[nodiscard]] std::string text() const;
    void focus();

    void layout_parts();
    void paint();
    void restyle();
    [[nodiscard]] std::string placeholder_for(double width) const;

    [[nodiscard]] std::size_t lines() const { return lines_; }
    [[nodiscard]] const typography::TextStyle& style() const { return style_; }
    [[nodiscard]] ChatText* text_view() const { return text_; }
    [[nodiscard]] button::PebbleButton* send_button() const { return send_button_; }
    [[nodiscard]] const skin::Line& placeholder_line() const { return *placeholder_line_; }
    [[nodiscard]] const layer::ShapeLayer& body() const { return *body_; }
    [[nodiscard]] const layer::ShapeLayer& rim() const { return *rim_; }
    [[nodiscard]] bool hovered() const { return hovered_; }

    // Set, then paint: the field stands on a Surface ground (its well is
    // then Paper); the faint rim shows at rest too.
    bool on_surface = false;
    bool rim_at_rest = true;

  protected:
    explicit ChatField(QWidget* parent);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void frame_changed() override { layout_parts(); }

  private:
    // What the line at the well's foot says, if anything.
    enum class Foot : std::uint8_t { None, TooLong, Cut };

    void text_changed();
    void show_foot(Foot foot);
    [[nodiscard]] const std::string& foot_words() const;
    void set_hovered(bool hovered);

    std::shared_ptr<layer::ShapeLayer> body_;
    std::shared_ptr<layer::ShapeLayer> rim_;
    typography::TextStyle style_;
    std::size_t lines_ = 1;
    std::string placeholder_;
    std::vector<std::string> shorter_;
    std::string shown_;
    std::unique_ptr<skin::Line> placeholder_line_;
    std::string too_long_line_;
    std::string cut_line_;
    std::unique_ptr<skin::Line> refusal_line_;
    Foot foot_ = Foot::None;
    ChatText* text_ = nullptr;
    button::PebbleButton* send_button_ = nullptr;
    std::shared_ptr<const std::function<void(const std::string&)>> submit_;
    std::shared_ptr<const std::function<void(double)>> grown_;
    bool focused_ = false;
    bool hovered_ = false;
};

}  // namespace quenlo::ui::design::views::chat_field
