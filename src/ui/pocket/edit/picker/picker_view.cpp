/*
 * Shows the picker as a pebble with a title, a search box and a scrolling list of tiles, and hands
 * the chosen entry to a callback. Searches and new data both go through refill(), which recomputes
 * the groups, rebuilds or reuses the tile views, then dresses and lays them out. The groups, tile
 * views, navigation rows and selection share one flat index and have to change together. Sizing is
 * separate: fitted() proposes a height, lay_content() lays out at a given size, and apply() sets
 * the frame and opacities without laying out again unless the wanted size has changed.
 */
#include "ui/pocket/edit/picker/picker_view.hpp"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"

namespace quenlo::ui::pocket::edit::picker {

namespace {

using design::palette::Token;
namespace views = design::views;
using design::views::text_box::Key;
using spot::EditSpot;
using spot::Kind;

// Both the cap on the proposed height and the height used when measuring yields NaN.
constexpr double MAX_HEIGHT = 600;
constexpr double PAD = 20;
constexpr double PAGE_INSET = 16;
constexpr double EDGE_FADE = 14;
// The page's scroller takes this much of its width once the list scrolls.
constexpr double SCROLLER = 8;
// Must agree with the three columns fixed in arrange() and tile_width(); otherwise Up and Down
// would follow rows other than those on screen.
constexpr std::size_t PER_ROW = 3;

// Escape typed in the search box closes the picker, as it closes the other
// popovers: the box alone would only give up the keyboard, so the key goes
// on, unhandled, to the window.
class PassEscape final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier is left to the box.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        // Returning true keeps the box from handling the key, while the ignored event makes Qt
        // offer it to the parent widgets. Both are needed: an accepted event would end here.
        event->ignore();
        return true;
    }
};

// Row heights in flat order, as arrange() expects them. The tile width has to be the one arrange()
// will use, since a height measured at another width may not fit the text.
std::vector<double> heights_of(const std::vector<Group>& groups, const PickerWords& words,
                               double tile) {
    std::vector<double> out;
    for (const Entry& e : flat(groups)) {
        out.push_back(spot::pick_height(picker::tile(e, words), tile).row);
    }
    return out;
}

std::vector<bool> enabled_of(const std::vector<Group>& groups) {
    std::vector<bool> out;
    for (const Entry& e : flat(groups)) {
        out.push_back(e.enabled);
    }
    return out;
}

// Moves a view and keeps its size, so a text has to be fitted before it is put in place.
void put(views::View* view, double x, double y) {
    view->set_frame({QPointF(x, y), view->size()});
}

}  // namespace

PickerView::PickerView(Target target, EditData data, std::shared_ptr<const PickerWords> words,
                       std::function<void(Pick)> pick)
    : words_(std::move(words)), pick_(std::move(pick)), data_(std::move(data)), target_(target) {}

std::shared_ptr<PickerView> PickerView::make(QWidget* parent, Target target, std::string place,
                                             EditData data,
                                             std::shared_ptr<const PickerWords> words,
                                             std::function<void(Pick)> pick,
                                             std::function<void()> close) {
    // The object must belong to a shared_ptr before build() runs, because weak_from_this() gives
    // an empty pointer until then and the callbacks would do nothing. The first refill comes last,
    // as it needs the search box and the scroll area.
    std::shared_ptr<PickerView> picker(
        new PickerView(target, std::move(data), std::move(words), std::move(pick)));
    picker->build(parent, place, std::move(close));
    picker->refill(true);
    return picker;
}

PickerView::~PickerView() {
    // A tile's press or the close button may be what drops the picker; the
    // views may also have gone with their parent first.
    if (pebble_) {
        layer::LayerHost::retire(pebble_);
    }
}

void PickerView::build(QWidget* parent, const std::string& place, std::function<void()> close) {
    const PickerWords& w = *words_;
    // The frames given here are placeholders; lay_content() and apply() set the real ones.
    pebble_ = views::pebble_view::Pebble::make(parent, {0, 0, 1, 1}, 2, 0, Token::Paper, 4);
    pebble_->set_label(QString::fromStdString(w.add_here + ", " + place));
    // Plain widgets clip their children: the body stays inside the pebble
    // while the pebble grows and shrinks.
    clip_ = new QWidget(pebble_);
    clip_->setGeometry(QRect(views::View::child_origin(), QSize(1, 1)));
    body_ = design::views::top_down::TopDownView::make(clip_, {0, 0, 1, 1});
    title_ = views::paragraph::Paragraph::make(body_, w.add_here, popover::title_style(),
                                               Token::Ink, false);
    place_ = views::paragraph::Paragraph::make(body_, place, popover::kicker_style(),
                                               Token::InkSoft, false);
    close_ = views::button::PebbleButton::icon_only(body_, design::icons::Icon::Close, w.close);
    close_->restyle();
    close_->set_action([close = std::move(close)] {
        if (close) {
            close();
        }
    });
    search_ = design::views::text_box::TextBox::make(body_, w.search, w.search, "", 1, 200);
    search_->firm_rim = true;
    search_->restyle();
    search_->layout_parts();
    // The filter is a child of the text view it watches, so Qt deletes the two together.
    search_->text_view()->installEventFilter(new PassEscape(search_->text_view()));
    scroll_ = views::page_scroll::PageScroll::make(body_, {0, 0, 1, 1});
    scroll_->set_edge_fade(EDGE_FADE);
    empty_ = views::paragraph::Paragraph::make(scroll_->document(), w.nothing_found,
                                               views::styles::caption(), Token::InkSoft, true);
    // The callbacks hold the picker weakly: a strong pointer stored in its own views would keep it
    // from reaching the destructor that retires them. Locking also keeps the picker alive until
    // the callback returns.
    const std::weak_ptr<PickerView> me = weak_from_this();
    search_->set_edited([me] {
        if (const auto self = me.lock()) {
            self->refill(true);
        }
    });
    search_->set_keys([me](Key key) {
        const auto self = me.lock();
        return self && self->key(key);
    });
}

QWidget* PickerView::root() const {
    return pebble_;
}

void PickerView::update(const EditData& data) {
    // Equal data returns early, so repeated updates cost no relayout.
    if (data == data_) {
        return;
    }
    data_ = data;
    // New data keeps the selected index, where a changed search moves the selection back to the
    // first enabled entry.
    refill(false);
}

void PickerView::refill(bool reset) {
    std::vector<Group> fresh = groups(data_, *words_, search_->text(), target_);
    const std::vector<bool> enabled = enabled_of(fresh);
    if (reset) {
        const auto first = std::ranges::find(enabled, true);
        // With nothing enabled the selection falls to 0; pick_at() refuses a disabled or absent
        // entry, so that index is harmless.
        selection_ = first == enabled.end() ? 0 : static_cast<std::size_t>(first - enabled.begin());
    }
    rows_ = rows(counts(fresh), PER_ROW);
    // Has to be compared before groups_ is replaced below. The sizes per group count, not just the
    // total: {2, 3} turning into {3, 2} moves a tile under another heading and calls for a
    // rebuild.
    const bool same_shape = counts(fresh) == counts(groups_);
    groups_ = std::move(fresh);
    if (!same_shape || tiles_.size() != enabled.size()) {
        for (views::paragraph::Paragraph* h : headings_) {
            layer::LayerHost::retire(h);
        }
        for (EditSpot* t : tiles_) {
            layer::LayerHost::retire(t);
        }
        headings_.clear();
        tiles_.clear();
        QWidget* doc = scroll_->document();
        const std::weak_ptr<PickerView> me = weak_from_this();
        std::size_t next = 0;
        for (const Group& g : groups_) {
            auto* heading = views::paragraph::Paragraph::make(
                doc, g.heading, popover::kicker_style(), Token::InkSoft, false);
            heading->show();
            headings_.push_back(heading);
            for (const Entry& e : g.entries) {
                EditSpot* tile = EditSpot::make(doc, {Kind::Entry, false, e.enabled});
                const std::size_t i = next++;
                // The action stores the index, not the entry. Reused tiles thus pick what stands
                // at their place at the time of the press, even after their texts have changed.
                tile->set_action([me, i] {
                    if (const auto self = me.lock()) {
                        self->pick_at(i);
                    }
                });
                tile->show();
                tiles_.push_back(tile);
            }
        }
        ++rebuilds_;
    }
    // Runs for reused and rebuilt views alike: with the same shape, titles, notes and enabled
    // states may still differ. Layout follows, since new texts can change the heights.
    dress();
    lay_list();
}

void PickerView::dress() {
    for (std::size_t g = 0; g < headings_.size() && g < groups_.size(); ++g) {
        headings_[g]->set_text(groups_[g].heading);
    }
    const std::vector<Entry> entries = flat(groups_);
    for (std::size_t i = 0; i < tiles_.size() && i < entries.size(); ++i) {
        const TileRow row = tile(entries[i], *words_);
        tiles_[i]->set_row(row);
        tiles_[i]->set_label(spoken(row));
    }
    mark();
}

// Sets the selection and enabled look without touching the texts, so an arrow key needs neither
// dress() nor a new layout.
void PickerView::mark() {
    const std::vector<Entry> entries = flat(groups_);
    for (std::size_t i = 0; i < tiles_.size() && i < entries.size(); ++i) {
        tiles_[i]->set_kind({Kind::Entry, i == selection_, entries[i].enabled});
    }
}

void PickerView::pick_at(std::size_t index) {
    const std::vector<Entry> entries = flat(groups_);
    if (index >= entries.size() || !entries[index].enabled || !pick_) {
        return;
    }
    // The pick may drop the picker: it runs on copies.
    const auto pick = pick_;
    const Pick what = entries[index].pick;
    pick(what);
}

// Returns whether the key was used. With no tiles it is declined; otherwise it counts as used even
// if the selection cannot move or Return meets a disabled entry.
bool PickerView::key(Key key) {
    const std::vector<bool> enabled = enabled_of(groups_);
    if (enabled.empty()) {
        return false;
    }
    if (key == Key::Return) {
        pick_at(selection_);
        return true;
    }
    const Step direction = key == Key::Up     ? Step::Up
                           : key == Key::Down ? Step::Down
                           : key == Key::Left ? Step::Previous
                                              : Step::Next;
    selection_ = step(enabled, rows_, selection_, direction);
    mark();
    scroll_to_selection();
    return true;
}

void PickerView::scroll_to_selection() {
    if (selection_ >= tiles_.size()) {
        return;
    }
    const QRectF f = tiles_[selection_]->frame();
    QScrollBar* bar = scroll_->scroller()->verticalScrollBar();
    const double v = bar->value();
    const double h = scroll_->height();
    std::optional<double> to;
    // A tile less than 10 points below the visible top, or above it, scrolls to 32 points over its
    // top, which leaves room for the 28-point heading band. A first-row tile at 32 thus scrolls to
    // 0 and shows its heading.
    if (v > f.top() - 10) {
        to = f.top() - 32;
    } else if (f.bottom() + 4 > v + h) {
        to = f.bottom() + 4 - h;
    }
    if (to) {
        // A list shorter than the page gives 0 here, which keeps the clamp's bounds in order.
        const double most = std::max(scroll_->document()->height() - h, 0.0);
        bar->setValue(static_cast<int>(std::lround(std::clamp(*to, 0.0, most))));
    }
}

// Places the title, close button and place line, and returns the y at which the search box starts.
// With a title 24 high, a button 28 high and a place line of 16, the band f is 28, the title sits
// at 22, the place line at 46 and the result is 74. fitted() calls this to measure and so moves
// the views too; lay_content() places them again for its own width.
double PickerView::head(double width) {
    const QSizeF c = close_->size();
    double room = width - 2 * PAD - c.width() - 12;
    // Written as a negation so that NaN also ends up at 80.
    if (!(room > 80)) {
        room = 80;
    }
    const double th = title_->fit(room);
    const double f = std::max(c.height(), th);
    put(title_, PAD, std::round((f - th) / 2) + PAD);
    put(close_, width - PAD - c.width(), std::round((f - c.height()) / 2) + PAD);
    const double ph = place_->fit(width - 2 * PAD);
    put(place_, PAD, f + 18);
    return f + 18 + ph + 12;
}

double PickerView::box_height() const {
    return 36;
}

double PickerView::fitted(double width, double max_height) {
    // Measured with an empty search, so the proposed height does not depend on what has been
    // typed.
    const std::vector<Group> all = groups(data_, *words_, "", target_);
    // The same sum as tile_width() for the page inside its insets: a width of 360 leaves 328 and
    // gives tiles of 100.
    const double tile = std::max(std::floor((width - 2 * PAGE_INSET - 28) / 3), 1.0);
    const double list =
        arrange(counts(all), heights_of(all, *words_, tile), width - 2 * PAGE_INSET).height;
    double h = std::ceil(head(width) + box_height() + 8 + list + 16);
    h = std::isnan(h) ? MAX_HEIGHT : std::min(h, MAX_HEIGHT);
    h = std::min(h, max_height);
    return std::isnan(h) || h < 1 ? 1 : h;
}

void PickerView::lay_content(QSizeF size) {
    // apply() compares these two sizes and lays out again only when they differ.
    wanted_ = size;
    laid_ = size;
    const double w = size.width();
    const double h = size.height();
    body_->setGeometry(QRectF(0, 0, w, h).toAlignedRect());
    const double top = head(w);
    const double box = box_height();
    search_->set_frame({PAD, top, w - 2 * PAD, box});
    const double page_top = top + box + 8;
    scroll_->setGeometry(
        QRectF(PAGE_INSET, page_top, w - 2 * PAGE_INSET, std::max(h - page_top - PAGE_INSET, 1.0))
            .toAlignedRect());
    // Comes after the scroll area has its geometry, because lay_list() reads its width and height.
    lay_list();
}

void PickerView::lay_list() {
    double width = scroll_->width();
    if (!(width >= 1)) {
        width = 1;
    }
    const std::vector<std::size_t> n = counts(groups_);
    Arranged laid = arrange(n, heights_of(groups_, *words_, tile_width(width)), width);
    // A list taller than the page gives up 8 points to the scroller and is arranged a second time.
    // The heights are measured anew because the tiles get narrower: 328 becomes 320, and 100
    // becomes 97.
    if (laid.height > scroll_->height() && width > SCROLLER + 1) {
        width -= SCROLLER;
        laid = arrange(n, heights_of(groups_, *words_, tile_width(width)), width);
    }
    for (std::size_t g = 0; g < headings_.size() && g < laid.headings.size(); ++g) {
        const double hh = headings_[g]->fit(width - 12);
        // Sets the heading's lower edge 6 points above the end of its band: a band at 4 and a text
        // 14 high put it at 12.
        put(headings_[g], 6, laid.headings[g] + 28 - hh - 6);
    }
    for (std::size_t i = 0; i < tiles_.size() && i < laid.tiles.size(); ++i) {
        tiles_[i]->set_frame(laid.tiles[i]);
    }
    double content = laid.height;
    if (groups_.empty()) {
        empty_->show();
        const double eh = empty_->fit(width - 12);
        put(empty_, 6, 12);
        // 12 points above the message and 12 below it.
        content = eh + 24;
    } else {
        empty_->hide();
    }
    scroll_->finish(content);
}

void PickerView::apply(const QRectF& rect, double content_opacity, double backdrop_opacity) {
    pebble_->set_frame(rect);
    clip_->setGeometry(QRectF(QPointF(views::View::child_origin()), rect.size()).toAlignedRect());
    if (laid_ != wanted_) {
        lay_content(wanted_);
    }
    // Keeps the body's lower edge on the pebble's while their heights differ: a body laid out at
    // 500 in a pebble of 300 moves to -200, and the clip hides its upper part.
    body_->move(0, static_cast<int>(std::lround(rect.height() - laid_.height())));
    if (content_opacity >= 1) {
        // Full opacity removes the effect, and Qt deletes it, so the body is painted directly
        // again. Below that an existing effect is reused.
        body_->setGraphicsEffect(nullptr);
    } else {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(body_->graphicsEffect());
        if (effect == nullptr) {
            effect = new QGraphicsOpacityEffect(body_);
            body_->setGraphicsEffect(effect);
        }
        effect->setOpacity(std::max(content_opacity, 0.0));
    }
    layer::quietly([&] { pebble_->content().set_opacity(std::clamp(backdrop_opacity, 0.0, 1.0)); });
}

void PickerView::focus() {
    search_->focus();
}

void PickerView::set_search(std::string text) {
    search_->set_text(std::move(text));
    // Runs after the text is set, because refill() reads the search from the box.
    refill(true);
}

}  // namespace quenlo::ui::pocket::edit::picker
