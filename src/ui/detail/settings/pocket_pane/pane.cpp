/*
 * Keeps one view tree for the three pages and moves state through it in a single direction: a
 * rendering stores new data, a refresh rebuilds whatever the words or the habitat made stale, sets
 * the controls from the data and ends in a fit, which shows and places the views of the current
 * part. Edits go the other way: they are handed to the sender, applied to the pane's own copy, and
 * then shown by the refresh that follows. A fit only lays out and gives the height; telling the
 * host that the height may have changed is a separate call, made after it.
 */
#include "ui/detail/settings/pocket_pane/pane.hpp"

#include <QWidget>
#include <algorithm>
#include <map>

#include "base/text.hpp"
#include "module/pocket/profile.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/settings/pocket_pane/pane_layout.hpp"

namespace quenlo::ui::pocket_editor {

namespace {

namespace button = design::views::button;
using design::views::text_box::TextBox;

QRectF q(const layout::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// The containers' widgets reach past the pane, and the list, on every side:
// the rings and casts of the views along their edges show whole.
QPoint spill() {
    return design::views::View::child_origin();
}

// A place in the pane, in its root's widget.
QRectF in_root(const layout::Rect& r) {
    // The layout counts from the pane's top left, which lies one margin inside the root's widget;
    // a frame set without this shift would be off by that margin.
    return q(r).translated(spill());
}

// Made without a title: refresh gives the button its text, spoken name and width once there are
// words to measure.
button::PebbleButton* small_button(QWidget* parent) {
    auto* b = button::PebbleButton::small(parent, "", std::nullopt, "");
    b->on_surface = false;
    return b;
}

}  // namespace

// The order and any repeats are kept. The choice of the card to open on relies on it: its option p
// stands for entry p - 1 of this list, both when it is filled and when a pick is read.
std::vector<module::pocket::CardId> cards_of(const std::vector<module::pocket::Slot>& slots) {
    std::vector<module::pocket::CardId> out;
    for (const module::pocket::Slot& slot : slots) {
        const std::string_view base = slot.card.base();
        if (base != "pocket/chat" && base != "pocket/choice")
            out.push_back(slot.card);
    }
    return out;
}

std::string title_of(const EditorData& data, const module::pocket::CardId& card) {
    for (const auto& offer : data.offers)
        if (offer.card == card)
            return offer.title;
    for (const auto& available : data.available)
        if (available.id == card)
            return available.title;
    return card.text;
}

// An empty pocket also gives 0, so the result is a valid index only when there is at least one
// profile.
std::size_t active_index(const module::pocket::Pocket& pocket) {
    for (std::size_t i = 0; i < pocket.profiles.size(); ++i)
        if (pocket.profiles[i].id == pocket.active)
            return i;
    return 0;
}

// The views start without words or places: the first refresh brings the words, the fit at its end
// the frames. No callback is wired here, because `me` is still empty while the constructor runs.
Inner::Inner(QWidget* parent) {
    root = design::views::top_down::TopDownView::make(parent, {0, 0, 1, 1});
    layout_block = std::make_unique<Block>(root, 3);
    pockets.list = design::views::top_down::TopDownView::make(root, {0, 0, 1, 1});
    pockets.rename = small_button(root);
    pockets.reset = small_button(root);
    pockets.remove = small_button(root);
    pockets.name_box = TextBox::make(root, "", "", "", 1, layout::NAME_BOX_W);
    // A pasted book keeps only what a pocket's name may hold.
    pockets.name_box->text_view()->limit = module::pocket::NAME_LIMIT;
    pockets.name_box->text_view()->overflow = design::views::text_box::Overflow::Cut;
    pockets.name_box->hide();
    pockets.cut_note = design::views::paragraph::Paragraph::make(
        root, "", design::views::styles::caption(), design::palette::Token::InkSoft, true);
    pockets.cut_note->hide();
    opening_block = std::make_unique<Block>(root, 6);
}

Inner::~Inner() {
    // The recorder's catcher and views go with the root.
    recorder.reset();
}

void Inner::resize() {
    // The local copy of the pointer keeps the callback alive while it runs, even if it leads to a
    // new one being set.
    if (const auto resized = on_resized)
        (*resized)();
}

// Ending the edit can run save_name, which sends a rename and refreshes the pane. Callers
// therefore do this before they read or change the data for a change of their own.
void Inner::end_name_edit() {
    // Ended as the box ends it: also a name typed without the focus, which
    // no focus-out would commit, is kept.
    if (pockets.name_box != nullptr && pockets.name_box->editing())
        pockets.name_box->end_edit();
}

void Inner::refresh() {
    if (!data)
        return;
    // New words, or a new habitat whose faces measure them otherwise: the
    // blocks and the buttons are built and measured again.
    const design::habitat::Habitat* look = &design::habitat::current();
    // Words are compared by their texts, so a new pointer to equal words rebuilds nothing. The
    // first refresh builds because last_words is still null.
    if (!last_words || !data->words || !(*data->words == *last_words) || look != built_look) {
        // Absent words become default ones and are stored back in the data, so the next refresh
        // finds them equal and does not build again.
        const auto words = data->words ? data->words : std::make_shared<const words::Words>();
        data->words = words;
        built_look = look;
        layout_block->clear();
        opening_block->clear();
        // The pointers to the old controls and the old recorder go before anything new is built.
        // last_words must be set before the two builds, which read their texts from it.
        live = Live{};
        recorder.reset();
        last_words = words;
        build_layout();
        build_opening();
        for (const auto& [b, text] :
             {std::pair{pockets.rename, &words->rename}, std::pair{pockets.reset, &words->reset},
              std::pair{pockets.remove, &words->delete_}}) {
            b->set_content({*text, std::nullopt, std::nullopt});
            b->set_spoken(*text);
            b->set_size({b->fitting_width(), 28});
        }
        pockets.name_box->set_placeholder(words->name_hint);
        pockets.name_box->setAccessibleName(QString::fromStdString(words->name));
        // Emptied so that update_pockets sees a difference: its list holds at least the tile for a
        // new pocket and so cannot equal an empty one.
        pockets.shown.clear();
    }
    // Comes before the updates because it may save a typed name, which changes the data they read.
    close_stale_rename();
    update_blocks();
    update_pockets();
    fit(width);
}

void Inner::send(module::pocket::edit::PocketEdit edit) {
    // Sent even without data; only the local copy is skipped then. The held pointer lets a
    // rendering replace on_send while the sender runs.
    if (const auto sending = on_send; sending && *sending)
        (*sending)(edit);
    if (!data)
        return;
    // Shown names are remembered by id, not by place, since an edit can shift the profiles. With a
    // and b shown as Home and Work, removing a must leave Work for b when b's own name is blank.
    std::map<std::string, std::string> before;
    const auto& profiles = data->pocket.profiles;
    for (std::size_t i = 0; i < profiles.size() && i < data->names.size(); ++i)
        before[profiles[i].id] = data->names[i];
    edit.apply(data->pocket);
    data->names.clear();
    for (const module::pocket::Profile& profile : data->pocket.profiles) {
        const std::string_view trimmed = base::trim(profile.name);
        // The profile's own trimmed name wins, then the name shown before, then the id. Each
        // profile adds exactly one entry, which keeps the names in step with the profiles.
        if (!trimmed.empty()) {
            data->names.emplace_back(trimmed);
        } else if (const auto old = before.find(profile.id); old != before.end()) {
            data->names.push_back(old->second);
        } else {
            data->names.push_back(profile.id);
        }
    }
}

void Inner::open_choice(const Choice& choice) {
    // Saving a name refreshes the choices, so it comes before the options are copied into the
    // sheet's request.
    end_name_edit();
    if (!hooks || !hooks->choose)
        return;
    const auto choose = hooks->choose;
    choose(
        Choose{choice.chosen, choice.title, choice.options, choice.picked, choice.button.data()});
}

// Visibility is set for all three parts on each call, so a change of part needs no hiding
// elsewhere. Without data everything is hidden and the height is 0.
double Inner::fit(double w) {
    width = w;
    double height = 0;
    const bool layout = part == Part::Layout;
    const bool list = part == Part::Pockets;
    const bool opening = part == Part::Shortcut;
    layout_block->set_visible(layout && data.has_value());
    opening_block->set_visible(opening && data.has_value());
    for (QWidget* view :
         {static_cast<QWidget*>(pockets.list), static_cast<QWidget*>(pockets.rename),
          static_cast<QWidget*>(pockets.reset), static_cast<QWidget*>(pockets.remove)})
        view->setVisible(list && data.has_value());
    pockets.name_box->setVisible(list && data.has_value() && pockets.renaming);
    const bool cut = list && data.has_value() && !pockets.cut_note->text().empty();
    pockets.cut_note->setVisible(cut);
    if (data) {
        if (layout) {
            height = layout_block->fit(w, spill());
        } else if (opening) {
            height = opening_block->fit(w, spill());
        } else {
            std::vector<layout::Size> sizes;
            // The order here decides which of the three frames below belongs to which button.
            for (const auto* b : {pockets.rename, pockets.reset, pockets.remove})
                sizes.push_back({b->size().width(), b->size().height()});
            const double note_height = cut ? pockets.cut_note->fit(w) : 0;
            const layout::PocketsOut out = layout::pockets(pockets.vignettes.size(), sizes, w,
                                                           pockets.renaming, 36, note_height);
            // The list's widget reaches one margin past its place, so the vignettes are placed
            // relative to the list and moved in by that margin. With a margin of 10 the list's
            // widget starts at (0, 0) of the root, and a vignette laid out at (112, 0) sits at
            // (122, 10) in it.
            const QPoint m = spill();
            pockets.list->setGeometry(
                in_root(out.list).toRect().adjusted(-m.x(), -m.y(), m.x(), m.y()));
            const QPointF list_origin(out.list.x, out.list.y);
            for (std::size_t i = 0; i < pockets.vignettes.size(); ++i)
                pockets.vignettes[i]->set_frame(
                    q(out.vignettes[i]).translated(QPointF(m) - list_origin));
            pockets.rename->set_frame(in_root(out.buttons[0]));
            pockets.reset->set_frame(in_root(out.buttons[1]));
            pockets.remove->set_frame(in_root(out.buttons[2]));
            if (out.name_box)
                pockets.name_box->set_frame(in_root(*out.name_box));
            if (out.note)
                pockets.cut_note->set_frame(in_root(*out.note));
            height = out.height;
        }
    }
    // Rounded up so that no fraction is cut off: 300.2 wide with a margin of 10 gives 321. The
    // height returned is the content's alone, without margins or rounding.
    root->resize(static_cast<int>(std::ceil(w)) + 2 * spill().x(),
                 static_cast<int>(std::ceil(height)) + 2 * spill().y());
    return height;
}

PocketEditor::PocketEditor(QWidget* parent) : inner_(std::make_shared<Inner>(parent)) {
    // Possible only once the shared pointer owns the pane, and needed before the wiring: the
    // callbacks copy this weak pointer, and an empty one would make them do nothing.
    inner_->me = inner_;
    inner_->wire_pockets();
}

void PocketEditor::set_hooks(PageHooks hooks) {
    inner_->hooks = std::move(hooks);
}

void PocketEditor::set_resized(std::function<void()> resized) {
    // An empty function is stored as a null pointer, which is what resize tests for; calling an
    // empty one would throw.
    inner_->on_resized =
        resized ? std::make_shared<const std::function<void()>>(std::move(resized)) : nullptr;
}

void PocketEditor::show_part(Part part) {
    // The same part is shown again after a change of language or habitat:
    // its views are measured again when the habitat is new.
    if (part == inner_->part && inner_->built_look == &design::habitat::current())
        return;
    inner_->end_name_edit();
    inner_->pockets.renaming = false;
    // Before the first rendering the refresh returns at once, so the part is just remembered until
    // data comes.
    inner_->part = part;
    inner_->refresh();
    inner_->resize();
}

void PocketEditor::render(EditorData data, Send send, std::function<void()> edit,
                          std::optional<std::function<void(bool)>> ask_opens) {
    // The callbacks are replaced before the comparison, so new ones take effect even when the data
    // is the same. That comparison is with the pane's own copy, sent edits included: a rendering
    // that merely confirms an edit ends there.
    inner_->on_send = std::make_shared<const Send>(std::move(send));
    inner_->on_edit = std::make_shared<const std::function<void()>>(std::move(edit));
    inner_->on_ask_opens =
        ask_opens ? std::make_shared<const std::function<void(bool)>>(std::move(*ask_opens))
                  : nullptr;
    // The same data again changes nothing on screen.
    if (inner_->data && *inner_->data == data)
        return;
    inner_->data = std::move(data);
    inner_->refresh();
    inner_->resize();
}

bool PocketEditor::is_listening() const {
    return inner_->recorder && inner_->recorder->listening();
}

void PocketEditor::stop_listening() {
    if (inner_->recorder)
        inner_->recorder->cancel();
}

bool PocketEditor::is_editing() const {
    return is_listening() ||
           (inner_->pockets.name_box != nullptr && inner_->pockets.name_box->focused());
}

void PocketEditor::leave() {
    inner_->end_name_edit();
    // The box itself goes at the next fit, which reads this flag.
    inner_->pockets.renaming = false;
    stop_listening();
}

QWidget* PocketEditor::view() const {
    return inner_->root;
}

}  // namespace quenlo::ui::pocket_editor
