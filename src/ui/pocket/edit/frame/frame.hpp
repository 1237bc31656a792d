#pragma once
// The in-place pocket editor: laid over the pocket's card grid while the
// pocket is being edited. It arranges the edited profile's cards (or the
// arrangement a gesture previews), puts marks on every card and free cell,
// turns drags, grips and keys into edits, sends each edit through the app
// core's hooks while showing it at once, keeps the undo history, renames
// pockets in place and hosts the bar and the popovers. The pocket window
// owns it for one editing run, calls `lay_out` on every layout and routes
// its keys, Escape and focus into it.
//
// The editor's own coordinates are y up from its bottom left (the bar at the
// top); the views it places are framed top-down in the pocket's card layer.
// Callbacks the editor gives its views hold it weakly and do nothing once it
// is gone; views that a handler of their own rebuilds are retired, never
// deleted inside the handler.

#include <QPointer>
#include <QRectF>
#include <QTimer>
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
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/pocket/edit/arrange.hpp"
#include "ui/pocket/edit/bar/bar_words.hpp"
#include "ui/pocket/edit/cells.hpp"
#include "ui/pocket/edit/gesture.hpp"
#include "ui/pocket/edit/grid/grid_words.hpp"
#include "ui/pocket/edit/hands.hpp"
#include "ui/pocket/edit/look.hpp"
#include "ui/pocket/edit/model.hpp"
#include "ui/pocket/edit/picker/list.hpp"
#include "ui/pocket/edit/popover/wanted.hpp"
#include "ui/pocket/edit/spot/spot_kind.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

class QKeyEvent;
class QWidget;

namespace quenlo::ui::design::views {
class View;
namespace button {
class PebbleButton;
}
namespace paragraph {
class Paragraph;
}
}  // namespace quenlo::ui::design::views
namespace quenlo::ui::pocket::edit::spot {
class EditSpot;
}
namespace quenlo::ui::pocket::edit::bar {
class BarView;
}
namespace quenlo::ui::pocket::edit::bubble {
struct BubbleWords;
}
namespace quenlo::ui::pocket::edit::picker {
struct PickerWords;
}

namespace quenlo::ui::pocket::edit {

class StillPane;

// The editor's texts.
struct EditWords {
    std::string name;     // the creature's
    std::string entered;  // with a "{pocket}" place
    std::string saved;
    std::string still;
    std::string done;
    std::string keys_title;
    std::vector<design::views::key_help::KeyLine> key_lines;
    bar::BarWords bar;
    grid::GridWords grid;
    std::shared_ptr<const bubble::BubbleWords> bubble;
    std::shared_ptr<const picker::PickerWords> picker;
    // What the editing logic speaks and shows (`EditModel` takes them
    // through an aliasing pointer to the shared words).
    EditTexts texts;
};
[[nodiscard]] EditWords edit_words_of(const i18n::Tr& tr);
// What is said on entering: the entered text with the pocket's name.
[[nodiscard]] std::string entered_text(const EditWords& words, const EditData& data);

// Seconds a notice stays in the bar.
inline constexpr double NOTICE_SECONDS = 3.5;

// The marks of one card (or of a placeholder standing for a slot).
struct Marks {
    spot::EditSpot* card = nullptr;
    spot::EditSpot* remove = nullptr;
    spot::EditSpot* resize = nullptr;
    std::size_t index = 0;
    spot::EditSpot* tag = nullptr;
    // The card the marks stand for: they stay with it when slots reorder.
    module::pocket::CardId id;
    [[nodiscard]] std::vector<QWidget*> views() const;
};

class EditFrame : public std::enable_shared_from_this<EditFrame> {
  public:
    struct Hooks {
        std::function<void()> relayout;  // lay the pocket out again
        std::function<void()> ended;     // after `end`
    };
    // One card view the pocket shows, with its grid spot.
    struct CardInput {
        module::pocket::CardId id;
        design::views::View* view = nullptr;
        layout::Spot spot;
        double height = 0;
        std::optional<design::pebble::Radii> radii;
    };
    struct Inputs {
        std::vector<CardInput> cards;
        // The chat card's view as the pocket shows it, with its spot.
        design::views::View* chat = nullptr;
        layout::Spot chat_spot;
        // The ask field's view, and the height it wants.
        QWidget* field = nullptr;
        double field_height = 0;
        arrange::Metrics metrics;
    };
    // Where the pocket frames its views, top-down in the card layer.
    struct Placement {
        std::vector<QRectF> card_rects;
        std::optional<QRectF> chat_rect;
        std::optional<QRectF> field_rect;
        double width = 0;
        double height = 0;
    };

    static std::shared_ptr<EditFrame> make(QWidget* card_layer, EditData data,
                                           EditHandlers handlers,
                                           std::shared_ptr<const EditWords> words, Hooks hooks);
    ~EditFrame();
    EditFrame(const EditFrame&) = delete;
    EditFrame& operator=(const EditFrame&) = delete;

    // Lifecycle (frame/lifecycle.cpp).
    // Data from the app core, taken within the echo window.
    void update(EditData data);
    // Steps back once; true when nothing was left to step back from.
    bool escape();
    // Ends editing once: the one trim a free grid may need, the views taken
    // away, the creature module told.
    void end();
    // Everything back as it was when editing began.
    void reset();
    void undo();

    // Layout (frame/layout.cpp).
    Placement lay_out(const Inputs& in);
    // The lifted look of the card in hand, once the pocket placed the cards.
    void after_layout();
    // The mark views lying on the card at a rectangle (top-down, in the card layer).
    [[nodiscard]] std::vector<QWidget*> marks_over(const QRectF& card) const;
    // What the pocket keeps above its veil: the backdrop, then the bar.
    [[nodiscard]] std::vector<QWidget*> veiled() const;
    // Where the editor takes the pointer (top-down in the card layer).
    [[nodiscard]] const std::vector<QRectF>& occupied() const { return occupied_; }

    // Sending (frame/send.cpp): applied to the local copy at once; false
    // when the edit changed nothing (and nothing was sent).
    bool send_with(const PocketEdit& edit, bool record);
    // The same, the result pinned as the preview until the core's data arrives.
    bool send_held(const PocketEdit& edit, bool record);
    void new_pocket();
    void plus_pressed(cells::Target target);

    // Pointer gestures (frame/hands.cpp); points in the editor's y-up space.
    bool drag_press(std::size_t slot, Press press, Point at, double time);
    bool grip_press(std::size_t slot, Press press, Point at);
    void dwell_due(double now);
    void cancel_gesture();

    // Keys (frame/keys.cpp).
    bool key(QKeyEvent& event);
    bool press_key(gesture::Intent intent, keys::Dir dir);
    void focus_on(const gesture::Focus& focus);
    // Takes a card out, the keyboard left on the cell it emptied.
    void take_out(std::size_t slot);
    // After a restore from `before`, the keyboard on what it put back.
    void follow_restore(const module::pocket::Profile& before);
    // The keyboard on a mark, at once, or once a layout shows the mark.
    void rest_on(const gesture::Focus& focus);
    // After a layout: the mark the keyboard waits for takes it.
    void take_waiting_focus();
    [[nodiscard]] bool has_focus(const gesture::Focus& focus) const;
    void focus_grid();

    // Renaming (frame/rename.cpp).
    void start_rename(std::size_t profile);
    void place_rename();
    void end_rename(std::optional<std::string> text);
    // Ends the rename keeping what the box holds: every way out of the box
    // but Escape keeps the typed name (Done, the pocket closing, a quit).
    void keep_rename();
    // Ends the rename with what the box committed, once back in the event loop.
    void finish_rename_later();
    // Shows or takes back the bar's word that a name met its room.
    void say_name_capped(design::views::text_box::Capped capped);

    // Popovers and the bar (frame/pop.cpp).
    void set_pop(std::optional<popover::Wanted> wanted);
    [[nodiscard]] const std::optional<popover::Wanted>& pop() const { return pop_; }
    void close_open();
    void refresh_bar();
    // Draws the eye to the Done button.
    void pulse_done();
    // When the editor last handed the keyboard to another window, taken once.
    [[nodiscard]] std::optional<double> take_hand_off();

    // What the pocket, the gallery and tests look at.
    [[nodiscard]] const EditData& data() const { return model_.data(); }
    [[nodiscard]] const EditModel& model() const { return model_; }
    [[nodiscard]] const Hands& hands() const { return hands_; }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] int pulses() const { return pulses_; }
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] bar::BarView* bar() const { return bar_.get(); }
    [[nodiscard]] design::views::button::PebbleButton* done_button() const;
    [[nodiscard]] design::views::key_help::HelpView* help() const { return help_.get(); }
    // The open popover's view (the picker, a bubble, the grid popover).
    [[nodiscard]] QWidget* open_view() const;
    [[nodiscard]] spot::EditSpot* over() const { return over_; }
    [[nodiscard]] spot::EditSpot* under() const { return under_; }
    [[nodiscard]] spot::EditSpot* lift_mark() const { return lift_; }
    [[nodiscard]] const std::vector<Marks>& marks() const { return marks_; }
    [[nodiscard]] const std::vector<std::pair<std::size_t, spot::EditSpot*>>& ghosts() const {
        return ghosts_;
    }
    [[nodiscard]] const std::vector<std::pair<cells::Target, spot::EditSpot*>>& plus() const {
        return plus_;
    }
    [[nodiscard]] const std::vector<std::pair<std::size_t, layout::Rect>>& card_frames() const {
        return card_frames_;
    }
    [[nodiscard]] const cells::Cells& cells() const { return cells_; }
    [[nodiscard]] const std::optional<Preview>& preview() const { return preview_; }
    [[nodiscard]] const std::optional<gesture::Focus>& focus() const { return focus_; }
    [[nodiscard]] design::views::text_box::TextBox* rename_box() const { return rename_box_; }
    [[nodiscard]] const std::vector<std::string>& spoken() const { return spoken_; }
    [[nodiscard]] double height() const { return height_; }

    // The clock's seconds of the last nudge, cleared by the pocket after a while.
    std::optional<double> notice_time;
    // Set while a change is under way (the notice then stays).
    bool busy = false;
    std::optional<double> hand_off;

  private:
    EditFrame(QWidget* card_layer, EditData data, EditHandlers handlers,
              std::shared_ptr<const EditWords> words, Hooks hooks);
    void build();
    std::weak_ptr<EditFrame> me() { return weak_from_this(); }
    void relayout();
    void say(const std::string& text);
    [[nodiscard]] double now() const;
    [[nodiscard]] Scene scene() const;
    // Runs what an act of the model hands the app core.
    void hand_over(const Outgoing& out);
    void run(const Outcome& outcome);
    void wait_dwell();
    void wait_echo();
    // While a drag lasts (frame/drag_paint.cpp): the card in hand follows the
    // pointer at most once a display frame, and what it passes over shows
    // from pictures kept of it.
    void follow_soon();
    void follow_now();
    void keep_pictures();
    void let_pictures_go();
    void under_changed();
    void follow_switches();
    [[nodiscard]] QRectF down(const layout::Rect& r) const;
    [[nodiscard]] Point up(QPointF window) const;
    void make_bar();
    // Every mark over the cards: each card's outline, grip, remove button and
    // choice tag, the placeholders, the "+" places and the ask field's marks.
    void lay_marks(const arrange::Arranged& a, const Inputs& in);
    void lay_card_marks(const arrange::Arranged& a, const Inputs& in);
    // Whether a mark was made (the marks are then stacked again).
    bool keep_card_marks(const arrange::Arranged& a);
    bool lay_card_mark(Marks& m, const arrange::Marked& e, const Inputs& in);
    bool lay_choice_tag(Marks& m, const module::pocket::Slot* slot, const arrange::Marked& e);
    void raise_marks();
    void lay_ghosts(const arrange::Arranged& a);
    void lay_plus(const arrange::Arranged& a);
    void lay_field_marks(const arrange::Arranged& a);
    // Whether the bubble of `slot` is open; a press that opens or closes it.
    [[nodiscard]] bool bubble_shows(std::size_t slot) const;
    [[nodiscard]] std::function<void()> bubble_toggle(std::size_t slot);
    // What a drag on a mark of `slot` does: moves the card, or with `grip` resizes it.
    [[nodiscard]] std::function<bool(spot::Press, QPointF, double)> mark_drag(std::size_t slot,
                                                                              bool grip);
    void lay_lift(const arrange::Arranged& a, Placement& out);
    void make_pop(double& width, double& height);
    void picked(std::variant<picker::PickChat, picker::PickChoice, picker::PickCard> pick);
    void lay_start(const arrange::Arranged& a);
    [[nodiscard]] layout::Size start_size(const arrange::Metrics& m);
    void spring_moves(const std::vector<look::Laid>& laid,
                      const std::vector<design::views::View*>& views,
                      const std::vector<std::vector<QWidget*>>& marks);
    [[nodiscard]] std::optional<gesture::Focus> responder_focus() const;
    [[nodiscard]] bool focus_aside() const;
    [[nodiscard]] QWidget* view_of(const gesture::Focus& focus) const;
    spot::EditSpot* make_spot(QWidget* parent, std::uint8_t kind);

    QPointer<QWidget> card_layer_;
    EditModel model_;
    EditHandlers handlers_;
    std::shared_ptr<const EditWords> words_;
    Hooks hooks_;
    Hands hands_;

    spot::EditSpot* under_ = nullptr;
    spot::EditSpot* over_ = nullptr;
    design::views::View* backdrop_ = nullptr;
    spot::EditSpot* lift_ = nullptr;
    std::unique_ptr<bar::BarView> bar_;
    std::vector<std::pair<cells::Target, spot::EditSpot*>> plus_;
    std::vector<Marks> marks_;
    std::vector<spot::EditSpot*> field_;  // the ask field's mark and its remove button
    std::vector<std::pair<std::size_t, spot::EditSpot*>> ghosts_;
    std::vector<module::pocket::CardId> ghost_cards_;  // what each ghost stands for
    struct Start;
    std::unique_ptr<Start> start_;
    std::unique_ptr<design::views::key_help::HelpView> help_;
    struct Open;
    std::unique_ptr<Open> open_;

    // The state.
    std::optional<popover::Wanted> pop_;
    std::uint8_t page_ = 0;
    bool picker_by_keys_ = false;
    std::optional<popover::BuiltFor> built_for_;
    std::optional<Preview> preview_;
    std::optional<module::pocket::CardId> settling_;
    std::optional<gesture::Focus> focus_;
    // Where the keyboard goes once a layout shows its mark (the cell a card
    // left, a card put back: the core's echo brings them).
    std::optional<gesture::Focus> waiting_focus_;

    // What the last layout laid.
    std::vector<std::pair<std::size_t, layout::Rect>> card_frames_;
    std::vector<std::pair<cells::Target, layout::Rect>> spots_;
    std::vector<std::pair<module::pocket::CardId, design::views::View*>> card_views_;
    std::vector<look::Laid> moved_from_;
    cells::Cells cells_;
    std::optional<layout::Rect> field_rect_;
    std::vector<QRectF> occupied_;
    // How far the grid popover's page was scrolled, from the one a rebuild
    // replaced until the new one is laid out.
    std::optional<int> grid_scrolled_;
    double width_ = 0;
    double height_ = 0;  // the y-up space's height, before any popover

    QPointer<QTimer> dwell_timer_;
    QPointer<QTimer> echo_timer_;
    QPointer<QTimer> follow_timer_;
    double followed_at_ = -1;
    // The views shown from kept pictures while the drag lasts.
    std::vector<QPointer<QWidget>> pictured_;
    // The picture of the still scenery under the cards, shown while that
    // keeps still, and whether it changed since the last placing.
    QPointer<StillPane> still_;
    bool under_moved_ = false;
    QPointer<design::views::text_box::TextBox> rename_box_;
    QPointer<design::views::text_box::TextBox> old_box_;
    std::optional<std::string> pending_name_;
    // A name pasted into the rename box was cut to fit, or typing in it
    // stopped at its room: the bar says so until the box is typed in or
    // opens again.
    design::views::text_box::Capped name_capped_ = design::views::text_box::Capped::No;
    std::vector<std::string> spoken_;
    std::vector<std::string> seen_on_;  // modules editing switched on, seen on since
    double created_ = 0;
    bool ended_ = false;
    int pulses_ = 0;
};

}  // namespace quenlo::ui::pocket::edit
