#pragma once
// The conversation with the creature as a card of the pocket: a small title,
// the "Big window" button opening the conversation page, the
// new-conversation button, the latest turns as bubbles with the newest at
// the bottom (a pending confirmation below them, the thinking dots while an
// answer is awaited), and the ask field. The card never changes the
// conversation: its field and buttons call the pocket's callbacks.
//
//   chat::ChatView chat(card_layer, ask, talk_press, open_talk_page);
//   chat.set_conversation(talk, words);   // lays out
//   chat.card()->set_frame(rect); chat.layout();

#include <QPointer>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "module/input.hpp"
#include "module/talk.hpp"
#include "ui/pocket/chat/bubble.hpp"
#include "ui/pocket/chat/words.hpp"

class QWidget;

namespace quenlo::ui::design::views {
class View;
namespace pebble_view {
class Pebble;
}
namespace paragraph {
class Paragraph;
}
namespace button {
class PebbleButton;
}
namespace chat_field {
class ChatField;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket::chat {

// The turns area's pieces from the bottom up, as last placed: the view, and
// the holder it shows through when it is cut at the top (null when whole).
struct Placed {
    QWidget* view = nullptr;
    QWidget* holder = nullptr;
};

class ChatView {
  public:
    ChatView(QWidget* parent, std::function<void(std::string)> ask,
             std::function<void(module::ControlKey)> talk_press,
             std::function<void()> open_talk_page);
    ~ChatView();
    ChatView(const ChatView&) = delete;
    ChatView& operator=(const ChatView&) = delete;

    // Shows a new conversation (or none) or new words, then lays out.
    void set_conversation(const std::optional<module::talk::Conversation>& talk,
                          const Words& words);
    // Lays the card out in its pebble's frame; the turns are drawn again
    // only when what they show changed, and only while the card can be seen.
    void layout();
    // Whether the window is out (or about to come out: its opening pictures
    // the card). A hidden card draws no turns; it draws them when it shows.
    void set_window_shown(bool shown);

    // Set while the pocket editor is open: no new-conversation button.
    bool editing = false;
    // The compact density's text styles.
    bool compact = false;

    [[nodiscard]] design::views::pebble_view::Pebble* card() const { return card_; }
    [[nodiscard]] design::views::chat_field::ChatField* field() const { return field_; }
    [[nodiscard]] design::views::paragraph::Paragraph* title() const { return title_; }
    [[nodiscard]] design::views::button::PebbleButton* whole_button() const {
        return whole_button_;
    }
    [[nodiscard]] design::views::button::PebbleButton* new_button() const { return new_button_; }
    [[nodiscard]] QWidget* turns() const { return turns_; }
    [[nodiscard]] const std::vector<Placed>& placed() const { return placed_; }
    [[nodiscard]] design::views::paragraph::Paragraph* empty_text() const { return empty_; }
    // The line under the turns while the conversation is not saved.
    [[nodiscard]] design::views::paragraph::Paragraph* unsaved_text() const { return unsaved_; }
    [[nodiscard]] const std::optional<module::talk::Conversation>& conversation() const {
        return conversation_;
    }
    // How many times the turns area was drawn.
    [[nodiscard]] int draws() const { return draws_; }
    // The new-conversation key, when the button would press one.
    [[nodiscard]] std::optional<module::ControlKey> fresh_key() const;

  private:
    // A view of the turns area's list, from the bottom up.
    struct Item {
        QWidget* view;
        bool right;
        std::optional<Lines> lines;
        bool newest_turn;
    };
    // A turn's bubble as last drawn, kept for the next drawing.
    struct Kept {
        TurnShown shown;
        module::talk::Turn turn;
        Bubble bubble;
    };
    void draw(double m, double u);
    void draw_turns(std::vector<Item>& items, std::vector<Kept>& kept, double widest, double u);
    void place_items(std::vector<Item>& items, double m, double u, bool rose);
    // The bubble for a turn: one kept that shows it, one kept for it whose
    // text alone changed, or a new one.
    Bubble bubble_for(std::vector<Kept>& kept, const TurnShown& shown,
                      const module::talk::Turn& turn, double widest);
    [[nodiscard]] bool showing() const;

    design::views::pebble_view::Pebble* card_;
    design::views::paragraph::Paragraph* title_;
    design::views::button::PebbleButton* whole_button_;
    design::views::button::PebbleButton* new_button_;
    QWidget* turns_;
    design::views::chat_field::ChatField* field_;
    std::function<void(module::ControlKey)> talk_press_;
    std::function<void()> open_talk_page_;
    std::size_t turn_count_ = 0;
    std::optional<module::talk::Conversation> conversation_;
    Words words_;
    std::optional<Drawn> drawn_;
    std::vector<Placed> placed_;
    design::views::paragraph::Paragraph* empty_ = nullptr;
    design::views::paragraph::Paragraph* unsaved_ = nullptr;
    // The turns' bubbles of the last drawing, and what they were made with.
    std::vector<Kept> kept_;
    struct KeptFor {
        Words words;
        double widest = 0;
        bool compact = false;
        const void* habitat = nullptr;
        bool operator==(const KeptFor&) const = default;
    };
    std::optional<KeptFor> kept_for_;
    bool window_shown_ = true;
    int draws_ = 0;
};

}  // namespace quenlo::ui::pocket::chat
