/*
 * Builds a sheet from a module's panel, keeps it in step with later panels, and sizes and animates
 * it. The lists views_ and shapes_ run parallel to the blocks of panel_; update keeps the views
 * whose shapes still match, and refresh then hands them their new contents. The natural measures
 * recorded by place_blocks serve both fitted, which chooses a height, and relaid, which tells
 * whether anything moved. Animation steps go through apply, which lays out again only when the
 * wanted size differs from the laid one. A panel holding a single note takes a separate path, with
 * no header and no column.
 */
#include "ui/pocket/panel/panel_view.hpp"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/design/icons.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/card/face.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/note/note_view.hpp"
#include "ui/pocket/panel/kinds.hpp"
#include "ui/pocket/turned.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

namespace views = design::views;
namespace block = module::ui::block;
using design::palette::Token;
using views::paragraph::Paragraph;

constexpr double SIDE = 16;
constexpr double GAP = 12;
constexpr double AFTER_HEADING = 4;
constexpr double ROW_HEIGHT = 28;
// A cut panel shows this much of the line after its last whole one.
constexpr double TAIL = 34;

// Tells which kinds stay at the top when the panel has height to spare. One such block is enough
// to keep the whole column there; otherwise lay_out centres it.
bool keeps_top(Kind kind) {
    switch (kind) {
        case Kind::Rows:
        case Kind::Graph:
        case Kind::Shares:
        case Kind::Sentences:
        case Kind::Pulse:
        case Kind::Busiest:
        case Kind::Flows:
            return true;
        default:
            return false;
    }
}

// The settings' and picker's slim bar, its ends clear of the panel's
// rounded corners so that it stays inside the panel's shape.
void style_bar(const views::pebble_view::Pebble& pebble, QScrollArea& scroll) {
    const auto radii = pebble.radii().radii;
    const double corner = *std::max_element(radii.begin(), radii.end());
    design::views::page_scroll::style_scroller(*scroll.verticalScrollBar(),
                                               design::palette::for_view(&scroll),
                                               static_cast<int>(std::ceil(corner)));
}

}  // namespace

bool note_only(const module::ui::Panel& panel) {
    return panel.blocks.size() == 1 && std::holds_alternative<block::Note>(panel.blocks.front());
}

// The title, the buttons and the "Saved" text read panel and words, which panel_ and words_ then
// move from. Members are initialised in the order of their declaration, so those two must stay
// declared after the ones that read the parameters.
PanelView::PanelView(QWidget* stage, std::string module, module::ui::Panel panel, Words words,
                     Send send, std::function<void()> back, std::function<void()> settings)
    : module_(std::move(module)),
      pebble_(views::pebble_view::Pebble::make(stage, {0, 0, 1, 1}, 2, 0, Token::Paper, 4)),
      clip_(new QWidget(pebble_)),
      content_(design::views::top_down::TopDownView::make(clip_, {0, 0, 1, 1})),
      back_(
          views::button::PebbleButton::icon_only(content_, design::icons::Icon::Back, words.back)),
      title_(Paragraph::make(content_, panel.title,
                             blocks::text_style(blocks::Face::display, 18, 23, 500, 24), Token::Ink,
                             false)),
      saved_(Paragraph::make(content_, words.saved, text_styles::small(), Token::InkSoft, false)),
      settings_(views::button::PebbleButton::small(content_, words.settings, std::nullopt,
                                                   words.settings)),
      scroll_(new design::views::page_scroll::PageScroller(content_)),
      document_(design::views::top_down::TopDownView::make(nullptr, {0, 0, 1, 1})),
      panel_(std::move(panel)),
      send_(std::move(send)),
      words_(std::move(words)) {
    pebble_->set_label(QString::fromStdString(panel_.title));
    back_->set_action([back = std::move(back)] {
        // An empty std::function throws when called, so a panel made without this callback gets a
        // button that does nothing.
        if (back) {
            back();
        }
    });
    back_->setToolTip(QString::fromStdString(words_.back));
    settings_->set_action([settings = std::move(settings)] {
        if (settings) {
            settings();
        }
    });
    saved_->hide();
    scroll_->setFrameShape(QFrame::NoFrame);
    // No stop of Tab, which would land on nothing to see: its controls are,
    // and the scroll area brings the focused one into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAutoFillBackground(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(document_);
    // The sheet shows through: the scroll area would fill its widget.
    document_->setAutoFillBackground(false);
    style_bar(*pebble_, *scroll_);
    // The scroll area may outlive this view (its pebble goes later).
    design::palette::watch(scroll_, [pebble = QPointer(pebble_), scroll = QPointer(scroll_)] {
        if (pebble && scroll)
            style_bar(*pebble, *scroll);
    });
    // Comes last because making the blocks needs document_ and the context, and refresh may show
    // the "Saved" text.
    build();
}

PanelView::~PanelView() {
    // The views go once control is back in the event loop: a press inside the
    // panel may be what closes it.
    set_ghost(nullptr);
    // The ghost and the block views are let go while the pebble they sit in still exists; the
    // pebble is handed over for retirement only after them.
    views_.clear();
    layer::LayerHost::retire(pebble_);
}

// Made anew for each use, so that blocks get the current send_, which update may have replaced.
// The roll slot is the one that update empties and that a figure takes its press from.
Context PanelView::context() const {
    return {module_, send_, roll_};
}

bool PanelView::note_only() const {
    return panel::note_only(panel_);
}

bool PanelView::has_text_box() const {
    return std::any_of(panel_.blocks.begin(), panel_.blocks.end(),
                       [](const auto& b) { return std::holds_alternative<block::TextBox>(b); });
}

void PanelView::build() {
    dress_sheet();
    const Context c = context();
    for (const module::ui::Block& b : panel_.blocks) {
        // The view and its shape are pushed together: update relies on both having the same index.
        views_.push_back(make_block(document_, b, c));
        shapes_.push_back(shape(b));
    }
    refresh();
}

// The hooks hold the block's index, which can change when update rebuilds the list. That is why
// refresh sets them again after updating each view.
void PanelView::hook_text_box(std::size_t index) {
    auto* box = views_[index].as<TextBoxBlock>();
    if (box == nullptr) {
        return;
    }
    // "Saved" waits for the module: it shows once the module's panel holds
    // the text saved and its save is on disk, never on the commit alone.
    box->on_save = [this, index](const std::string& text) {
        // A newer save replaces one still waiting, so "Saved" answers the latest text only. The
        // empty last field means that the module's panel has not yet shown this text.
        saving_ = Saving{index, text, std::nullopt};
        saved_->hide();
    };
    box->on_edited = [this] { saved_->hide(); };
    box->on_resized = [this] {
        // Before the first layout there is no size to lay out again with.
        if (laid_.width() > 0) {
            lay_out(laid_.width(), laid_.height());
        }
    };
}

void PanelView::refresh() {
    const Context c = context();
    for (std::size_t i = 0; i < std::min(views_.size(), panel_.blocks.size()); ++i) {
        const module::ui::Block& b = panel_.blocks[i];
        // A view of another kind cannot take this block and is left as it was.
        if (views_[i].kind() != kind_of(b)) {
            continue;
        }
        views_[i].update(b, c);
        hook_text_box(i);
        const auto* box = std::get_if<block::TextBox>(&b);
        if (box != nullptr && saving_ && saving_->block == i && !saving_->asked &&
            box->text == saving_->text) {
            // Notes which save to wait for, once the module's panel holds the text. If asked is 7
            // at that moment, a later panel with told at 6 keeps waiting, and one with told at 7
            // and no failure shows "Saved". Both can happen in the same refresh.
            saving_->asked = panel_.saves.asked;
        }
    }
    // A refused save shows no "Saved" (the module says why); a later save
    // of the section that holds still does.
    if (saving_ && saving_->asked && panel_.saves.told >= *saving_->asked &&
        !panel_.saves.failure) {
        saving_.reset();
        saved_->show();
    }
}

// Returns none for an equal panel, in_place when the same views took the new contents and no line
// moved, and moved otherwise. When the list of views is rebuilt, this method does not call lay_out
// itself; the in-place path does, through relaid.
Change PanelView::update(const module::ui::Panel& next, Send send) {
    send_ = std::move(send);
    if (next == panel_) {
        return Change::none;
    }
    const bool resized = next.width != panel_.width || next.height != panel_.height;
    bool in_place = next.blocks.size() == panel_.blocks.size();
    for (std::size_t i = 0; in_place && i < next.blocks.size(); ++i) {
        // Views can be kept in place only if every block has the shape its view was made for, at
        // the same index.
        in_place = shape(next.blocks[i]) == shapes_[i];
    }
    // A dial whose text changes on its own rolls nothing.
    for (std::size_t i = 0; in_place && i < next.blocks.size(); ++i) {
        const auto* was = std::get_if<block::Dial>(&panel_.blocks[i]);
        const auto* now = std::get_if<block::Dial>(&next.blocks[i]);
        if (was != nullptr && now != nullptr && was->value != now->value) {
            roll_->reset();
        }
    }
    title_->set_text(next.title);
    pebble_->set_label(QString::fromStdString(next.title));
    // Replaced only now, since the comparisons above need the old blocks; everything below,
    // note_only included, reads the new panel.
    panel_ = next;
    if (in_place) {
        refresh();
        // relaid stands first so that it runs even when the panel was resized: the changed texts
        // need placing either way.
        return relaid() && !resized ? Change::in_place : Change::moved;
    }
    dress_sheet();
    // Must be read before views_ is moved away. The focused button may go with its old view, so
    // its position is remembered, not the widget.
    const auto keyboard = keyboard_at();
    std::vector<BlockView> old = std::move(views_);
    std::vector<BlockShape> old_shapes = std::move(shapes_);
    std::vector<bool> reused(old.size(), false);
    views_.clear();
    shapes_.clear();
    // Matching only goes forward, so reused views keep their order. With old shapes A, B, C and
    // new ones A, C, B, the first two are reused, the cursor then stands past the end, and B gets
    // a new view.
    std::size_t cursor = 0;
    const Context c = context();
    for (const module::ui::Block& b : panel_.blocks) {
        const BlockShape s = shape(b);
        std::optional<std::size_t> found;
        for (std::size_t j = cursor; j < old.size(); ++j) {
            if (old_shapes[j] == s) {
                found = j;
                break;
            }
        }
        if (found) {
            views_.push_back(std::move(old[*found]));
            reused[*found] = true;
            cursor = *found + 1;
        } else {
            views_.push_back(make_block(document_, b, c));
        }
        shapes_.push_back(s);
    }
    // Views not taken go with `old`.
    if (saving_ && (saving_->block >= views_.size())) {
        saving_.reset();
    }
    // "Saved" speaks of a text box: it goes with the last one.
    if (!has_text_box()) {
        saved_->hide();
    }
    refresh();
    // Comes after the new list is complete, so that the remembered position is looked up among the
    // new views. Without a remembered position the focus is left alone.
    if (keyboard) {
        keyboard_back(keyboard->first, keyboard->second);
    }
    return Change::moved;
}

bool PanelView::relaid() {
    if (laid_.width() <= 0) {
        return false;
    }
    // Copied first, because lay_out overwrites these members through place_blocks.
    const std::vector<double> lines = line_ends_;
    const std::vector<double> headings = heading_ends_;
    const double height = column_height_;
    // Placing fits the changed texts; unchanged frames repaint nothing.
    lay_out(laid_.width(), laid_.height());
    // A lone note is placed without place_blocks and so has no line ends to compare.
    return note_only() ||
           (line_ends_ == lines && heading_ends_ == headings && column_height_ == height);
}

// Stacks the blocks from top downwards and returns the column's height without the gap after the
// last one. A heading 20 high followed by plain blocks of 50 and 30 takes 0 to 20, 24 to 74 and 86
// to 116: the height is 116, the line ends are 74 and 116, and the heading end is 20.
double PanelView::place_blocks(double width, double top, double extra) {
    const double w = std::max(width - 2 * SIDE, 0.0);
    std::vector<double> lines;
    std::vector<double> headings;
    double y = top;
    double bottom = top;
    for (std::size_t i = 0; i < views_.size(); ++i) {
        BlockView& v = views_[i];
        const double h = place_block(v, SIDE, y, w, extra);
        bottom = y + h;
        if (v.kind() == Kind::Heading) {
            headings.push_back(bottom - top);
        } else if (v.has_lines()) {
            for (double end : v.line_ends()) {
                lines.push_back(end - top);
            }
        } else {
            lines.push_back(bottom - top);
        }
        y = bottom + (v.kind() == Kind::Heading ? AFTER_HEADING : GAP);
    }
    const double height = views_.empty() ? 0 : bottom - top;
    // Only an unshifted, unstretched pass is recorded. The later passes of lay_out would otherwise
    // spoil the natural measures that fitted and relaid depend on.
    if (top == 0 && extra == 0) {
        line_ends_ = std::move(lines);
        heading_ends_ = std::move(headings);
        column_height_ = height;
    }
    return height;
}

double PanelView::fitted(double width, double room) {
    if (note_only()) {
        // A lone note without a height of its own becomes square.
        return panel_.height.value_or(width);
    }
    // This pass also fills line_ends_ and heading_ends_, which the search below reads.
    const double wanted = place_blocks(width, 0, 0) + HEADER + FOOT;
    if (wanted <= room) {
        return wanted;
    }
    // When the column is too tall, the panel ends a little below one of its lines, so that the cut
    // shows there is more. The tallest such height within room wins; if no line fits, room itself
    // is used.
    std::optional<double> best;
    for (double h : line_ends_) {
        double t = TAIL;
        for (double l : heading_ends_) {
            // A heading ending just below the line would be the only thing in the tail, so the
            // tail is lengthened to show some of what follows it. For a line end at 100 and a
            // heading end at 132, it becomes 32 + 4 + 20 = 56 instead of 34.
            if (l > h && l < h + 38) {
                t = l - h + AFTER_HEADING + 20;
                break;
            }
        }
        if (h + HEADER + t <= room && (!best || h + HEADER + t > *best)) {
            best = h + HEADER + t;
        }
    }
    return best.value_or(room);
}

void PanelView::lay_out(double w, double h) {
    // Kept for the layouts that repeat the last size, and compared by apply to see whether a new
    // one is due.
    laid_ = {w, h};
    content_->setGeometry(0, 0, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
    const bool sheet = note_only();
    back_->setVisible(!sheet);
    settings_->setVisible(!sheet);
    title_->setVisible(!sheet);
    // A lone note fills the whole sheet: the header is hidden, the scroll area starts at the top,
    // and the bar stays off.
    if (sheet) {
        saved_->hide();
        scroll_->setGeometry(0, 0, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
        document_->resize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (BlockView& v : views_) {
            if (auto* note = v.as<note_sheet::NoteView>()) {
                note->place_sheet(w, h);
            }
        }
        return;
    }
    const QSizeF back = back_->size();
    views::place(back_,
                 {SIDE - views::View::child_origin().x(), GAP - views::View::child_origin().y()},
                 back);
    // The header is worked out from the right: the settings button first, "Saved" beside it, and
    // the title in what remains.
    const double sw = settings_->fitting_width();
    const double settings_x = w - SIDE - sw;
    settings_->set_frame({settings_x, GAP, sw, ROW_HEIGHT});
    const double saved_h = saved_->fit(w);
    const double saved_x = settings_x - 8 - saved_->size().width();
    saved_->set_frame(
        {saved_x, std::round((ROW_HEIGHT - saved_h) / 2) + GAP, saved_->size().width(), saved_h});
    const double left = SIDE + back.width() + 4;
    // A panel with a text box keeps room for "Saved" even while it is hidden, so that the title
    // does not change width when it appears.
    const double limit = (has_text_box() ? saved_x : settings_x) - 8;
    const double th = title_->fit(std::max(limit - left, 0.0));
    title_->set_frame({left, std::round((ROW_HEIGHT - th) / 2) + GAP, title_->size().width(), th});

    double hc = place_blocks(w, 0, 0);
    // A column that fits leaves the foot free; a taller one scrolls down to the sheet's bottom
    // edge. The half point absorbs rounding: with 300 free, a column of 300.4 still counts as
    // fitting, and the same margin below keeps its scroll bar off.
    const double v = hc <= h - HEADER - FOOT + 0.5 ? std::max(h - HEADER - FOOT, 0.0)
                                                   : std::max(h - HEADER, 0.0);
    const double f = std::max(v - hc, 0.0);
    // Spare height goes to the text box if there is one. Otherwise the column is moved down by
    // half of it, unless a block keeps it at the top: 41 spare points give a top of 21.
    if (has_text_box()) {
        hc = place_blocks(w, 0, f);
    } else if (std::none_of(views_.begin(), views_.end(),
                            [](const BlockView& b) { return keeps_top(b.kind()); })) {
        const double top = std::round(f / 2);
        hc = top + place_blocks(w, top, 0);
    }
    scroll_->setGeometry(0, static_cast<int>(HEADER), static_cast<int>(std::ceil(w)),
                         static_cast<int>(std::ceil(v)));
    // At least as tall as the visible part, so that a short column still fills the scroll area.
    document_->resize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(std::max(v, hc))));
    scroll_->setVerticalScrollBarPolicy(hc > v + 0.5 ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
}

void PanelView::set_card_outline(const design::pebble::Radii& radii, Token fill) {
    card_outline_ = Outline{radii, fill};
}

void PanelView::apply(const sheet::Step& step) {
    const double p = step.content;
    std::optional<views::pebble_view::Pebble::Morph> morph;
    // Only a lone note changes shape from the card's outline. At p = 1 the morph is dropped and
    // the pebble shows its own outline.
    if (card_outline_ && note_only() && p < 1) {
        morph = views::pebble_view::Pebble::Morph{card_outline_->radii, card_outline_->fill, p};
    }
    // Compared before the new morph is stored, so that steps which change nothing here skip the
    // restyle. The first test also ensures that both hold a morph before they are dereferenced.
    const bool changed = morph.has_value() != pebble_->morph.has_value() ||
                         (morph && (morph->amount != pebble_->morph->amount ||
                                    morph->radii != pebble_->morph->radii));
    pebble_->morph = morph;
    if (changed) {
        pebble_->restyle();
    }
    const QRectF f = step.frame;
    pebble_->set_frame(f);
    // The clip follows the moving frame while the content keeps its laid size, so a growing sheet
    // uncovers the content without placing it again at each step.
    clip_->setGeometry(views::View::child_origin().x(), views::View::child_origin().y(),
                       static_cast<int>(std::ceil(f.width())),
                       static_cast<int>(std::ceil(f.height())));
    if (wanted_ != laid_) {
        lay_out(wanted_.width(), wanted_.height());
    }
    // The content hangs from the top of the sheet.
    content_->move(0, 0);
    fade::set_alpha(content_, p);
    fade::set_alpha(pebble_, step.opacity);
    // Stored before tilt, which turns the sheet in proportion to it.
    progress_ = p;
    tilt();
    if (ghost_) {
        layer::quietly([&] {
            layer::Layer& root = *ghost_->root();
            // The y axis points up, so this holds the ghost at the top of the sheet: in a frame
            // 200 high, a ghost 80 high sits at y 120.
            root.set_position({0, f.height() - root.model().bounds.height()});
            root.set_opacity(step.ghost);
        });
    }
}

namespace {

// Tells when the user starts writing in a text view (a key or a click in it)
// and when the view lets the keyboard go.
class Writing final : public QObject {
  public:
    explicit Writing(std::function<void(bool)> changed) : changed_(std::move(changed)) {}

  protected:
    // Only watches: the result is false for each event, so the text view still handles its keys
    // and clicks.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::InputMethod:
                changed_(true);
                break;
            case QEvent::FocusOut:
                changed_(false);
                break;
            default:
                break;
        }
        return false;
    }

  private:
    std::function<void(bool)> changed_;
};

}  // namespace

// Finds the first note's text view, keeps the watch on it, and sets the sheet's angle. It runs on
// each step of apply and whenever writing starts or stops.
void PanelView::tilt() {
    // Clockwise, a little; never under reduced motion.
    constexpr double askew = 1.2;
    QWidget* text = nullptr;
    for (const BlockView& v : views_) {
        if (const auto* note = v.as<note_sheet::NoteView>()) {
            text = note->text_box().text_view();
            break;
        }
    }
    // The filter moves only when the text view is another one. Writing then starts over as false,
    // since the new view has reported nothing yet.
    if (text != watched_) {
        if (watched_ && writing_watch_) {
            watched_->removeEventFilter(writing_watch_.get());
        }
        writing_ = false;
        watched_ = text;
        if (text != nullptr) {
            if (!writing_watch_) {
                writing_watch_ = std::make_unique<Writing>([this](bool writing) {
                    // Each key press reports writing again, and only a real change needs a new
                    // angle. The nested tilt finds the same text view and so leaves the filter
                    // alone.
                    if (writing != writing_) {
                        writing_ = writing;
                        tilt();
                    }
                });
            }
            text->installEventFilter(writing_watch_.get());
        }
    }
    // The sheet stands straight while the user writes. Otherwise the angle grows with the content:
    // a progress of 0.5 gives 0.6 degrees.
    const bool turned = note_only() && !design::motion::reduced() && !writing_;
    turned::set_degrees(pebble_, turned ? progress_ * askew : 0.0);
}

// Chooses fill and corners from the current panel_, so update calls it only after replacing that.
// Clearing the explicit radii undoes the note's corners when a panel stops being a lone note.
void PanelView::dress_sheet() {
    if (note_only()) {
        pebble_->fill_token = Token::Highlight;
        pebble_->explicit_radii = design::pebble::uniform(6);
    } else {
        pebble_->fill_token = Token::Paper;
        pebble_->explicit_radii.reset();
    }
    pebble_->restyle();
}

// Takes over the face and drops the one before; null only drops it. The old layer leaves its
// parent before its face is destroyed.
void PanelView::set_ghost(std::unique_ptr<card::Face> face) {
    layer::quietly([&] {
        if (ghost_) {
            ghost_->root()->remove_from_parent();
        }
        ghost_ = std::move(face);
        if (ghost_) {
            // The anchor in the corner makes the position set by apply refer to that corner. The
            // ghost stays invisible until a step gives it an opacity.
            ghost_->root()->set_anchor({0, 0});
            ghost_->root()->set_opacity(0);
            pebble_->content().add(ghost_->root());
        }
    });
}

void PanelView::restring(Words words) {
    words_ = std::move(words);
    back_->set_spoken(words_.back);
    back_->setToolTip(QString::fromStdString(words_.back));
    settings_->set_content({words_.settings, {}, {}});
    settings_->set_spoken(words_.settings);
    // The button's width follows its new word, and the places of "Saved" and the title depend on
    // it, hence the layout at the end.
    settings_->set_size({settings_->fitting_width(), settings_->size().height()});
    saved_->set_text(words_.saved);
    lay_out(laid_.width(), laid_.height());
}

std::vector<QWidget*> PanelView::buttons_of(std::size_t i) const {
    std::vector<QWidget*> found;
    const BlockView& v = views_[i];
    if (const auto* actions = v.as<ActionsBlock>()) {
        found.assign(actions->buttons().begin(), actions->buttons().end());
    } else if (const auto* figure = v.as<FigureBlock>()) {
        const auto& b = figure->buttons();
        // The lower button comes first because focus takes the front of this list.
        for (PebbleButton* each : {b[2], b[0], b[1]}) {
            if (each != nullptr) {
                found.push_back(each);
            }
        }
    }
    return found;
}

// A text box or note takes the keyboard however the panel was opened, and the first in block order
// wins. Otherwise, with keys set, it goes to the first button found in the blocks, or to the back
// button if they have none.
void PanelView::focus(bool keys) {
    for (const BlockView& v : views_) {
        if (auto* box = v.as<TextBoxBlock>()) {
            box->box().focus();
            return;
        }
        if (auto* note = v.as<note_sheet::NoteView>()) {
            note->text_box().focus();
            return;
        }
    }
    if (!keys) {
        // Opened with the pointer: nothing takes the keyboard.
        if (QWidget* focused = QApplication::focusWidget();
            focused != nullptr && pebble_->isAncestorOf(focused)) {
            focused->clearFocus();
        }
        return;
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (const auto* rows = views_[i].as<RowsBlock>()) {
            for (const RowView& row : rows->rows()) {
                if (!row.buttons.empty()) {
                    row.buttons.front()->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            // Rows without a single button are passed over, and the search goes on with the next
            // block.
            continue;
        }
        const auto buttons = buttons_of(i);
        if (!buttons.empty()) {
            buttons.front()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    back_->setFocus(Qt::TabFocusReason);
}

void PanelView::follow_pointer() {
    // For a hidden panel this is null, which tells the controls that none of them is under the
    // pointer.
    const QWidget* under = pebble_->isVisible() ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    // Held weakly: hovering one may make or drop others (a tile's buttons).
    // The controls have no meta-object of their own, so Qt's search cannot
    // tell them from other widgets.
    std::vector<QPointer<views::focusable::Focusable>> controls;
    for (QWidget* widget : pebble_->findChildren<QWidget*>()) {
        if (auto* control = dynamic_cast<views::focusable::Focusable*>(widget)) {
            controls.emplace_back(control);
        }
    }
    for (const auto& control : controls) {
        if (!control) {
            continue;
        }
        const QWidget* over = control->parentWidget();
        // A card switch answers for its whole parent: when the pointer is over the parent or
        // something inside it, the switch is told that it is itself under the pointer.
        const bool covers =
            dynamic_cast<views::card_switch::CardSwitch*>(control.data()) != nullptr &&
            over != nullptr && under != nullptr && (under == over || over->isAncestorOf(under));
        control->follow_pointer(covers ? control : under);
    }
}

// Gives the block's index and an item within it: the button's index for actions, the row's for
// rows, and 0 for a figure, whichever of its buttons is focused. Focus anywhere else gives
// nothing.
std::optional<std::pair<std::size_t, std::size_t>> PanelView::keyboard_at() const {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (const auto* actions = views_[i].as<ActionsBlock>()) {
            const auto& b = actions->buttons();
            for (std::size_t k = 0; k < b.size(); ++k) {
                if (b[k] == focused) {
                    return std::pair{i, k};
                }
            }
        } else if (const auto* figure = views_[i].as<FigureBlock>()) {
            for (const PebbleButton* each : figure->buttons()) {
                if (each != nullptr && each == focused) {
                    return std::pair{i, std::size_t{0}};
                }
            }
        } else if (const auto* rows = views_[i].as<RowsBlock>()) {
            for (std::size_t r = 0; r < rows->rows().size(); ++r) {
                for (const PebbleButton* each : rows->rows()[r].buttons) {
                    if (each == focused) {
                        return std::pair{i, r};
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// Puts the focus near where keyboard_at found it, by position and not by identity. The item is
// clamped: if the third of three buttons had it and two remain, the second gets it.
void PanelView::keyboard_back(std::size_t i, std::size_t item) {
    // The back button is the fallback when the block is gone, is of another kind, or offers no
    // button here.
    QWidget* to = back_;
    if (i < views_.size()) {
        if (const auto* actions = views_[i].as<ActionsBlock>()) {
            const auto& b = actions->buttons();
            if (!b.empty()) {
                to = b[std::min(item, b.size() - 1)];
            }
        } else if (const auto* figure = views_[i].as<FigureBlock>()) {
            const auto& b = figure->buttons();
            if (b[2] != nullptr) {
                to = b[2];
            } else if (b[0] != nullptr) {
                to = b[0];
            }
        } else if (const auto* rows = views_[i].as<RowsBlock>()) {
            const auto& r = rows->rows();
            // The clamped row must have a button of its own; other rows are not searched.
            if (!r.empty() && !r[std::min(item, r.size() - 1)].buttons.empty()) {
                to = r[std::min(item, r.size() - 1)].buttons.front();
            }
        }
    }
    to->setFocus(Qt::TabFocusReason);
}

}  // namespace quenlo::ui::pocket::panel
