/*
 * Builds the edit bar and keeps it in step with a BarState. The constructor makes the views once
 * and binds their presses; show puts a state's texts, flags and button sizes on them, and fit
 * gives them their places. Fit reads the sizes show has set, so it has to run after it: set does
 * both once an earlier fit has left a width. The places come from two runs of flow, one for the
 * pills beside Done and one for the tools and the status below.
 */
#include "ui/pocket/edit/bar/bar_view.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/edit/bar/flow.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit::bar {

namespace {

namespace views = design::views;
using design::palette::Token;
using spot::EditSpot;
using spot::Kind;
using views::button::ButtonKind;
using views::button::PebbleButton;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

// The line steps are an item's height plus GAP: 26 + 6 = 32 for pills, 28 + 6 = 34 for tools.
// Change them together, since fit takes a GAP off the last line.
constexpr double PAD = 10;
constexpr double PILL_HEIGHT = 26;
constexpr double PILL_LINE = 32;
constexpr double TOOL_HEIGHT = 28;
constexpr double TOOL_LINE = 34;
constexpr double GAP = 6;

// A call that may be left empty.
std::function<void()> safely(std::function<void()> call) {
    // The wrapper owns a copy of the call and nothing of the bar, so the bar may be dropped while
    // the call runs.
    return [call = std::move(call)] {
        if (call) {
            call();
        }
    };
}

std::function<void()> safely_at(std::function<void(std::size_t)> call, std::size_t i) {
    return [call = std::move(call), i] {
        if (call) {
            call(i);
        }
    };
}

QString qt(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

PebbleButton* tool(QWidget* parent, const std::string& title, std::function<void()> action) {
    PebbleButton* b =
        PebbleButton::make(parent, ButtonKind::Small, {title, std::nullopt, std::nullopt});
    b->restyle();
    b->set_action(std::move(action));
    return b;
}

BarView::BarView(QWidget* parent, BarWords words, BarState state, BarCalls calls)
    : words_(std::move(words)),
      state_(std::move(state)),
      backdrop_(Pebble::make(parent, {0, 0, 400, 80}, 2, 0, Token::Paper, 4)) {
    backdrop_->set_label(qt(words_.pockets));
    content_ = design::views::top_down::TopDownView::make(
        backdrop_, QRectF(QPointF(views::View::child_origin()), QSizeF(400, 80)));
    // Each pill keeps its index for good, which is why the pockets' order and number must not
    // change under a living bar.
    for (std::size_t i = 0; i < state_.names.size(); ++i) {
        EditSpot* pill = EditSpot::make(content_, {Kind::Pill, i == state_.current, false});
        pill->set_label(state_.names[i]);
        pill->set_action(safely_at(calls.pick, i));
        pill->set_double(safely_at(calls.rename, i));
        pills_.push_back(pill);
    }
    add_ = EditSpot::make(content_, {Kind::Pill, false, true});
    add_->set_label(words_.new_pocket);
    add_->set_action(safely(calls.new_pocket));
    // Behind Done: seen only while its layer (the one a flash plays on) flashes.
    halo_ = Pebble::make(content_, {0, 0, 10, 10}, 1, 0, Token::Highlight, 0);
    layer::quietly([&] { halo_->root().set_opacity(0); });
    done_ = PebbleButton::make(content_, ButtonKind::Primary,
                               {words_.done, std::nullopt, std::nullopt});
    done_->set_action(safely(calls.done));
    grid_ = tool(content_, words_.grid, safely(calls.grid));
    tidy_ = tool(content_, words_.tidy, safely(calls.tidy));
    tidy_->setToolTip(qt(words_.tidy_about));
    undo_ = tool(content_, words_.undo, safely(calls.undo));
    reset_ = tool(content_, words_.reset, safely(calls.reset));
    help_ = tool(content_, "?", safely(calls.help));
    help_->set_spoken(words_.keys);
    help_->setToolTip(qt(words_.keys));
    status_ = Paragraph::make(content_, "", popover::kicker_style(), Token::InkSoft, true);
    hint_ = Pebble::make(content_, {0, 0, 10, 10}, 1, 0, Token::Paper, 0);
    hint_text_ =
        Paragraph::make(hint_, "", views::styles::text(14.5, 21, design::habitat::role::TITLE, 14),
                        Token::Accent, true);
    hint_->hide();
    show(state_);
}

// The QPointer is null when the Qt parent went first and took the views along; then there is
// nothing left to retire. The other view pointers are plain ones and live only as long as the
// backdrop.
BarView::~BarView() {
    // A pill's press may be what replaces the bar.
    if (backdrop_) {
        layer::LayerHost::retire(backdrop_);
    }
}

QWidget* BarView::root() const {
    return backdrop_;
}

void BarView::set(const BarState& state) {
    if (state == state_) {
        return;
    }
    show(state);
    state_ = state;
    // A new notice, status or count needs its own room: laid out again at
    // the width it has.
    if (width_) {
        (void)fit(*width_);
    }
}

void BarView::show(const BarState& state) {
    // Pills are not added or removed here, so the shorter of the two lists sets the bound.
    for (std::size_t i = 0; i < std::min(pills_.size(), state.names.size()); ++i) {
        pills_[i]->set_label(state.names[i]);
        pills_[i]->set_kind({Kind::Pill, i == state.current, false});
    }
    // With "Grid" as the word and "free 4 × 3" as the state, the tool reads and speaks "Grid ·
    // free 4 × 3".
    const std::string grid = words_.grid + " \u00b7 " + state.grid;
    grid_->set_content({grid, std::nullopt, std::nullopt});
    grid_->set_spoken(grid);
    tidy_->set_enabled(state.tidy);
    std::optional<std::uint32_t> badge;
    // No badge at depth 0, rather than a badge that says 0.
    if (state.undo_depth != 0) {
        badge = static_cast<std::uint32_t>(state.undo_depth);
    }
    undo_->set_content({words_.undo, badge, std::nullopt});
    undo_->set_enabled(state.undo_depth != 0);
    reset_->set_enabled(state.reset);
    std::string status;
    // A change that could not be saved is said first.
    for (const auto* part : {&state.problem, &state.cut, &state.room, &state.off_screen}) {
        if (*part) {
            // The separator goes in only after earlier text, so an unset part leaves no stray dot.
            status += (status.empty() ? "" : " \u00b7 ") + **part;
        }
    }
    status_->set_text(status);
    // Fit looks at this hidden flag to decide whether the status takes part in the layout.
    status_->setVisible(!status.empty());
    hint_text_->set_text(state.still.value_or(""));
    hint_->setVisible(state.still.has_value());
    // New words or a badge change a button's natural width, so the buttons are measured again
    // here. Done keeps its own height where that is above 28.
    for (PebbleButton* b : {done_, grid_, tidy_, undo_, reset_, help_}) {
        b->set_size({b->fitting_width(), std::max(b->size().height(), TOOL_HEIGHT)});
    }
}

void BarView::stand_in(std::optional<std::pair<std::size_t, double>> box) {
    if (box == stand_in_) {
        return;
    }
    stand_in_ = box;
    if (width_) {
        (void)fit(*width_);
    }
}

namespace {

// What is left beside Done, with 8 points between: a bar of 400 with a Done of 70 leaves 400 - 20
// - 70 - 8 = 302. The floor of 80 keeps the room positive in a very narrow bar.
double pill_room_of(double width, double done_width) {
    return std::max(width - 2 * PAD - done_width - 8, 80.0);
}

}  // namespace

double BarView::pill_room() const {
    return pill_room_of(width_.value_or(0), done_->size().width());
}

// Works from the top down: the pills' lines set where the tools begin, and the tools' lines set
// the bar's height. The hint is placed last because it covers the whole block of tools.
double BarView::fit(double width) {
    const QSizeF done = done_->size();
    std::vector<double> pill_widths;
    for (EditSpot* pill : pills_) {
        pill_widths.push_back(pill->pill_width());
    }
    pill_widths.push_back(add_->pill_width());
    // The bound is the number of pockets, so a box can never stand in for the add pill, whose
    // width comes last in the list.
    if (stand_in_ && stand_in_->first < pills_.size()) {
        pill_widths[stand_in_->first] = stand_in_->second;
    }
    const auto pills = flow(pill_widths, pill_room_of(width, done.width()), GAP);
    // The add pill is always in the list, so back() has an element even without pockets.
    const double used = static_cast<double>(pills.back().line + 1) * PILL_LINE;
    // Centres the first line of pills on Done: a Done of 36 gives (36 - 26) / 2 + 10 = 15.
    const double y0 = std::max((done.height() - PILL_HEIGHT) / 2, 0.0) + PAD;
    for (std::size_t i = 0; i < pills.size(); ++i) {
        EditSpot* pill = i < pills_.size() ? pills_[i] : add_;
        pill->set_frame({pills[i].x + PAD, y0 + static_cast<double>(pills[i].line) * PILL_LINE,
                         pill_widths[i], PILL_HEIGHT});
    }
    done_->set_frame({width - PAD - done.width(), PAD, done.width(), done.height()});
    // The ring reaches 3 points past Done on each side, hence 7, which is PAD less 3.
    halo_->set_frame({width - PAD - done.width() - 3, 7, done.width() + 6, done.height() + 6});

    // The tools start 8 below whichever ends lower, Done or the pills. With a Done of 36, one line
    // of pills ends at 15 + 32 - 6 = 41, above Done's 46, so the top is 54; two lines end at 73
    // and make it 81.
    const double top = std::max(done.height() + PAD, y0 + used - GAP) + 8;
    const std::vector<PebbleButton*> tools{grid_, tidy_, undo_, reset_, help_};
    std::vector<double> widths;
    for (PebbleButton* b : tools) {
        widths.push_back(b->size().width());
    }
    double status_height = 0;
    // isHidden asks about the status itself. isVisible would also be false while a parent is not
    // shown, and a bar laid out before its first showing would leave the status no room.
    if (!status_->isHidden()) {
        status_height = status_->fit(width - 2 * PAD);
        if (status_->size().width() > 0) {
            widths.push_back(status_->size().width());
        }
    }
    // The status, when it takes part, is the last item, so an index past the tools means the
    // status.
    const auto row = flow(widths, width - 2 * PAD, GAP);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const double y = top + static_cast<double>(row[i].line) * TOOL_LINE;
        if (i < tools.size()) {
            tools[i]->set_frame({row[i].x + PAD, y, widths[i], tools[i]->size().height()});
        } else {
            status_->set_frame({row[i].x + PAD, y + std::round((TOOL_HEIGHT - status_height) / 2),
                                widths[i], status_height});
        }
    }
    const double lines = row.empty() ? 1 : static_cast<double>(row.back().line + 1);
    // Gaps lie only between lines: two lines take 2 * 28 + 6 = 62.
    const double block = lines * TOOL_HEIGHT + (lines - 1) * GAP;
    hint_->set_frame({8, top - 2, width - 16, block + 4});
    // The hint is 16 narrower than the bar and its text keeps PAD on both sides, which makes 36.
    const double ph = hint_text_->fit(width - 36);
    views::place(hint_text_, {PAD, std::round((block + 4 - ph) / 2)}, hint_text_->size());
    const double height = std::ceil(top + block + PAD);
    // Remembered so that set and stand_in can lay out again without being given a width.
    width_ = width;
    height_ = height;
    backdrop_->set_size({width, height});
    content_->setGeometry(
        QRectF(QPointF(views::View::child_origin()), QSizeF(width, height)).toRect());
    return height;
}

}  // namespace quenlo::ui::pocket::edit::bar
