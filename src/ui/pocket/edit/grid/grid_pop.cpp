/*
 * Builds the popover for the grid's mode, template and size, and lays it out. The constructor
 * fills the lists and steppers from one snapshot of the editor's data, and a press turns that
 * snapshot into an edit for `send`, without altering the popover itself. fit() then measures the
 * parts for a width, stacks them in the scrolled document, and sizes the scroller and the shell to
 * suit.
 */
#include "ui/pocket/edit/grid/grid_pop.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "ui/design/habitat.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/grid/offers.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"
#include "ui/pocket/edit/stepper/stepper.hpp"

namespace quenlo::ui::pocket::edit::grid {

namespace {

namespace mp = module::pocket;
namespace views = design::views;
using design::palette::Token;
using design::views::option_list::Opt;
using design::views::option_list::OptionList;
using views::paragraph::Paragraph;

// The margin left and right of the page and below it.
constexpr double PAD = 12;
constexpr double HEADING_X = 4;
// Also the space above the first heading, which has nothing to be set apart from.
constexpr double UNDER_HEADING = 4;
constexpr double OVER_HEADING = 12;
constexpr double NOTE_GAP = 4;
// The page is offered at least this height even when less is available, so the popover can come
// out taller than the room it was given.
constexpr double LEAST_PAGE = 200;
constexpr double FADE = 14;
// The page's scroller is this wide (the design's slim scroller).
constexpr double SCROLLER = 8;

// The candidates of both steppers: the grid never has more than 5 columns
// or 4 rows, and the column is sized for the widest.
const std::array<std::string, 5> CANDIDATES{"1", "2", "3", "4", "5"};

typography::TextStyle note_style() {
    return views::styles::text(12.5, 17, design::habitat::role::CAPTION);
}

Paragraph* heading(QWidget* parent, const std::string& text) {
    return Paragraph::make(parent, text, popover::kicker_style(), Token::InkSoft, false);
}

// Sends the edit when there is one.
void send_if(const GridPop::Send& send, const std::optional<PocketEdit>& edit) {
    // A press that yields no edit ends here quietly, as does one with no `send` set.
    if (edit && send) {
        send(*edit);
    }
}

}  // namespace

GridPop::GridPop(QWidget* parent, const EditData& data, const EditTexts& texts,
                 const GridWords& words, Send send, std::function<void()> close)
    : shell_(std::make_unique<popover::PopShell>(parent, words.close, std::move(close))) {
    const mp::Profile& profile = profile_of(data);
    shell_->title()->set_text(words.title);
    shell_->kicker()->set_text(times(profile.grid.columns, profile.grid.rows));
    shell_->backdrop()->set_label(QString::fromStdString(words.title));
    // Only a starting frame: fit() sets the real one.
    scroll_ = views::page_scroll::PageScroll::make(shell_->content(), {PAD, 60, 296, 200});
    scroll_->set_edge_fade(FADE);
    QWidget* doc = scroll_->document();

    grows_heading_ = heading(doc, words.grows);
    modes_ = std::make_unique<OptionList>(doc, words.grows, Token::Paper);
    Opt free;
    free.title = words.mode_free;
    free.note = words.free_about;
    Opt fixed;
    fixed.title = words.mode_fixed;
    fixed.note = words.fixed_about;
    modes_->set_options({free, fixed});
    // The mode's number is used as the option's index, so free and fixed must stand in the order
    // GridMode numbers them.
    modes_->set_chosen(static_cast<std::size_t>(profile.mode));
    // The action keeps its own copies of the data and of `send`, because the constructor's
    // references may be gone by the time of a press.
    modes_->set_action([data, send](std::size_t i) { send_if(send, mode_edit(data, i)); });

    templates_heading_ = heading(doc, words.templates);
    templates_ = std::make_unique<OptionList>(doc, words.templates, Token::Paper);
    const std::vector<Offered> offered = templates(data);
    std::vector<Opt> options;
    std::optional<std::size_t> chosen;
    // Offers that cannot be chosen are listed too, only disabled. Option i therefore stays offer
    // i, and that index is what template_edit receives.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Offered& o = offered[i];
        Opt opt;
        opt.title = template_name(words, o.tmpl);
        opt.note = template_note(data, texts, words, o);
        opt.enabled = o.fits && !o.needs_brain;
        opt.glyph = template_marks(o.tmpl);
        options.push_back(std::move(opt));
        // Several templates may match the present grid; the first is marked. If none does,
        // `chosen` stays empty.
        if (o.matches && !chosen) {
            chosen = i;
        }
    }
    templates_->set_options(std::move(options));
    templates_->set_chosen(chosen);
    templates_->set_action([data, send](std::size_t i) { send_if(send, template_edit(data, i)); });

    custom_heading_ = heading(doc, words.custom);
    const Steps s = steps(data);
    columns_ = std::make_unique<stepper::Stepper>(doc, words.fewer_columns, words.more_columns);
    columns_->set(std::to_string(s.columns), CANDIDATES, s.can_fewer_columns, s.can_more_columns);
    // Each press works from the data the popover was built with: a second
    // press before the new popover comes asks for the same grid again.
    columns_->set_action(
        [data, send](int step) { send_if(send, step_edit(data, Dimension::Columns, step)); });
    rows_ = std::make_unique<stepper::Stepper>(doc, words.fewer_rows, words.more_rows);
    rows_->set(std::to_string(s.rows), CANDIDATES, s.can_fewer_rows, s.can_more_rows);
    rows_->set_action(
        [data, send](int step) { send_if(send, step_edit(data, Dimension::Rows, step)); });
    // The rows show the steppers' views, so the steppers are made first.
    columns_row_ = views::settings_row::SettingsRow::make(doc, words.columns, "", columns_->view());
    rows_row_ = views::settings_row::SettingsRow::make(doc, words.rows, "", rows_->view());

    // There may be no such notes at all; fit() then goes straight on to the room note.
    for (const std::string& note : removal_notes(data, texts, words)) {
        notes_.push_back(Paragraph::make(doc, note, note_style(), Token::Accent, true));
    }
    room_note_ = Paragraph::make(doc, grid::room_note(data, texts, words), note_style(),
                                 Token::InkSoft, true);
}

// Defined here, where the shell, list and stepper types are complete, as unique_ptr needs in order
// to delete them.
GridPop::~GridPop() = default;

QWidget* GridPop::root() const {
    return shell_->root();
}

QSizeF GridPop::fit(double width, double available) {
    const double head = shell_->head(width);
    const double inner = width - 2 * PAD;
    // `y` is the running bottom of what has been placed, in the document's own coordinates; the
    // shell's head is not part of it.
    double y = 0;
    const auto place_heading = [&](Paragraph* p, bool first) {
        // A first heading 16 high stands at 4 and its list starts at 24; later headings keep 12
        // above them.
        y += first ? UNDER_HEADING : OVER_HEADING;
        // Measured before the frame is set, because the width read on the next line is the one
        // that results from fitting.
        const double h = p->fit(inner);
        p->set_frame({HEADING_X, y, p->size().width(), h});
        y += h + UNDER_HEADING;
    };
    const auto place_list = [&](OptionList& list) {
        const double h = list.fit(inner);
        list.view()->set_frame({0, y, inner, h});
        y += h;
    };
    place_heading(grows_heading_, true);
    place_list(*modes_);
    place_heading(templates_heading_, false);
    place_list(*templates_);
    place_heading(custom_heading_, false);
    for (views::settings_row::SettingsRow* row : {columns_row_, rows_row_}) {
        const double h = row->fit(inner);
        row->set_frame({0, y, inner, h});
        y += h;
    }
    // One gap before the notes and one after each, so the room note stands clear of the rows with
    // or without them.
    y += NOTE_GAP;
    for (Paragraph* note : notes_) {
        const double h = note->fit(inner);
        note->set_frame({0, y, note->size().width(), h});
        y += h + NOTE_GAP;
    }
    const double rh = room_note_->fit(inner);
    room_note_->set_frame({0, y, room_note_->size().width(), rh});
    const double document = y + rh;

    // With 500 available and a head of 50, up to 438 is shown: a document of 300 is shown whole,
    // one of 600 scrolls. With 240 available the sum gives 178, and the least page of 200 applies.
    const double visible =
        std::ceil(std::min(document, std::max(available - head - PAD, LEAST_PAGE)));
    // The slim scroller stands in the right margin, so the rows keep their width.
    const double bar = document > visible ? SCROLLER : 0;
    // The scroller's 8 fits inside the margin of 12, so the popover's width is the same with or
    // without it. The rectangle is rounded outward to whole pixels, so no edge of the page is cut.
    scroll_->setGeometry(QRectF(PAD, head, inner + bar, visible).toAlignedRect());
    scroll_->finish(document);
    const double height = std::ceil(head + visible + PAD);
    shell_->set_size({width, height});
    return {width, height};
}

}  // namespace quenlo::ui::pocket::edit::grid
