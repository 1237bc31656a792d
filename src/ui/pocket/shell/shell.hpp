#pragma once
// The pocket window: a floating key panel beside the creature holding the
// modules' cards on the solved grid, with the See all, hide and edit
// buttons under them, or the empty state when no card shows; the key help
// over them on "?"; and, in edit mode, the pocket editor laid over the grid.
// Escape goes to the app core, which asks `escape` and closes the pocket when
// nothing inside was open.
//
// The class is split by job: shell.cpp builds the window, shows, hides and
// lays it out; shell/render.cpp turns each rendering and the translator into
// views and words; shell/keys.cpp holds the keyboard and focus; shell/
// pointer.cpp the click-through; shell/help.cpp the key help; shell/edit.cpp
// the hand-over to the editor; shell/talk.cpp the chat card and the ask bar;
// shell/opening.cpp the pieces growing out of the creature and back.
// shell/room.hpp is the placing arithmetic.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/talk.hpp"
#include "ui/pocket/layout.hpp"
#include "ui/pocket/shell/room.hpp"
#include "ui/pocket/shell/words.hpp"
#include "ui/pocket/window.hpp"
#include "ui/window/x11.hpp"

class QKeyEvent;
class QWidget;
class QPropertyAnimation;
class QSizeF;
class QRectF;

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::key_panel {
class KeyPanel;
}
namespace quenlo::ui::first_frame {
class FirstFrame;
}
namespace quenlo::ui::design::views::key_help {
class HelpView;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::empty_state {
class EmptyState;
}
namespace quenlo::ui::design::views::chat_field {
class ChatField;
}

namespace quenlo::ui::pocket {

namespace card {
class CardView;
using Opener = std::function<void(std::string_view, const module::ControlKey&, bool)>;
}  // namespace card
struct Hosting;
struct Opened;
namespace fade {
class Fades;
}
namespace emerging {
class Emerging;
struct Piece;
}  // namespace emerging
namespace edit {
class EditFrame;
struct EditWords;
}  // namespace edit
namespace chat {
class ChatView;
}

class Shell final : public PocketWindow {
  public:
    Shell(const i18n::Tr& tr, Handlers handlers);
    ~Shell() override;

    // The window (shell.cpp).
    bool visible() const override;
    bool closing() const override { return closing_; }
    bool is_key() const override;
    void show(double x, double y) override;
    void hide() override;
    void layout() override;
    void set_hide(std::function<void()> action) override;
    void set_edit(std::function<void()> action) override;
    void set_look(const Look& look) override;
    Look look() const override { return look_; }
    void set_body(const std::optional<displays::Rect>& body) override { body_ = body; }
    displays::Rect visible_at(double x, double y) const override;
    Room room_in(const Look& look, const displays::Rect& visible, double x, double y) override;
    bool holds_in(const Shown& shown) const override;

    // Rendering and texts (shell/render.cpp).
    void render(const Shown& shown, const InputPoster& poster) override;
    void restring(const i18n::Tr& tr) override;
    void set_conversation(const std::optional<module::talk::Conversation>& talk) override;

    // The keyboard (shell/keys.cpp).
    bool escape() override;
    void focus_card(std::size_t index) override;
    void focus_ask() override;
    void start_afresh() override;

    // The pointer (shell/pointer.cpp).
    void follow_pointer() override;

    // The key help (shell/help.cpp): it fades in over the covered views and
    // the ask bar while they fade out, and they fade back when it goes.
    void show_help(bool show);
    [[nodiscard]] fade::Fades& fades() const { return *fades_; }

    // Editing in place (shell/edit.cpp).
    bool in_edit() const override { return edit_ != nullptr; }
    void begin_edit(edit::EditData data, edit::EditHandlers handlers) override;
    void update_edit(edit::EditData data) override;
    void announce_edit() override;
    double shiver() override;
    // Reminds the user the editor is still open; `lost_keys` when the pocket
    // lost the keyboard (to another window or a click elsewhere).
    void nudge(bool lost_keys) override;
    void end_edit();

    // Hooks for the pieces built beside the shell; each stands in with
    // "nothing open, nothing shown" until its piece replaces it.
    // Card panel hosting (hosting.cpp): a card's panel grows out of the card
    // with a veil over the other cards and shrinks back into it when closed.
    // The open card panel's module.
    std::optional<std::string> open_panel() const override;
    void open_card(std::size_t index) override;
    // Opens the panel of the card (nothing when one is open, the pocket is
    // closing or the module has no panel); `keys` when the keyboard asked.
    void open_panel(std::string_view module, module::ControlKey key, bool keys);
    // Starts closing the open card panel; false when none is open.
    bool close_panel();
    // Gives the keyboard to the open panel; false when none is open.
    bool focus_panel();
    // The focused text box commits as it loses the keyboard.
    void commit_typing() override;
    // Removes the open panel at once.
    void close_now();
    void release_panel_keyboard();
    // What the veil and the key help lie over: the cards (or the empty
    // state), the chat card while it shows, and the small buttons.
    [[nodiscard]] std::vector<QWidget*> covered() const;
    // One step of the open panel's motion at the layer clock's time.
    void step_sheet();
    [[nodiscard]] const Opened* opened() const;
    // The chat (shell/talk.cpp): the ask field that shows (the ask bar's, or
    // the chat card's while the chat card shows), if any.
    [[nodiscard]] QWidget* ask_field() const;
    [[nodiscard]] chat::ChatView& chat() const { return *chat_; }
    [[nodiscard]] design::views::pebble_view::Pebble& ask_bar() const { return *ask_bar_; }

    // The opening and closing (shell/opening.cpp): the pieces that grow out
    // of the creature's point and shrink back into it, in order, and their
    // player. The point is in the card layer's coordinates.
    [[nodiscard]] std::vector<QWidget*> items() const;
    [[nodiscard]] emerging::Emerging& emerging() const { return *emerging_; }
    [[nodiscard]] QPointF origin() const { return origin_; }
    // Ends an opening at once: the live views show where the pieces end.
    void settle_opening();

    // What tests and the gallery look at.
    [[nodiscard]] key_panel::KeyPanel& panel() const { return *panel_; }
    [[nodiscard]] QWidget* card_layer() const { return card_layer_; }
    [[nodiscard]] const std::vector<std::unique_ptr<card::CardView>>& cards() const {
        return cards_;
    }
    [[nodiscard]] design::views::button::PebbleButton& see_all() const { return *see_all_; }
    [[nodiscard]] design::views::empty_state::EmptyState* empty() const {
        return has_empty_ ? empty_state_ : nullptr;
    }
    [[nodiscard]] design::views::key_help::HelpView* help() const { return help_.get(); }
    [[nodiscard]] edit::EditFrame* editor() const { return edit_.get(); }
    // Seconds of the layers' clock when the pocket last nudged, and when its
    // cards last settled after editing (none before).
    [[nodiscard]] double last_nudge() const { return last_nudge_; }
    [[nodiscard]] layout::Size content_size() const { return content_; }
    // Where the content's top left stands in the card layer.
    [[nodiscard]] QPointF content_origin() const { return {around_, around_}; }
    [[nodiscard]] const Words& words() const { return words_; }
    // How many times the content was laid out: equal renderings add none.
    [[nodiscard]] std::size_t layouts() const { return layouts_; }
    // Where the window takes the pointer, in window points: what shows of it
    // (the cards, the buttons, the empty state, the key help); elsewhere the
    // pointer goes through to the desktop.
    [[nodiscard]] const std::vector<x11::Box>& input_region() const { return input_; }

  private:
    // Lays the content out and gives its size: the grid or the empty
    // state, then the key help over it.
    layout::Size lay_out();
    layout::Size lay_grid();
    // While editing, the editor arranges the cards (shell/edit.cpp).
    layout::Size lay_edit();
    void place_over(double x, double y);
    // The window's frame on screen, y up.
    [[nodiscard]] displays::Rect window_frame() const;
    // The pieces with their delays, nearest first when opening, farthest
    // first when closing.
    [[nodiscard]] std::vector<emerging::Piece> pieces(bool closing) const;
    // Fades the window's opacity to `to`; the completion runs when the fade
    // ends and no later show or hide came.
    void fade(double to, std::function<void()> done);

    // Rendering: views made afresh, the empty state, the small buttons.
    void rebuild(const Shown& shown, const std::vector<CardLook>& looks);
    void dress_empty();
    // Whether the chat card shows, and the ask bar: both follow the
    // conversation, the look's ask mode and the grid's chat spot.
    [[nodiscard]] bool chat_shows() const;
    [[nodiscard]] bool asking() const;
    void show_talk();
    // The chat card and the ask bar (shell/talk.cpp): made with the shell,
    // restyled by the density; the bar placed under, over or instead of
    // the grid, giving the content's new size.
    void make_talk();
    void restyle_talk();
    void reword_talk();
    [[nodiscard]] bool bar_shows() const;
    [[nodiscard]] double bar_height() const;
    layout::Size place_bar(layout::Size content, std::optional<double> see_all_top, double total);

    // The keyboard: the panel's key handler, Tab, the arrows.
    bool key(QKeyEvent& event);
    bool tab();
    // While editing, or while a card's panel is open, Tab and Shift+Tab
    // walk the editor's or the panel's own controls only, round and round
    // (the cards' controls under it are out of reach); false otherwise.
    bool tab_kept(bool next);
    void step(std::uint8_t direction);
    [[nodiscard]] QWidget* switch_of(std::size_t card) const;
    [[nodiscard]] std::optional<std::size_t> focused_card() const;

    // Editing: the cards' marks while the editor is over them, and the keys
    // taken back after a short while.
    void mark_editing(bool editing);
    bool focus_edit();
    void take_keys_back();

    // The pointer: the region that takes it, and setting it on the window.
    [[nodiscard]] std::vector<x11::Box> input_boxes() const;
    void apply_input();

    // Card panel hosting (hosting.cpp).
    // Gives whether the open panel's blocks want placing again in the
    // pocket: views made afresh or of another height. A text or value that
    // changed within the same heights is placed by the panel alone.
    bool keep_panels(const Shown& shown, const InputPoster& poster);
    void after_render();
    // Whether the module's cards open into a panel, and what opens them.
    [[nodiscard]] bool opens_here(std::string_view module) const;
    [[nodiscard]] card::Opener opener();
    void apply_panel(double now);
    void refresh_ghost();
    void start_stepping();
    // Makes the card's panel, opening, with its veil; false when none may open.
    bool build_panel(std::string_view module, const module::ControlKey& key, bool keys);
    // The veil's shape: the outlines of the views and of the ask bar when it shows.
    void shape_veil(layer::ShapeLayer& veil, const QSizeF& size, std::vector<QWidget*> views) const;
    void place_panel(const displays::Rect& visible, const displays::Rect& content);
    [[nodiscard]] card::CardView* card_of(std::string_view module,
                                          const module::ControlKey& key) const;
    // The open panel's frame in the window, empty when none is open.
    [[nodiscard]] QRectF panel_frame() const;
    void restring_panel();

    Handlers handlers_;
    std::unique_ptr<key_panel::KeyPanel> panel_;
    QWidget* card_layer_ = nullptr;
    design::views::button::PebbleButton* see_all_ = nullptr;
    design::views::button::PebbleButton* hide_button_ = nullptr;
    design::views::button::PebbleButton* edit_button_ = nullptr;
    design::views::pebble_view::Pebble* empty_ = nullptr;
    design::views::empty_state::EmptyState* empty_state_ = nullptr;
    bool has_empty_ = false;  // the last rebuild found no cards
    std::vector<std::unique_ptr<card::CardView>> cards_;

    // The last rendering's input.
    std::vector<layout::Spot> spots_;  // as many as the cards, or none
    GridShown grid_;
    std::vector<std::vector<module::ui::Block>> mores_;  // one list per card
    std::vector<std::pair<std::string, module::ui::Panel>> panels_;
    InputPoster poster_;
    std::optional<module::talk::Conversation> conversation_;
    std::unique_ptr<chat::ChatView> chat_;
    design::views::pebble_view::Pebble* ask_bar_ = nullptr;
    design::views::chat_field::ChatField* bar_field_ = nullptr;

    Words words_;
    std::unique_ptr<design::views::key_help::HelpView> help_;
    std::shared_ptr<edit::EditFrame> edit_;
    std::unique_ptr<QObject> click_monitor_;  // while editing: clicks in other programs
    // Where the keyboard was when editing began, and whether its ring showed:
    // it goes back there when editing ends.
    QPointer<QWidget> focus_before_edit_;
    bool ring_before_edit_ = false;
    std::shared_ptr<const edit::EditWords> edit_words_;
    double last_nudge_ = -1e300;
    double opened_at_ = -1e300;  // the layers' clock when the pocket last opened

    Look look_;
    std::optional<displays::Rect> body_;
    layout::Heights heights_;
    layout::Size content_;
    // The card layer's room around the content (SPILL_ROOM, or none while
    // the editor lays itself out in the layer): the content's top left
    // stands this far into the layer.
    double around_ = 0;
    Measured room_;
    double x_ = 0;
    double y_ = 0;
    QPointF origin_;  // the creature's point, in the card layer
    bool closing_ = false;
    std::uint64_t generation_ = 0;          // raised by every show and hide
    QPropertyAnimation* fading_ = nullptr;  // owned by the panel
    bool hide_wired_ = false;
    bool edit_wired_ = false;
    std::size_t layouts_ = 0;
    std::vector<x11::Box> input_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for delayed work
    std::unique_ptr<Hosting> hosting_;                            // the open card panel
    std::unique_ptr<fade::Fades> fades_;
    std::unique_ptr<first_frame::FirstFrame> first_frame_;  // logs each opening's first frame
    std::unique_ptr<emerging::Emerging> emerging_;
};

}  // namespace quenlo::ui::pocket
