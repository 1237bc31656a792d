// The editor's layout pass over the views: the arrangement (arrange.hpp)
// turned into frames for the cards, the backdrop, the bar, the start screen
// and every mark, the records the gestures and keys read, the cards that
// moved sprung to their new places, and the lifted look of the card in hand.

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/bubble/bubble_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/kept.hpp"
#include "ui/pocket/edit/frame/parts.hpp"
#include "ui/pocket/edit/grid/grid_pop.hpp"
#include "ui/pocket/edit/grid/offers.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using design::palette::Token;
using design::views::View;
using spot::EditSpot;
using spot::Kind;
using spot::SpotKind;

// Splits the rectangle into an origin and a size for the shared placing helper. The callers below
// pass rectangles that down() has already turned to y from the top.
void place_in(QWidget* child, const QRectF& r) {
    design::views::place(child, r.topLeft(), r.size());
}

// Writes the opacity only when it differs from the layer's model value, so a pass that changes
// nothing leaves the layer alone. A null widget, or one that is no View, fails the cast and is
// passed over.
void set_alpha(QWidget* view, double alpha) {
    if (auto* v = dynamic_cast<View*>(view); v != nullptr && v->root().model().opacity != alpha) {
        layer::quietly([&] { v->root().set_opacity(alpha); });
    }
}

// Takes null, so a mark without a tag needs no check first. The caller's pointer is left as it
// was: one that stays in use has to be cleared by hand, as lay_choice_tag does.
void drop(EditSpot* spot) {
    if (spot == nullptr) {
        return;
    }
    // A mark that goes takes the keyboard focus with it: Qt would hand it
    // to the next mark in its chain, which stands for some other card.
    if (spot->hasFocus()) {
        spot->clearFocus();
    }
    layer::LayerHost::retire(spot);
}

template <class Views>
bool holds_focus(const Views& views) {
    // A null entry counts as not focused.
    return std::ranges::any_of(views,
                               [](const QWidget* v) { return v != nullptr && v->hasFocus(); });
}

// The card of a profile's slot; none past its slots.
mp::CardId card_in(const mp::Profile& profile, std::size_t slot) {
    return slot < profile.slots.size() ? profile.slots[slot].card : mp::CardId{};
}

// What a "+" place says it adds to.
std::string plus_label(const EditTexts& t, const cells::Target& target) {
    // Rows and columns count from zero in a target and from one in the words: an edge target with
    // first 2 reads as row or column 3.
    switch (target.kind) {
        case cells::Kind::Cell:
            return fill(t, t.add_to, {{"place", place_of(t, target.first, target.second)}});
        case cells::Kind::Top:
            return fill(t, t.add_row, {{"n", std::to_string(target.first + 1U)}});
        case cells::Kind::Right:
            return fill(t, t.add_column, {{"n", std::to_string(target.first + 1U)}});
    }
    return {};
}

}  // namespace

// The templates an empty pocket may start from.
constexpr std::array<std::string_view, 4> START_TEMPLATES{"2x2", "3x2", "chat_right", "chat_alone"};

// Runs when lay_start resets start_. The list's view is retired while the OptionList that made it
// still lives, since members are destroyed only after this body. The null checks cover a Start
// that was not filled in completely.
EditFrame::Start::~Start() {
    if (templates && templates->view() != nullptr) {
        layer::LayerHost::retire(templates->view());
    }
    for (QWidget* view :
         {static_cast<QWidget*>(plus), static_cast<QWidget*>(title), static_cast<QWidget*>(note)}) {
        if (view != nullptr) {
            layer::LayerHost::retire(view);
        }
    }
}

// The arrangement measures y from the bottom, Qt from the top. With height_ 500, a rectangle at y
// 20 and 100 tall gets a top of 500 - 20 - 100 = 380. It depends on height_, so lay_out must store
// the new height before it places anything.
QRectF EditFrame::down(const layout::Rect& r) const {
    return {r.x, height_ - r.y - r.height, r.width, r.height};
}

// The way back from down(), for pointer positions: window coordinates become local to over_, lose
// the child origin, then count from the bottom. With height_ 500 a local y of 380 gives 120.
// Without over_ or its window the answer is the zero point, which callers can't tell from a real
// corner.
Point EditFrame::up(QPointF window) const {
    if (over_ == nullptr || over_->window() == nullptr) {
        return {};
    }
    const QPointF local = over_->mapFrom(over_->window(), window) - View::child_origin();
    return {local.x(), height_ - local.y()};
}

// The kind comes as a bare number and is cast back, so callers pass the value of a real Kind.
// Shown explicitly because Qt keeps a child hidden when it is added to a parent already on screen.
EditSpot* EditFrame::make_spot(QWidget* parent, std::uint8_t kind) {
    EditSpot* spot = EditSpot::make(parent, {static_cast<Kind>(kind), false, false});
    spot->show();
    return spot;
}

// Builds the start screen on the first call, then on every call renews the template options and
// measures again. It must run before the arrangement, which takes the returned size, while
// lay_start places the parts afterwards from the numbers stored here. Two cells of 100 with a gap
// of 10 give a width of 210.
layout::Size EditFrame::start_size(const arrange::Metrics& m) {
    const double w = 2 * m.cell + m.gap;
    if (!start_) {
        start_ = std::make_unique<Start>();
        start_->plus = EditSpot::make(under_, {Kind::Plus, false, true});
        start_->plus->set_label(
            fill(words_->texts, words_->texts.add_to, {{"place", place_of(words_->texts, 0, 0)}}));
        // The action holds the frame weakly: a press that arrives after the frame is gone does
        // nothing, and the button does not keep the frame alive.
        start_->plus->set_action([weak = me()] {
            if (const auto self = weak.lock()) {
                self->plus_pressed(cells::Target::cell(0, 0));
            }
        });
        start_->title = design::views::paragraph::Paragraph::make(
            under_, words_->texts.empty, design::views::styles::title(), Token::Ink, true);
        start_->note = design::views::paragraph::Paragraph::make(
            under_, words_->texts.empty_about, design::views::styles::body(), Token::InkSoft, true);
        start_->templates = std::make_unique<design::views::option_list::OptionList>(
            under_, words_->texts.templates, Token::Surface);
        for (QWidget* v :
             {static_cast<QWidget*>(start_->plus), static_cast<QWidget*>(start_->title),
              static_cast<QWidget*>(start_->note),
              static_cast<QWidget*>(start_->templates->view())}) {
            v->show();
        }
    }
    // The templates, those this screen or the brain cannot take disabled.
    const EditData& data = model_.data();
    std::vector<design::views::option_list::Opt> options;
    std::vector<std::string_view> codes;
    // codes grows in step with options, so the index the list reports finds its template even when
    // an unknown code was skipped.
    for (const std::string_view code : START_TEMPLATES) {
        const auto tmpl = mp::templates::Template::of(code);
        if (!tmpl) {
            continue;
        }
        design::views::option_list::Opt opt;
        opt.title = grid::template_name(words_->grid, *tmpl);
        opt.glyph = grid::template_marks(*tmpl);
        // A template with a chat needs data.talk; without it the row stays in the list, disabled,
        // with the reason as its note.
        if (tmpl->chat && !data.talk) {
            opt.note = words_->texts.chat_brain;
            opt.enabled = false;
        }
        // A template wider than the room is disabled too, without a note of its own: three columns
        // in a room of two, for example.
        if (room_of(data).columns < tmpl->columns) {
            opt.enabled = false;
        }
        options.push_back(std::move(opt));
        codes.push_back(code);
    }
    start_->templates->set_options(std::move(options));
    // Set again on every pass with its own copy of codes, so the indexes match the options just
    // given. The profile is read at the press, not now, so the edit goes to the one current then.
    start_->templates->set_action([weak = me(), codes](std::size_t i) {
        const auto self = weak.lock();
        if (!self || i >= codes.size()) {
            return;
        }
        if (const auto tmpl = mp::templates::Template::of(codes[i])) {
            self->send_with(PocketEdit::Template{current_of(self->model_.data()), *tmpl}, true);
        }
    });
    const double t = start_->title->fit(w);
    const double n = start_->note->fit(w);
    const double l = start_->templates->fit(w);
    start_->width = w;
    start_->gap = m.gap;
    start_->list = l;
    // Bottom to top: list, gap, note, 2 points, title, gap, the 112 point "+". With a list of 200,
    // a gap of 10, a note of 40 and a title of 30 that is 200 + 10 + 40 + 2 + 30 + 10 + 112 = 404.
    // lay_start undoes the same sum, so the two must change together.
    start_->height = l + m.gap + n + m.gap + 112 + t + 2;
    return {w, start_->height};
}

void EditFrame::lay_start(const arrange::Arranged& a) {
    // Once the arrangement has no start, the widgets are retired and forgotten; the next empty
    // pocket builds new ones in start_size.
    if (!a.start || !start_) {
        start_.reset();
        return;
    }
    const double w = start_->width;
    const double h = start_->height;
    const double t = start_->title->size().height();
    const double n = start_->note->size().height();
    // From the top: the big "+", the title under it, the note 2 points lower.
    const double title_y = h - (start_->gap + 112) - t;
    // With the 404 of the example in start_size, the "+" starts at 292, the title at 404 - 122 -
    // 30 = 252, the note at 252 - 2 - 40 = 210 and the list at 210 - 10 - 200 = 0, exactly the
    // bottom of the block.
    place_in(start_->plus, down({a.x0, a.y0 + h - 112, w, 112}));
    place_in(start_->title, down({a.x0, a.y0 + title_y, w, t}));
    place_in(start_->note, down({a.x0, a.y0 + title_y - 2 - n, w, n}));
    const double l = start_->list;
    place_in(start_->templates->view(),
             down({a.x0, a.y0 + title_y - 2 - n - start_->gap - l, w, l}));
}

// One pass, in an order that matters: arrange, store the size that down() needs, place the marks,
// let the card in hand override its rectangle, fill the records, spring the moves from the last
// pass's frames, and only then size the layers around the popover. The caller gets top-down card
// rectangles back; the cards themselves are not placed here.
EditFrame::Placement EditFrame::lay_out(const Inputs& in) {
    // The arrangement.
    std::vector<arrange::CardIn> cards;
    cards.reserve(in.cards.size());
    for (const CardInput& c : in.cards) {
        // Order counts: the rectangles that come back are read by the same index as in.cards, and
        // a mark names its card by that index.
        cards.push_back({c.id, c.spot, c.height});
    }
    arrange::Inputs ai;
    ai.cards = cards;
    if (in.chat != nullptr) {
        ai.chat = in.chat_spot;
    }
    if (in.field != nullptr) {
        ai.field = in.field_height;
    }
    ai.metrics = in.metrics;
    ai.preview = &preview_;
    // A picker opened from an edge "+" tells the arrangement which edge it adds to; one opened on
    // a cell sets no edge.
    if (pop_ && pop_->kind == popover::PopKind::Picker &&
        pop_->target.kind != popover::Target::Kind::Cell) {
        ai.edge =
            pop_->target.kind == popover::Target::Kind::Top ? cells::Kind::Top : cells::Kind::Right;
    }
    if (bar_) {
        // The narrowest bar holds the first pill, the done button and 28 points of space. With no
        // pills yet 80 stands in for the pill, so a done button of 60 gives 168.
        const double pill = bar_->pills().empty() ? 80 : bar_->pills().front()->pill_width();
        ai.bar_min = pill + bar_->done()->fitting_width() + 20 + 8;
        // Captures this plainly, which holds because ai lives no longer than this call.
        ai.bar_height = [this](double w) { return bar_->fit(w); };
    }
    if (profile_of(model_.data()).slots.empty()) {
        ai.start = start_size(in.metrics);
    }
    const arrange::Arranged a = arrange::arrange(model_.data(), words_->texts, ai);
    // Everything below goes through down(), which reads height_. Placing anything before these two
    // lines would use the last pass's height.
    width_ = a.width;
    height_ = a.height;

    // The backdrop, the bar, the name box over it.
    place_in(backdrop_, down(a.backdrop));
    if (bar_) {
        place_in(bar_->root(), down(a.bar));
    }
    place_rename();
    // Starts afresh on each pass; the card in hand is added near the end, once its rectangle is
    // final.
    occupied_ = {down(a.backdrop), down(a.bar)};
    // An arrangement without cells leaves the last grid standing, while field_rect_ below is
    // overwritten even with nothing.
    if (a.cells) {
        cells_ = *a.cells;
    }
    field_rect_ = a.field_rect;
    lay_start(a);

    Placement out;
    for (const layout::Rect& r : a.card_rects) {
        out.card_rects.push_back(down(r));
    }
    if (a.chat_rect) {
        out.chat_rect = down(*a.chat_rect);
    }
    if (a.field_rect) {
        out.field_rect = down(*a.field_rect);
    }
    // The marks come first, so that marks_ and ghosts_ match this arrangement when the records
    // below look them up. lay_lift then rewrites the moving card's entry in out, which has to
    // happen before laid copies those rectangles.
    lay_marks(a, in);
    lay_lift(a, out);

    // The records.
    card_frames_.clear();
    // Kept in the arrangement's bottom-up coordinates, so readers turn them with down(). They must
    // be filled before spring_moves, which looks up the moving slot here.
    for (const arrange::Marked& m : a.marks) {
        card_frames_.emplace_back(m.slot, m.rect);
    }
    spots_.clear();
    // Bottom-up as well, the same system as the points up() returns.
    for (const arrange::Plus& p : a.plus) {
        spots_.emplace_back(p.target, p.rect);
    }
    std::vector<look::Laid> laid;
    std::vector<View*> views;
    std::vector<std::vector<QWidget*>> mark_views;
    card_views_.clear();
    // Goes by the slot that lay_card_mark has just written into index, not by the position in
    // marks_.
    const auto marks_of = [this](std::size_t slot) {
        std::vector<QWidget*> v;
        for (const Marks& m : marks_) {
            if (m.index == slot) {
                for (QWidget* w : m.views()) {
                    v.push_back(w);
                }
            }
        }
        return v;
    };
    // laid, views and mark_views grow together, one entry each per card, since spring_moves uses a
    // single index for all three. A view added to one and not the others would slide the wrong
    // card.
    for (std::size_t i = 0; i < in.cards.size(); ++i) {
        card_views_.emplace_back(in.cards[i].id, in.cards[i].view);
        laid.push_back({in.cards[i].id,
                        {out.card_rects[i].x(), out.card_rects[i].y(), out.card_rects[i].width(),
                         out.card_rects[i].height()}});
        views.push_back(in.cards[i].view);
        // Finds the slot through the mark that names this card. A card no mark names gets an empty
        // list and moves without marks.
        const auto slot = [&]() -> std::optional<std::size_t> {
            for (const auto& m : a.marks) {
                if (m.card == i) {
                    return m.slot;
                }
            }
            return std::nullopt;
        }();
        mark_views.push_back(slot ? marks_of(*slot) : std::vector<QWidget*>{});
    }
    // The chat is not among in.cards, so it joins the records under a fixed id and finds its slot
    // through the profile.
    if (in.chat != nullptr && out.chat_rect) {
        const mp::CardId chat("pocket/chat");
        card_views_.emplace_back(chat, in.chat);
        laid.push_back({chat,
                        {out.chat_rect->x(), out.chat_rect->y(), out.chat_rect->width(),
                         out.chat_rect->height()}});
        views.push_back(in.chat);
        const auto slot = arrange::chat_slot(profile_of(model_.data()));
        mark_views.push_back(slot ? marks_of(*slot) : std::vector<QWidget*>{});
    }
    // Placeholders spring like cards. Their views come from ghosts_, which lay_ghosts has just put
    // in the order of a.ghosts.
    for (std::size_t i = 0; i < a.ghosts.size() && i < ghosts_.size(); ++i) {
        const QRectF r = down(a.ghosts[i].rect);
        card_views_.emplace_back(a.ghosts[i].card, ghosts_[i].second);
        laid.push_back({a.ghosts[i].card, {r.x(), r.y(), r.width(), r.height()}});
        views.push_back(ghosts_[i].second);
        mark_views.push_back(marks_of(a.ghosts[i].slot));
    }
    spring_moves(laid, views, mark_views);
    // Replaced only after spring_moves has compared the old frames with the new. For a dragged
    // card this keeps the place under the finger, so on the pass after the drop that is where it
    // is known to have been.
    moved_from_ = std::move(laid);

    // The popover, which may make the editor taller.
    double total = height_;
    double wide = width_;
    // Starts from the arrangement's own size. height_ stays as it was, so what is already placed
    // keeps its distance from the top and extra height opens at the bottom.
    make_pop(wide, total);
    // The card layer is no view: its children take frames, not placings.
    for (EditSpot* v : {under_, over_}) {
        // Rounded up to whole points, 412.3 to 413, so the last fraction is not cut off;
        // out.height is rounded the same way. The frame is set only when it changed.
        if (const QRectF f(0, 0, wide, std::ceil(total)); v->frame() != f) {
            v->set_frame(f);
        }
    }
    // Restacking repaints everything: only when a view came in between.
    const QList<QWidget*> siblings =
        card_layer_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Qt lists children from the lowest to the topmost, so under_ belongs at the front and over_
    // at the back.
    if (!siblings.isEmpty() && siblings.front() != under_) {
        under_->lower();
    }
    if (!siblings.isEmpty() && siblings.back() != over_) {
        over_->raise();
    }
    // The place under the finger counts as occupied too, widened to whole points so that it covers
    // the card completely.
    if (const Drag* d = hands_.drag(); d != nullptr && d->lifted) {
        for (std::size_t i = 0; i < in.cards.size(); ++i) {
            if (in.cards[i].id == d->card) {
                occupied_.push_back(out.card_rects[i].toAlignedRect());
            }
        }
    }
    // Left until the marks are made, placed and stacked, so the one that is to take the focus can
    // exist by now.
    take_waiting_focus();
    out.width = wide;
    out.height = std::ceil(total);
    return out;
}

// The ask field uses this too, under its reserved ASK_FIELD_SLOT.
bool EditFrame::bubble_shows(std::size_t slot) const {
    return pop_ && pop_->kind == popover::PopKind::Bubble && pop_->slot == slot;
}

// Whether to open or close is decided at the press, not when the action is made, so one action
// does both. A press the model finds too soon is dropped.
std::function<void()> EditFrame::bubble_toggle(std::size_t slot) {
    return [weak = me(), slot] {
        const auto self = weak.lock();
        if (!self || self->model_.too_soon(self->now())) {
            return;
        }
        self->set_pop(self->bubble_shows(slot) ? std::nullopt
                                               : std::optional(popover::Wanted::bubble(slot)));
    };
}

// One handler for both gestures: grip picks resizing over dragging. The window position is turned
// bottom-up first, to match card_frames_ and spots_. Only a drag is given the time.
std::function<bool(spot::Press, QPointF, double)> EditFrame::mark_drag(std::size_t slot,
                                                                       bool grip) {
    return [weak = me(), slot, grip](spot::Press press, QPointF at, double time) {
        const auto self = weak.lock();
        if (!self) {
            return false;
        }
        const Point p = self->up(at);
        // A cast by number: spot::Press and the frame's own Press have to list their phases in the
        // same order.
        const auto phase = static_cast<Press>(press);
        return grip ? self->grip_press(slot, phase, p) : self->drag_press(slot, phase, p, time);
    };
}

void EditFrame::lay_marks(const arrange::Arranged& a, const Inputs& in) {
    lay_card_marks(a, in);
    lay_ghosts(a);
    lay_plus(a);
    lay_field_marks(a);
}

// Card marks, one per entry, each kept with its card.
void EditFrame::lay_card_marks(const arrange::Arranged& a, const Inputs& in) {
    // Leaves marks_ as long as a.marks and in the same order, which is what lets the loop pair
    // them by index.
    bool made = keep_card_marks(a);
    const auto moving = hands_.moving_slot();
    for (std::size_t i = 0; i < a.marks.size(); ++i) {
        const arrange::Marked& e = a.marks[i];
        Marks& m = marks_[i];
        // The call stands before the "||" on purpose: the other way round, once made was true the
        // remaining cards would not be laid at all.
        made = lay_card_mark(m, e, in) || made;
        // The marks of the moving card go transparent instead of hidden, because Qt takes the
        // keyboard focus from a widget that is hidden.
        const double alpha = moving == e.slot ? 0.0 : 1.0;
        for (QWidget* v : m.views()) {
            set_alpha(v, alpha);
        }
    }
    // New widgets enter on top of their siblings, so the stacking is put right only when something
    // was made.
    if (made) {
        raise_marks();
    }
}

// Matches old marks to new entries by card id, not by slot. If the first slot goes and the second
// card becomes slot 0, that card keeps its own widgets, and with them its focus. Returns whether
// any had to be made; index and id are written later, in lay_card_mark.
bool EditFrame::keep_card_marks(const arrange::Arranged& a) {
    const mp::Profile& profile = profile_of(model_.data());
    std::vector<mp::CardId> had;
    std::vector<bool> focused;
    for (const Marks& m : marks_) {
        had.push_back(m.id);
        focused.push_back(holds_focus(m.views()));
    }
    std::vector<mp::CardId> wanted;
    for (const arrange::Marked& e : a.marks) {
        wanted.push_back(card_in(profile, e.slot));
    }
    bool made = false;
    marks_ = kept::rearranged(
        marks_, kept::reuse(had, focused, wanted, std::equal_to<>{}),
        [&] {
            made = true;
            Marks m;
            m.card = make_spot(over_, static_cast<std::uint8_t>(Kind::Outline));
            m.remove = make_spot(over_, static_cast<std::uint8_t>(Kind::Remove));
            m.resize = make_spot(over_, static_cast<std::uint8_t>(Kind::Grip));
            return m;
        },
        [](const Marks& m) {
            // The cast relies on every view of a Marks being an EditSpot, which holds for the four
            // kinds made here and in lay_choice_tag.
            for (QWidget* v : m.views()) {
                drop(static_cast<EditSpot*>(v));
            }
        });
    return made;
}

// Renews everything on a mark that may just have changed slot: places, labels and actions. Returns
// true when a tag was made, so the caller restacks.
bool EditFrame::lay_card_mark(Marks& m, const arrange::Marked& e, const Inputs& in) {
    const EditData& data = model_.data();
    const mp::Profile& profile = profile_of(data);
    const EditTexts& t = words_->texts;
    m.index = e.slot;
    m.id = card_in(profile, e.slot);
    // Null when the entry's slot lies past the profile's slots; the words below are then empty.
    const mp::Slot* slot = e.slot < profile.slots.size() ? &profile.slots[e.slot] : nullptr;
    const std::string title = slot != nullptr ? title_of(data, slot->card.text, t) : "";
    const std::string where =
        slot != nullptr && slot->at ? place_of(t, slot->at->column, slot->at->row) : "";
    const std::string size =
        slot != nullptr ? size_name(t, slot->size.columns, slot->size.rows, profile.grid.columns)
                        : "";
    m.card->setVisible(e.visible);
    place_in(m.card, down(arrange::outline_of(e.rect)));
    // Without known radii the outline keeps those it had.
    if (e.card && *e.card < in.cards.size() && in.cards[*e.card].radii) {
        m.card->set_radii(*in.cards[*e.card].radii);
    }
    // Marked as current while its bubble is open or the model holds its slot. An empty held()
    // equals no slot.
    m.card->set_current(bubble_shows(e.slot) || model_.held() == e.slot);
    m.card->set_label(title + ", " + where + ", " + size);
    // The slot is baked into the action, so a kept mark needs a new one on every pass or it would
    // go on acting for its old slot.
    m.card->set_action(bubble_toggle(e.slot));
    m.card->set_drag(mark_drag(e.slot, false));
    m.resize->setVisible(e.visible);
    place_in(m.resize, down(arrange::grip_of(e.rect)));
    m.resize->set_label(fill(t, t.resize_card, {{"card", title}, {"size", size}}));
    m.resize->set_drag(mark_drag(e.slot, true));
    place_in(m.remove, down(arrange::remove_of(e.rect)));
    m.remove->set_label(fill(t, t.remove_card, {{"card", title}}));
    // The mark is held through a QPointer, which turns null if the widget is deleted, so closing
    // the popover first cannot leave a dangling pointer for the focus check after it.
    m.remove->set_action([weak = me(), index = e.slot, mark = QPointer<EditSpot>(m.remove)] {
        const auto self = weak.lock();
        if (!self || self->model_.too_soon(self->now())) {
            return;
        }
        self->set_pop(std::nullopt);
        if (mark != nullptr && mark->hasFocus()) {
            // Pressed from the keyboard: it stays on the emptied cell.
            self->take_out(index);
        } else {
            self->send_with(PocketEdit::Remove{current_of(self->model_.data()), index}, true);
        }
    });
    return lay_choice_tag(m, slot, e);
}

// A choice tile's tag, made or dropped as the slot holds one or not.
bool EditFrame::lay_choice_tag(Marks& m, const mp::Slot* slot, const arrange::Marked& e) {
    const EditTexts& t = words_->texts;
    bool made = false;
    const bool choice = slot != nullptr && slot->card.base() == "pocket/choice";
    if (choice && m.tag == nullptr) {
        m.tag = make_spot(over_, static_cast<std::uint8_t>(Kind::Tag));
        made = true;
    } else if (!choice && m.tag != nullptr) {
        drop(m.tag);
        // drop() only retires the widget. Without this the next pass would take the tag for a live
        // one.
        m.tag = nullptr;
    }
    if (m.tag != nullptr) {
        place_in(m.tag, down(arrange::tag_of(e.rect)));
        // slot cannot be null here: a tag survives the lines above only when choice is true, and
        // that needs a slot.
        const std::string& label = slot->urgent ? t.tag_urgent : t.choice;
        m.tag->set_label(label);
        m.tag->setToolTip(QString::fromStdString(label));
        m.tag->set_action(bubble_toggle(e.slot));
    }
    return made;
}

void EditFrame::raise_marks() {
    // Round buttons above every outline, the bar above all marks. The tag of
    // a card reaches over the grip of the card above it, so the grips come
    // last: a card's only resize handle stays whole, while what the tag does,
    // the card's outline does too.
    for (const Marks& m : marks_) {
        m.remove->raise();
        if (m.tag != nullptr) {
            m.tag->raise();
        }
    }
    // A second loop, not a line in the first: there a later card's tag would still be raised over
    // an earlier card's grip.
    for (const Marks& m : marks_) {
        m.resize->raise();
    }
    if (bar_) {
        bar_->root()->raise();
    }
}

// Placeholders, each kept with its card too.
void EditFrame::lay_ghosts(const arrange::Arranged& a) {
    // A ghost pair holds just a slot and a view, so the card ids to match by are kept beside it in
    // ghost_cards_, in the same order.
    std::vector<bool> focused;
    for (const auto& [slot, view] : ghosts_) {
        focused.push_back(view->hasFocus());
    }
    std::vector<mp::CardId> wanted;
    for (const arrange::Ghost& g : a.ghosts) {
        wanted.push_back(g.card);
    }
    ghosts_ = kept::rearranged(
        ghosts_, kept::reuse(ghost_cards_, focused, wanted, std::equal_to<>{}),
        [&] {
            // The 0 is a filler; the loop below writes the real slot.
            return std::pair<std::size_t, EditSpot*>(
                0, make_spot(under_, static_cast<std::uint8_t>(Kind::Ghost)));
        },
        [](const auto& ghost) { drop(ghost.second); });
    // Only after the matching, which still needs the old ids.
    ghost_cards_ = std::move(wanted);
    const auto moving = hands_.moving_slot();
    for (std::size_t i = 0; i < a.ghosts.size(); ++i) {
        const arrange::Ghost& g = a.ghosts[i];
        // Bound by reference, so setting slot updates the pair inside ghosts_.
        auto& [slot, view] = ghosts_[i];
        slot = g.slot;
        place_in(view, down(g.rect));
        view->set_label(g.title + ", " + g.note);
        view->set_row({g.title, g.note, "", false, false, std::nullopt});
        view->set_action(bubble_toggle(g.slot));
        view->set_drag(mark_drag(g.slot, false));
        view->set_current(bubble_shows(g.slot));
        // As with card marks, the one being moved turns transparent and keeps its widget.
        set_alpha(view, moving == g.slot ? 0.0 : 1.0);
    }
}

// "+" places, each kept with its place.
void EditFrame::lay_plus(const arrange::Arranged& a) {
    std::vector<cells::Target> had;
    std::vector<bool> focused;
    for (const auto& [target, view] : plus_) {
        had.push_back(target);
        focused.push_back(view->hasFocus());
    }
    std::vector<cells::Target> wanted;
    for (const arrange::Plus& p : a.plus) {
        wanted.push_back(p.target);
    }
    // Compares places, not whole targets, so a "+" that stays put keeps its widget and its focus.
    const auto same = [](const cells::Target& x, const cells::Target& y) {
        return x.same_place(y);
    };
    plus_ = kept::rearranged(
        plus_, kept::reuse(had, focused, wanted, same),
        [&] {
            return std::pair<cells::Target, EditSpot*>(
                cells::Target{}, make_spot(under_, static_cast<std::uint8_t>(Kind::Plus)));
        },
        [](const auto& plus) { drop(plus.second); });
    for (std::size_t i = 0; i < a.plus.size(); ++i) {
        const arrange::Plus& p = a.plus[i];
        auto& [target, view] = plus_[i];
        target = p.target;
        // A kept "+" may switch between compact and full from one pass to the next, so the kind is
        // set again.
        view->set_kind({Kind::Plus, p.compact, false});
        place_in(view, down(p.rect));
        view->set_label(plus_label(words_->texts, p.target));
        // Copies the target: p belongs to the arrangement, which is gone by the time of a press.
        view->set_action([weak = me(), target = p.target] {
            if (const auto self = weak.lock()) {
                self->plus_pressed(target);
            }
        });
        // The "+" whose picker is open shows as current. The popover has a target type of its own,
        // converted before the places are compared.
        view->set_current(pop_ && pop_->kind == popover::PopKind::Picker &&
                          from_popover(pop_->target).same_place(p.target));
    }
}

// The ask field's two marks, kept while it hides.
void EditFrame::lay_field_marks(const arrange::Arranged& a) {
    // Made once, in this order: the code below takes index 0 as the outline and 1 as the remove
    // button.
    if (field_.empty()) {
        field_.push_back(make_spot(over_, static_cast<std::uint8_t>(Kind::Outline)));
        field_.push_back(make_spot(over_, static_cast<std::uint8_t>(Kind::Remove)));
    }
    const bool field = a.field_rect.has_value();
    for (EditSpot* v : field_) {
        v->setVisible(field);
    }
    if (!field) {
        return;
    }
    const EditTexts& t = words_->texts;
    const layout::Rect& f = *a.field_rect;
    place_in(field_[0], down(arrange::outline_of(f)));
    field_[0]->set_label(model_.data().talk ? t.field : t.field + ", " + t.field_brain);
    // The field has no slot in the profile, so a reserved number lets it share the cards' bubble
    // code.
    field_[0]->set_current(bubble_shows(popover::ASK_FIELD_SLOT));
    field_[0]->set_action(bubble_toggle(popover::ASK_FIELD_SLOT));
    place_in(field_[1], down(arrange::remove_of(f)));
    field_[1]->set_label(fill(t, t.remove_card, {{"card", t.field}}));
    field_[1]->set_action([weak = me()] {
        const auto self = weak.lock();
        if (!self || self->model_.too_soon(self->now())) {
            return;
        }
        self->set_pop(std::nullopt);
        self->send_with(PocketEdit::AskField{current_of(self->model_.data()), false}, true);
    });
}

// Draws what is in hand: the card leaves its arranged place for the pointer or the new size, and
// lift_ marks the place the arrangement gives it. With no moving slot, or no mark for it, lift_
// hides and out stays as arranged.
void EditFrame::lay_lift(const arrange::Arranged& a, Placement& out) {
    const auto moving = hands_.moving_slot();
    const arrange::Marked* entry = nullptr;
    if (moving) {
        for (const auto& m : a.marks) {
            if (m.slot == *moving) {
                entry = &m;
                break;
            }
        }
    }
    if (entry == nullptr) {
        lift_->hide();
        return;
    }
    const layout::Rect& r = entry->rect;
    if (const Drag* d = hands_.drag()) {
        if (entry->card && *entry->card < out.card_rects.size()) {
            // The pointer less the point where the card was taken, rounded to whole points:
            // pointer x 150.4 with a grab of 30 gives 120.
            out.card_rects[*entry->card] =
                down({std::round(d->last.x - d->grab.x), std::round(d->last.y - d->grab.y),
                      d->size.x, d->size.y});
        }
        lift_->set_kind({Kind::Hollow, false, false});
        place_in(lift_, down(r));
    } else if (const Grip* g = hands_.grip()) {
        if (entry->card && *entry->card < out.card_rects.size()) {
            // Resizing holds the top edge. Bottom-up, a card at y 100 and 80 tall has its top at
            // 180; a grip 120 tall gives y 60, and the top is still 180.
            out.card_rects[*entry->card] =
                down({r.x, r.y + r.height - g->rect.height, g->rect.width, g->rect.height});
        }
        lift_->set_kind({Kind::Hollow, true, false});
        // 4 points wider on every side: 100 by 80 becomes 108 by 88.
        place_in(lift_, down({r.x - 4, r.y - 4, r.width + 8, r.height + 8}));
    }
    lift_->show();
}

// Compares this pass's frames with moved_from_ and plays a slide for each planned move. The three
// lists share one index, and card_frames_ must already hold this pass, since the reference point,
// the middle of the moving slot, is read from it.
void EditFrame::spring_moves(const std::vector<look::Laid>& laid, const std::vector<View*>& views,
                             const std::vector<std::vector<QWidget*>>& marks) {
    std::optional<mp::CardId> dragged;
    std::optional<QPointF> reference;
    if (const Drag* d = hands_.drag(); d != nullptr && d->lifted) {
        dragged = d->card;
    }
    if (const auto moving = hands_.moving_slot()) {
        for (const auto& [slot, rect] : card_frames_) {
            if (slot == *moving) {
                const QRectF r = down(rect);
                reference = r.center();
            }
        }
    }
    // Taken and cleared in one step, so a settling card counts for a single pass.
    const auto settling = std::exchange(settling_, std::nullopt);
    const bool reduced = design::motion::reduced();
    // One start time for all slides, so cards and their marks stay in step.
    const double at = layer::now();
    for (const look::Slide& s :
         look::plan_moves(laid, moved_from_, dragged, settling, reference, reference.has_value())) {
        // Top-down deltas: a card that was lower on screen starts lower.
        look::Slide up = s;
        up.dy = -s.dy;
        look::play_slide(views[s.index]->root(), up, reduced, at);
        look::Slide marks_slide = up;
        // Marks travel with their card but are not squashed with it.
        marks_slide.squash = false;
        for (QWidget* w : marks[s.index]) {
            if (auto* v = dynamic_cast<View*>(w)) {
                look::play_slide(v->root(), marks_slide, reduced, at);
            }
        }
    }
}

// Runs on the card_views_ that lay_out recorded, so it has to follow it. A lifted drag comes
// before a held card; the drag tilts with its velocity, unless motion is reduced, and a held card
// stays level.
void EditFrame::after_layout() {
    std::optional<mp::CardId> card;
    double angle = 0;
    const Drag* d = hands_.drag();
    if (d != nullptr && d->lifted) {
        card = d->card;
        angle = design::motion::reduced() ? 0.0 : look::tilt_of(d->velocity);
    } else if (const auto held = model_.held()) {
        const auto& slots = profile_of(model_.data()).slots;
        // The held slot may lie past the slots if the profile has shrunk; then no card is lifted.
        if (*held < slots.size()) {
            card = slots[*held].card;
        }
    }
    for (const auto& [id, view] : card_views_) {
        if (view == nullptr) {
            continue;
        }
        layer::Layer& root = view->root();
        if (card && id == *card) {
            // Levelled only while no transform animation runs, so one still playing is not cut
            // short.
            look::play_lifted(root, angle);
        } else if (!root.model().transform.is_identity() && !root.animation("transform")) {
            // Put down: level again.
            layer::quietly([&] { root.set_transform(layer::Transform3D::identity()); });
        }
    }
}

// Finds a card's marks by its top-down rectangle, within one point in x, y and width; height is
// not compared. The frames are the arranged ones, so a card drawn under the finger matches only
// while it is that close to its arranged place. No match gives an empty list.
std::vector<QWidget*> EditFrame::marks_over(const QRectF& card) const {
    for (const auto& [slot, rect] : card_frames_) {
        const QRectF r = down(rect);
        if (std::abs(r.x() - card.x()) < 1 && std::abs(r.y() - card.y()) < 1 &&
            std::abs(r.width() - card.width()) < 1) {
            std::vector<QWidget*> out;
            for (const Marks& m : marks_) {
                if (m.index == slot) {
                    for (QWidget* v : m.views()) {
                        out.push_back(v);
                    }
                }
            }
            return out;
        }
    }
    return {};
}

std::vector<QWidget*> EditFrame::veiled() const {
    std::vector<QWidget*> out{backdrop_};
    // The bar may not exist yet, so it joins the backdrop only when there is one.
    if (bar_) {
        out.push_back(bar_->root());
    }
    return out;
}

}  // namespace quenlo::ui::pocket::edit
