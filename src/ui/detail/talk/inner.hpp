#pragma once
// The conversation page's shared state: its views, the conversation it
// shows and its browsing rules. The page's callbacks hold it weakly.

#include <QPointer>
#include <QRectF>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "module/talk.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/talk/talk_page.hpp"
#include "ui/detail/talk/words.hpp"

namespace quenlo::ui::talk_page {

namespace views = design::views;

// What the transcript holds after its last layout.
struct Shown {
    module::talk::Conversation conversation;
    Words words;
};

// One turn as the transcript drew it.
struct TurnViews {
    QPointer<views::paragraph::Paragraph> label;
    QPointer<views::pebble_view::Pebble> bubble;
    QPointer<views::paragraph::Paragraph> text;
    QPointer<views::paragraph::Paragraph> sources;
    QPointer<views::pebble_view::Pebble> dot;  // a turn telling of a trouble
    bool user_side = false;
    // What the views were made from: a later layout keeps them while these
    // stay the same.
    module::talk::Turn turn;
    double limit = 0;
    std::size_t shape = 0;
};

// One past conversation of the list.
struct PastViews {
    QPointer<views::list_row::ListRow> row;
    QPointer<views::button::PebbleButton> forget;
};

class Inner : public std::enable_shared_from_this<Inner> {
  public:
    // Made by TalkPage, which wires the views' callbacks next.
    Inner(QWidget* parent, TalkHandlers handlers);
    void wire();

    void render(const module::talk::Conversation& conversation, Words words);
    // A render that found the conversation and words it shows: only a row
    // chosen since closes the list.
    void render_unchanged();
    bool start_afresh();
    // Nothing when the frame is the one laid out.
    void set_frame(const QRectF& frame);
    void dress_toolbar();
    void show_browsing();
    void layout_transcript();

    // What the views' callbacks do.
    void send(const std::string& text);
    void flip_browsing();
    void open_past(std::size_t index);
    void forget_past(std::size_t index);

    [[nodiscard]] bool browsing() const { return browsing_; }
    [[nodiscard]] bool leaving_browsing() const { return leave_browsing_; }
    [[nodiscard]] const std::optional<Shown>& shown() const { return shown_; }
    [[nodiscard]] std::optional<double> anchor() const { return anchor_; }
    // Transcript layouts so far (an unchanged render adds none).
    [[nodiscard]] int layouts() const { return layouts_; }
    // The content's height and width at the last layout (points).
    [[nodiscard]] double document_height() const { return document_height_; }
    [[nodiscard]] double document_width() const { return document_width_; }

    [[nodiscard]] design::views::top_down::TopDownView* root() const { return root_; }
    [[nodiscard]] views::page_scroll::PageScroll* transcript() const { return transcript_; }
    [[nodiscard]] views::chat_field::ChatField* field() const { return field_; }
    [[nodiscard]] views::button::PebbleButton* past_button() const { return past_button_; }
    [[nodiscard]] views::button::PebbleButton* new_button() const { return new_button_; }
    [[nodiscard]] const std::vector<TurnViews>& turns() const { return turns_; }
    [[nodiscard]] const std::vector<PastViews>& pasts() const { return pasts_; }
    [[nodiscard]] views::pebble_view::Pebble* thinking() const { return thinking_; }
    [[nodiscard]] views::paragraph::Paragraph* thinking_label() const { return thinking_label_; }
    [[nodiscard]] views::pebble_view::Pebble* confirm() const { return confirm_; }
    [[nodiscard]] views::paragraph::Paragraph* confirm_label() const { return confirm_label_; }
    [[nodiscard]] views::button::PebbleButton* confirm_yes() const { return confirm_yes_; }
    [[nodiscard]] views::button::PebbleButton* confirm_no() const { return confirm_no_; }
    [[nodiscard]] views::empty_state::EmptyState* empty() const { return empty_; }
    // The line under the turns while the conversation is not saved.
    [[nodiscard]] views::paragraph::Paragraph* unsaved() const { return unsaved_; }

  private:
    void lay_out(const QRectF& frame);
    void scroll_to_target();
    // Takes out what the transcript shows; the turns' views too unless kept
    // for reuse.
    void drop_built(bool keep_turns);
    // The transcript's pieces for a content width; gives the content height.
    double build_turns(double content_width, double visible);
    double build_pasts(double content_width, double visible);
    double build_empty(const std::string& text, double content_width, double visible);
    [[nodiscard]] double content_width(bool with_bar) const;

    QPointer<design::views::top_down::TopDownView> root_;
    QPointer<views::page_scroll::PageScroll> transcript_;
    QPointer<views::chat_field::ChatField> field_;
    QPointer<views::button::PebbleButton> past_button_;
    QPointer<views::button::PebbleButton> new_button_;
    TalkHandlers handlers_;

    std::optional<Shown> shown_;
    std::optional<double> anchor_;
    std::size_t laid_out_turns_ = 0;
    bool browsing_ = false;
    bool leave_browsing_ = false;

    QRectF frame_;
    double field_height_ = 0;
    bool laying_out_ = false;
    // The content was taller than the transcript at the last layout: the
    // scroller then takes its width.
    bool needed_bar_ = false;
    int layouts_ = 0;
    double document_height_ = 0;
    double document_width_ = 0;

    std::vector<TurnViews> turns_;
    // The texts and the habitat (its faces and weights) the turns' views were
    // made with.
    std::optional<Words> turns_words_;
    const design::habitat::Habitat* turns_habitat_ = nullptr;
    std::vector<PastViews> pasts_;
    QPointer<views::pebble_view::Pebble> thinking_;
    QPointer<views::paragraph::Paragraph> thinking_label_;
    QPointer<views::pebble_view::Pebble> confirm_;
    QPointer<views::paragraph::Paragraph> confirm_label_;
    QPointer<views::button::PebbleButton> confirm_yes_;
    QPointer<views::button::PebbleButton> confirm_no_;
    QPointer<views::empty_state::EmptyState> empty_;
    QPointer<views::paragraph::Paragraph> unsaved_;
};

}  // namespace quenlo::ui::talk_page
