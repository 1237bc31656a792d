// The pane's views for one entry: the header's texts, the tiles of the
// Services page and the cards of rows, built when their shape is new and
// updated in place otherwise.

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "creature/kind.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/portraits.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/settings/bubble/bubble.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/row_texts.hpp"
#include "ui/detail/settings/scene/scene.hpp"
#include "ui/detail/settings/swatches/swatches.hpp"
#include "ui/detail/settings/tile/chip.hpp"
#include "ui/detail/settings/tile/dot.hpp"
#include "ui/detail/settings/tile/tile.hpp"

namespace quenlo::ui::settings_page {

using design::icons::Icon;
using design::palette::Token;
namespace button = views::button;
namespace paragraph = views::paragraph;
namespace styles = views::styles;
namespace options = design::views::option_list;

namespace {

using Weak = std::weak_ptr<Inner>;

// The page's `send` is made once, at the first render, and posts through a slot that each render
// refills. A Sender held by a view built long ago therefore still reaches the newest poster.
Sender sender_of(const Inner& page, const std::string& module, const module::ControlKey& key) {
    return Sender{page.send, module, key};
}

// The surface flag is set after the button is made, so it is restyled before its width is
// measured. The frame gives a size only: its 0, 0 stands until the pane is laid out.
button::PebbleButton* small_button(QWidget* parent, const std::string& title,
                                   const std::string& spoken) {
    auto* b = button::PebbleButton::small(parent, title, std::nullopt, spoken);
    b->on_surface = true;
    b->restyle();
    b->set_frame({0, 0, b->fitting_width(), b->size().height()});
    return b;
}

// An icon alone shows no words, so `spoken` is the one name this button has and must not be empty.
// That is why the Fold branch of build_row puts a word in for a missing label.
button::PebbleButton* icon_button(QWidget* parent, Icon icon, const std::string& spoken) {
    auto* b = button::PebbleButton::icon_only(parent, icon, spoken);
    b->on_surface = true;
    b->restyle();
    return b;
}

// An index past the end counts as no selection. With three rows and a selection of 3, the first
// row is chosen when `first_when_none` is set and no row otherwise. An empty list has nothing
// chosen in either case. The rows must already be in the list, since the index is checked against
// them.
void choose_rows(options::OptionList& list, std::optional<std::size_t> selected,
                 bool first_when_none) {
    if (selected && *selected < list.rows().size())
        list.set_chosen(selected);
    else if (first_when_none && !list.rows().empty())
        list.set_chosen(0);
    else
        list.set_chosen(std::nullopt);
}

// The opener of a choice row's sheet: pick sends the choice, then closes.
std::function<void()> opener(const Weak& weak, const Row& row, const body::Choice& choice,
                             QPointer<QWidget> anchor) {
    // The closure keeps its own copy of the label and the options, so a row whose options change
    // needs a new opener. update_row sets one each time, otherwise the sheet would offer the
    // former options. The anchor is held weakly because the button may be gone by the time this
    // runs.
    return [weak, label = row.label, choice, module = row.module, anchor] {
        const auto page = weak.lock();
        if (!page || !anchor)
            return;
        const Sender sender = sender_of(*page, module, choice.key);
        // A selection past the options opens the sheet with nothing chosen. The RowKey goes along
        // so that close_sheet can find this row's new button if the anchor has been rebuilt while
        // the sheet was open.
        page->open_sheet(
            label, choice_opts(choice.options, choice.style == 1),
            choice.selected && *choice.selected < choice.options.size() ? choice.selected
                                                                        : std::nullopt,
            [weak, sender](std::size_t index) {
                // close_sheet moves the sheet into `closing` instead of destroying it, so this
                // closure, which was handed to the sheet, is not destroyed while it still runs.
                sender.choose(index);
                if (const auto again = weak.lock())
                    again->close_sheet();
            },
            anchor, RowKey{module, choice.key});
    };
}

// What a tile shows of its item.
tile::TileContent tile_content(const TileItem& item) {
    // The item carries its icon as a plain number, which has to be a value of Icon, as the cast
    // checks nothing.
    return {item.title, item.note, item.status_text, item.status, static_cast<Icon>(item.icon)};
}

// The kind a kinds row shows on its stage: the chosen one, else the first,
// "jelly" for no kinds at all.
std::string chosen_kind(const body::Kinds& body) {
    // When a row is built this falls back just as choose_rows does with `first_when_none`, so the
    // stage and the list beside it show the same kind. With two kinds and a selection of 2, both
    // take the first.
    if (body.selected && *body.selected < body.kinds.size())
        return std::string(body.kinds[*body.selected].id);
    if (!body.kinds.empty())
        return std::string(body.kinds.front().id);
    return "jelly";
}

// Every offered kind's portrait, asked for at once when the row is built.
void request_portraits(const body::Kinds& body) {
    std::vector<std::string> keys;
    // An id that creature::kind::of does not know is left out, and when no id remains no request
    // is made at all.
    for (const auto& kind : body.kinds)
        if (creature::kind::of(kind.id) != nullptr)
            keys.emplace_back(kind.id);
    if (!keys.empty())
        portraits::request(keys);
}

// The state becomes a yes or no for the view: 0 is false and every other value is true.
scene::Scene scene_of(const body::Scene& body) {
    return {std::string(body.kind), body.state != 0};
}

void set_list_action(options::OptionList& list, const Sender& sender) {
    list.set_action([sender](std::size_t i) { sender.choose(i); });
}

// Used both for a new button and for one already in place. Its position is kept and only its width
// follows the title, so the layout that comes later decides where the button ends up.
void set_choice_button(button::PebbleButton& b, const Row& row, const body::Choice& choice) {
    const std::string title = choice_title(choice);
    b.set_spoken(choice_spoken(row.label, title));
    b.set_content({title, std::nullopt, std::nullopt});
    b.set_frame({b.frame().x(), b.frame().y(), b.fitting_width(), b.size().height()});
}

}  // namespace

// Saves a text box: the text goes to its module; the note waits for the
// module's answer. A secret stays in its box, as bullets, until the user
// leaves the box (`forget_on_leaving`) or the module has kept it: a key the
// module could not keep can be sent again without pasting it again.
static std::function<void(const std::string&)> saving(
    const Weak& weak, const Row& row, const body::Write& write,
    QPointer<design::views::text_box::TextBox> box, QPointer<paragraph::Paragraph> note) {
    // `write` is the row's body as it stood when this closure was made. It travels into
    // PendingSave as the state before the commit, and taken() compares a secret's row with it.
    return [weak, module = row.module, write, box, note](const std::string& text) {
        const auto page = weak.lock();
        if (!page)
            return;
        // The module's problem is noted before the text goes out, so that update_saved_note can
        // tell a new problem from an old one. If the module already showed "No access" and still
        // shows it after the commit, that is not read as a refusal of this text.
        std::optional<std::string> problem;
        for (const Given& given : page->givens)
            if (given.id == module)
                problem = given.problem;
        // The last commit's note is dropped from the page and also from the paragraph, because
        // show_notes would bring the paragraph up to date only at the next refresh.
        page->saved_note.reset();
        if (note)
            note->set_text("");
        // Recorded before the text is sent: should the send lead to a render at once,
        // update_saved_note must already find the commit it is to wait for. There is one such slot
        // for the whole page, so a commit in another box takes the place of one still waiting.
        page->pending_save = PendingSave{module, write.key, text, write, problem};
        sender_of(*page, module, write.key).text(text);
    };
}

// What the note under a row's text box says now: what the page knows of
// the box's last commit, a word that it is kept only while the box holds
// what was kept, as its module tidies it (typing over a kept text takes the
// word away; Escape, putting the kept text back, brings it back).
static std::string note_now(const Inner& page, const RowViews& views) {
    const auto* write = std::get_if<body::Write>(&views.row.body);
    const std::optional<SavedNote>& note = page.saved_note;
    // The page holds one note at a time. Both module and key must match, and every other row with
    // a text box gets an empty note.
    if (write == nullptr || !note || note->module != views.row.module || note->key != write->key)
        return {};
    if (note->kept && views.control) {
        // The cast holds because build_row makes a TextBox as the control of each Write row, and
        // the body was found to be a Write above.
        const auto& box = static_cast<const design::views::text_box::TextBox&>(*views.control);
        // A secret's box is emptied once its module has kept the text, so an empty box means the
        // note still fits. Other boxes are compared after tidying: where "  Bob " is kept as
        // "Bob", either spelling keeps the note and "Bobb" hides it.
        const bool holds = write->secret
                               ? box.text().empty()
                               : module::ui::tidied(write->tidy, box.text()) == write->value;
        if (!holds)
            return {};
    }
    // A note that is not marked as kept, such as a refusal, stays whatever the box holds now.
    return note->text;
}

// Run at every change the user makes to a box's text: its note follows.
static std::function<void()> renoting(const Weak& weak,
                                      QPointer<design::views::text_box::TextBox> box) {
    // The row is looked up by its box at each change rather than captured, because the RowViews
    // are moved to a new vector at each show_pane and a pointer to one would dangle.
    return [weak, box] {
        const auto page = weak.lock();
        if (!page || !box)
            return;
        for (const CardViews& card : page->cards)
            for (const RowViews& views : card.rows) {
                if (views.control != box || !views.note)
                    continue;
                std::string now = note_now(*page, views);
                // The note's text can change the height of the row, so everything below has to be
                // placed again. A layout is run only when the words differ, which spares one for
                // most keystrokes.
                if (now != views.note->text()) {
                    views.note->set_text(std::move(now));
                    page->layout_pane();
                }
                return;
            }
    };
}

// A paste cut to a box's room, or typing stopped at it, is said under the
// box, as its commits are, until the next commit's note takes its place.
static std::function<void()> saying_room(const Weak& weak, const Row& row, const body::Write& write,
                                         QPointer<paragraph::Paragraph> note,
                                         std::string (*line)(const Words&, std::uint64_t)) {
    return [weak, module = row.module, key = write.key, limit = write.limit, note, line] {
        const auto page = weak.lock();
        if (!page)
            return;
        // Made as a refusal is, without the mark that "Saved." carries, so note_now does not tie
        // it to what the box holds. `pending_save` is left alone: the outcome of a commit still
        // under way can replace this line later.
        page->saved_note = SavedNote{module, key, line(page->words, limit)};
        if (note)
            note->set_text(page->saved_note->text);
        // No render follows from reaching the limit, so the layout has to be run here for the new
        // line to get its room.
        page->layout_pane();
    };
}

namespace {

// Both the text on show and the box's value are emptied, so that the secret is left in neither.
void forget_secret(design::views::text_box::TextBox& box) {
    box.set_text("");
    box.set_value("");
}

// A secret box forgets what it holds once another control takes the focus:
// the user left it. A focus that goes nowhere (Return ending the edit, the
// window put behind another) is no leaving.
void forget_on_leaving(design::views::text_box::TextBox* box) {
    const QPointer<design::views::text_box::TextBox> weak(box);
    // The box is the connection's context object, so Qt drops the connection when the box is
    // destroyed and nothing has to be disconnected by hand.
    QObject::connect(qApp, &QApplication::focusChanged, box, [weak](QWidget*, QWidget* now) {
        if (!weak || now == nullptr || weak->text().empty())
            return;
        // The text view inside the box takes the keyboard, so a focus on anything within the box
        // still counts as being in it. Without the second test, clicking into the box's own text
        // would empty it.
        if (now == weak || weak->isAncestorOf(now))
            return;
        forget_secret(*weak);
    });
}

// Buttons and control are made first and the head last, since a SettingsRow is given its control
// when it is made. All but the bubble are made inside `content`. The closures hold the page
// weakly, because the page owns these views and a strong pointer would keep both alive for good.
RowViews build_row(Inner& page, const Row& row, QWidget* content, bool prominent_ok,
                   std::size_t card_index) {
    const Weak weak = page.me;
    RowViews views;
    // The row is kept beside its views: update_row compares the next row with it, and note_now
    // reads the module's value from it.
    views.row = row;
    views.live = layout::live_of(row.body);
    for (const auto& [key, label] : row.buttons) {
        button::PebbleButton* b = nullptr;
        if (prominent_button(row, prominent_ok)) {
            b = button::PebbleButton::make(content, button::ButtonKind::Primary, {label, {}, {}});
            b->set_frame({0, 0, b->fitting_width(), b->size().height()});
        } else {
            b = small_button(content, label, label);
        }
        const Sender sender = sender_of(page, row.module, key);
        b->set_action([sender] { sender.press(); });
        views.buttons.emplace_back(b);
    }
    // Stays null for the bodies without a branch below. alive() lists Note, Scene and Code as the
    // ones that may lack a control. A new body type needs a branch here or a place in that list,
    // or its card counts as dead and is built anew at each refresh.
    QWidget* control = nullptr;
    std::visit(
        [&]<typename B>(const B& body) {
            if constexpr (std::is_same_v<B, body::Switch>) {
                auto* t = views::toggle::Toggle::make(content, row.label, body.on);
                const Sender sender = sender_of(page, row.module, body.key);
                t->set_action([sender](bool on) { sender.toggle(on); });
                control = t;
            } else if constexpr (std::is_same_v<B, body::Segments> ||
                                 std::is_same_v<B, body::Stated>) {
                views.list =
                    std::make_unique<options::OptionList>(content, row.label, Token::Surface);
                if constexpr (std::is_same_v<B, body::Segments>) {
                    std::vector<options::Opt> opts;
                    for (const auto& text : body.options)
                        opts.push_back({.title = text});
                    views.list->set_options(std::move(opts));
                } else {
                    views.list->set_options(stated_opts(body.choices));
                }
                // A Segments row always shows a choice and falls back to its first option. A
                // Stated row may show none, and an absent selection leaves it so.
                choose_rows(*views.list, body.selected, !std::is_same_v<B, body::Stated>);
                set_list_action(*views.list, sender_of(page, row.module, body.key));
                control = views.list->view();
            } else if constexpr (std::is_same_v<B, body::Kinds>) {
                request_portraits(body);
                views.kinds =
                    std::make_unique<portrait::KindsView>(content, row.label, chosen_kind(body));
                options::OptionList& list = views.kinds->list();
                list.set_options(kind_opts(body.kinds));
                choose_rows(list, body.selected, true);
                set_list_action(list, sender_of(page, row.module, body.key));
                control = views.kinds->root();
            } else if constexpr (std::is_same_v<B, body::Choice>) {
                auto* b = button::PebbleButton::small(content, "", std::nullopt, row.label);
                b->trailing_icon = Icon::MoreBelow;
                b->on_surface = true;
                // The trailing icon is set after the button was made, so it is rebuilt before
                // set_choice_button fills in the title and measures the width with the icon in
                // place.
                b->rebuild();
                set_choice_button(*b, row, body);
                b->set_action(opener(weak, row, body, QPointer<QWidget>(b)));
                control = b;
            } else if constexpr (std::is_same_v<B, body::Swatches>) {
                auto* row_of =
                    swatches::ThemeSwatches::make(content, row.label, body.selected.value_or(0));
                const Sender sender = sender_of(page, row.module, body.key);
                row_of->set_action([sender](std::size_t i) { sender.choose(i); });
                control = row_of;
            } else if constexpr (std::is_same_v<B, body::Write>) {
                // A secret is never put back into its box: the box starts empty even when the body
                // has a value. A line count of 0 is taken as 1.
                auto* box = design::views::text_box::TextBox::make(
                    content, row.label, body.placeholder, body.secret ? "" : body.value,
                    std::max<unsigned>(body.lines, 1), 200);
                if (body.secret) {
                    box->set_secret();
                    forget_on_leaving(box);
                }
                box->set_return_commits();
                box->text_view()->limit = body.limit;
                box->on_surface = true;
                box->restyle();
                // The note is made before the box's closures because they capture it. It stays
                // empty until the page has something to say about this box.
                views.note = paragraph::Paragraph::make(content, "", styles::caption(),
                                                        Token::InkSoft, true);
                box->set_save(saving(weak, row, body,
                                     QPointer<design::views::text_box::TextBox>(box), views.note));
                box->set_edited(renoting(weak, QPointer<design::views::text_box::TextBox>(box)));
                box->set_cut(saying_room(weak, row, body, views.note, cut_text));
                box->set_full(saying_room(weak, row, body, views.note, full_text));
                box->setAccessibleDescription(QString::fromStdString(
                    text_help(page.words, row.text, std::max<unsigned>(body.lines, 1))));
                control = box;
            } else if constexpr (std::is_same_v<B, body::Link>) {
                // Without a status the button itself is the row's control. With one, a holder
                // carries both dot and button, so that the row places them as a single control.
                QWidget* holder = content;
                if (body.status) {
                    // The dot 16 pt before the button, both in one view.
                    holder = design::views::top_down::TopDownView::make(content, {0, 0, 1, 1});
                    views.dot = tile::StateDot::make(holder);
                }
                auto* b = icon_button(holder, Icon::More, row.label);
                b->set_action([weak, link = body.link] {
                    if (const auto p = weak.lock())
                        p->follow(link);
                });
                // Kept apart from `control`, which may be the holder: update_row needs the button
                // itself to renew its action.
                views.link = b;
                if (views.dot) {
                    b->setAccessibleDescription(QString::fromStdString(row.text));
                    // The holder is 16 wider than the button and just as high. A button of 28 by
                    // 28 gives a holder of 44 by 28, with the button at x 16 and the dot at x 0,
                    // centred on the height and rounded to a whole point.
                    const QSizeF size = b->size();
                    holder->resize(static_cast<int>(size.width() + 16),
                                   static_cast<int>(size.height()));
                    b->set_frame({16, 0, size.width(), size.height()});
                    views.dot->set_frame(
                        {0, std::round((size.height() - tile::DOT) * 0.5), tile::DOT, tile::DOT});
                    views.dot->set_status(*body.status);
                    control = holder;
                } else {
                    control = b;
                }
            } else if constexpr (std::is_same_v<B, body::Action>) {
                auto* b = small_button(content, body.label, body.label);
                const Sender sender = sender_of(page, row.module, body.key);
                b->set_action([sender] { sender.press(); });
                control = b;
            } else if constexpr (std::is_same_v<B, body::Fold>) {
                auto* b = icon_button(content, Icon::More,
                                      row.label.empty() ? page.words.more : row.label);
                b->set_action([weak, card_index, number = body.number] {
                    if (const auto p = weak.lock())
                        p->toggle_fold(card_index, number);
                });
                views.folder = body.number;
                control = b;
            }
        },
        row.body);
    views.control = control;
    // `head_kind` must name the type that `head` really has, as update_row casts by it. The order
    // of the tests matters: a scene or code body takes its own head even when the row has a label.
    if (const auto* scene_body = std::get_if<body::Scene>(&row.body)) {
        views.head = scene::SceneView::make(content, scene_of(*scene_body), page.words.yours,
                                            page.words.others);
        views.head_kind = layout::Head::Scene;
    } else if (std::holds_alternative<body::Code>(row.body)) {
        auto style = styles::text(12, 18, design::habitat::role::CAPTION);
        style.face = 2;
        views.head =
            paragraph::Paragraph::make(content, code_text(row.text), style, Token::InkSoft, true);
        views.head_kind = layout::Head::Paragraph;
    } else if (!row.label.empty()) {
        views.head = views::settings_row::SettingsRow::make(content, row.label, row.text, control);
        views.head_kind = layout::Head::Row;
    } else {
        // A row with neither label nor special body is plain text. Beside buttons it is set in the
        // larger, darker style, and alone it is a caption.
        const bool with_buttons = !row.buttons.empty();
        auto style = with_buttons ? styles::text(14.5, 21, design::habitat::role::BODY, 14)
                                  : styles::caption();
        if (with_buttons)
            style.weight = 500;
        views.head = paragraph::Paragraph::make(content, row.text, style,
                                                with_buttons ? Token::Ink : Token::InkSoft, true);
        views.head_kind = layout::Head::Paragraph;
    }
    if (row.bubble) {
        // In the document, above the cards: the bubble rises over the row's top.
        views.bubble = bubble::BubbleRow::make(page.scroll->document(), *row.bubble);
        views.bubble->show();
    }
    return views;
}

// Brings a reused row's views up to the new row: texts, values, selections,
// states and the actions that carry them.
void update_row(Inner& page, RowViews& views, const Row& row) {
    const Weak weak = page.me;
    // The casts below rely on the new row having the same body type as the one these views were
    // built for, which the matching of card shapes has to ensure. `views.row` is still the former
    // row here and stays so until the last line.
    if (row.text != views.row.text) {
        if (views.head_kind == layout::Head::Row)
            static_cast<views::settings_row::SettingsRow&>(*views.head).set_explanation(row.text);
        else if (views.head_kind == layout::Head::Paragraph)
            static_cast<paragraph::Paragraph&>(*views.head)
                .set_text(std::holds_alternative<body::Code>(row.body) ? code_text(row.text)
                                                                       : row.text);
    }
    if (const auto* scene_body = std::get_if<body::Scene>(&row.body);
        scene_body != nullptr && views.head_kind == layout::Head::Scene && views.head)
        static_cast<scene::SceneView&>(*views.head).set_scene(scene_of(*scene_body));
    std::visit(
        [&]<typename B>(const B& body) {
            if constexpr (std::is_same_v<B, body::Switch>) {
                auto& toggle = static_cast<views::toggle::Toggle&>(*views.control);
                if (toggle.on() != body.on)
                    toggle.set_on(body.on);
                const Sender sender = sender_of(page, row.module, body.key);
                toggle.set_action([sender](bool on) { sender.toggle(on); });
            } else if constexpr (std::is_same_v<B, body::Segments>) {
                // No selection in the new row leaves the option on show as it is, whereas a Stated
                // row below is cleared. An index past the end still falls back to the first
                // option.
                if (body.selected)
                    choose_rows(*views.list, body.selected, true);
                set_list_action(*views.list, sender_of(page, row.module, body.key));
            } else if constexpr (std::is_same_v<B, body::Kinds>) {
                views.kinds->stage()->set_kind(chosen_kind(body));
                options::OptionList& list = views.kinds->list();
                // The options go in before the choice, because choose_rows checks the index
                // against the rows the list has at that moment.
                list.set_options(kind_opts(body.kinds));
                if (body.selected)
                    choose_rows(list, body.selected, true);
                set_list_action(list, sender_of(page, row.module, body.key));
            } else if constexpr (std::is_same_v<B, body::Stated>) {
                views.list->set_options(stated_opts(body.choices));
                choose_rows(*views.list, body.selected, false);
                set_list_action(*views.list, sender_of(page, row.module, body.key));
            } else if constexpr (std::is_same_v<B, body::Choice>) {
                auto& b = static_cast<button::PebbleButton&>(*views.control);
                set_choice_button(b, row, body);
                // Renewed together with the title: the former opener holds the former options and
                // selection, and would open the sheet with those.
                b.set_action(opener(weak, row, body, views.control));
            } else if constexpr (std::is_same_v<B, body::Swatches>) {
                auto& row_of = static_cast<swatches::ThemeSwatches&>(*views.control);
                if (body.selected)
                    row_of.set_chosen(*body.selected);
                const Sender sender = sender_of(page, row.module, body.key);
                row_of.set_action([sender](std::size_t i) { sender.choose(i); });
            } else if constexpr (std::is_same_v<B, body::Write>) {
                auto& box = static_cast<design::views::text_box::TextBox&>(*views.control);
                const auto* was = std::get_if<body::Write>(&views.row.body);
                // A secret's value is never written to its box. The box is emptied only when the
                // row's `saves` has changed: going from 2 to 3 clears it, while a row still at 2
                // leaves the bullets there to be sent again.
                if (!body.secret)
                    box.set_value(body.value);
                else if (was != nullptr && was->saves != body.saves)
                    forget_secret(box);  // kept by the module

                if (body.placeholder != views.row.text)
                    box.set_placeholder(body.placeholder);
                // Has to be renewed with each new row. The closure keeps this body as the state
                // before the next commit, and taken() knows a kept secret by its difference from
                // that. With an outdated body the difference would be there from the start, and
                // the commit would count as taken too early.
                box.set_save(saving(weak, row, body,
                                    QPointer<design::views::text_box::TextBox>(&box), views.note));
            } else if constexpr (std::is_same_v<B, body::Link>) {
                if (views.link)
                    views.link->set_action([weak, link = body.link] {
                        if (const auto p = weak.lock())
                            p->follow(link);
                    });
                if (views.dot && body.status)
                    views.dot->set_status(*body.status);
            }
        },
        row.body);
    // Comes last because the steps above compare with the former row. From here on note_now reads
    // the new value from it.
    views.row = row;
}

// The note under each text box: what the page knows of its last commit.
void show_notes(Inner& page) {
    // Sets the texts without a layout of its own, as refresh lays the pane out after show_pane.
    for (CardViews& card : page.cards)
        for (RowViews& views : card.rows)
            if (views.note)
                views.note->set_text(note_now(page, views));
}

CardViews build_card(Inner& page, const CardPlan& plan, std::size_t index,
                     const std::string& entry_name) {
    CardViews card;
    // Recorded for the next show_pane, which matches old and new cards by these shapes to decide
    // which views can stay.
    card.shape = card_shape(plan);
    QWidget* doc = page.scroll->document();
    if (plan.title) {
        card.title =
            paragraph::Paragraph::make(doc, *plan.title, styles::title(), Token::Ink, true);
        card.title->show();
    }
    const auto made = views::card::make(doc, {0, 0, 1, 1}, static_cast<int>(index));
    card.card = made.pebble;
    card.content = made.content;
    // A card without a title is announced by the name of the entry it belongs to.
    card.card->set_label(QString::fromStdString(plan.title.value_or(entry_name)));
    const bool prominent_ok = allows_prominent(plan);
    // The rows are stored in the plan's order, and update_row is later given old and new rows by
    // position.
    for (const Row& row : plan.rows)
        card.rows.push_back(build_row(page, row, made.content, prominent_ok, index));
    // Qt keeps a child hidden when it is added to a parent already on screen, so the card is shown
    // by hand. The views inside it appear with it and need no call of their own.
    card.card->show();
    return card;
}

// The "Turn on" button of a tile whose service's switch is off: sends the
// switch on.
std::optional<tile::ServiceTile::TurnOn> turn_on_of(const Inner& page, const TileItem& item) {
    if (!item.turn_on)
        return std::nullopt;
    const Sender sender = sender_of(page, item.module, *item.turn_on);
    return tile::ServiceTile::TurnOn{page.words.tile.turn_on, [sender] { sender.turn_on(); }};
}

void show_tiles(Inner& page, const Entry* entry) {
    // Stands in for a missing entry so that the reference below has something to bind to. No
    // shelves then means a different shape from any tiles on show, and those are retired.
    static const std::vector<ShelfItems> none;
    const std::vector<ShelfItems>& items = entry != nullptr ? entry->shelves : none;
    const auto shape = tiles_shape(items);
    const Weak weak = page.me;
    // The views are replaced only when the shape differs. restring clears the stored shapes, so
    // tiles on show are made anew in the new language.
    if (shape != page.shelf_shapes) {
        for (ShelfViews& shelf : page.shelves) {
            // Retired rather than deleted, since the click that led here may have come from one of
            // these tiles and still be running in it.
            page.retire(shelf.title);
            for (TileViews& tile : shelf.tiles)
                page.retire(tile.tile);
        }
        page.shelves.clear();
        QWidget* doc = page.scroll->document();
        int n = 0;
        for (const ShelfItems& items_of : items) {
            ShelfViews shelf;
            shelf.title =
                paragraph::Paragraph::make(doc, items_of.title, styles::title(), Token::Ink, true);
            shelf.title->show();
            for (const TileItem& item : items_of.tiles) {
                auto* tile = tile::ServiceTile::make(doc, tile_content(item), 250);
                // `n` counts on across shelves, so the look does not start over with each title.
                // The fifth tile has n 4 and gets shape 1 and tilt 1. The pairs repeat after six
                // tiles.
                tile->shape = n % 3;
                tile->tilt = n % 2 == 0 ? 1 : -1;
                // The button is given before layout_tile so that the tile is laid out with it.
                tile->set_turn_on(turn_on_of(page, item));
                tile->layout_tile();
                tile->show();
                shelf.tiles.push_back({item.module, tile});
                ++n;
            }
            page.shelves.push_back(std::move(shelf));
        }
        page.shelf_shapes = shape;
    }
    // Runs for new and kept tiles alike, and is the one place where a tile gets its own click
    // action. Leaving early for an unchanged shape would let texts, states and actions go stale.
    for (std::size_t s = 0; s < page.shelves.size() && s < items.size(); ++s)
        for (std::size_t t = 0; t < page.shelves[s].tiles.size() && t < items[s].tiles.size();
             ++t) {
            const TileItem& item = items[s].tiles[t];
            TileViews& views = page.shelves[s].tiles[t];
            if (!views.tile)
                continue;
            views.tile->set_content(tile_content(item));
            views.tile->set_action([weak, module = item.module] {
                if (const auto p = weak.lock())
                    p->follow(module::ui::link::Service{module});
            });
            auto turn_on = turn_on_of(page, item);
            // With a button both wanted and on show, only its action is renewed. When just one of
            // the two holds, set_turn_on adds or removes the button. When neither does, the tile
            // is left alone.
            button::PebbleButton* shown = views.tile->turn_on_button();
            if (turn_on && shown != nullptr)
                shown->set_action(std::move(turn_on->second));  // same label: no new layout
            else if (turn_on.has_value() || shown != nullptr)
                views.tile->set_turn_on(std::move(turn_on));
        }
}

void show_header(Inner& page, const Entry* entry) {
    if (entry == nullptr || !entry->back) {
        page.back->hide();
    } else {
        const std::string label = back_label(page.words, entry->back->title);
        page.back->set_content({label, std::nullopt, Icon::Back});
        page.back->set_spoken(label);
        // Measured after the content is set, so that the width fits the new label.
        page.back->set_frame({20, 20, page.back->fitting_width(), page.back->size().height()});
        page.back->show();
    }
    page.title->set_text(entry != nullptr ? entry->pane.title : std::string());
    page.about->set_text(entry != nullptr ? entry->pane.about : std::string());
    std::string problems;
    // Joins the problems with line breaks between them and none at either end: "A" and "B" become
    // two lines, and an empty list gives an empty text.
    if (entry != nullptr)
        for (const std::string& one : entry->pane.problems)
            problems += (problems.empty() ? "" : "\n") + one;
    page.problems->set_text(problems);
    // Points into the entry and is used only within this call, as the next render replaces the
    // entries.
    const auto* status = entry != nullptr && entry->pane.status ? &*entry->pane.status : nullptr;
    if (status == nullptr) {
        page.chip->hide();
        page.dot->hide();
        page.status_line->hide();
        return;
    }
    page.status_line->set_text(status->text);
    page.chip->set_icon(static_cast<Icon>(status->icon));
    page.dot->set_status(status->status);
    page.chip->show();
    page.dot->show();
    page.status_line->show();
}

// Whether every view a card's rows hold still exists: every row has its
// head, and a live control unless its body is a note, a scene or code.
bool alive(const CardViews& card) {
    if (!card.card)
        return false;
    for (const RowViews& row : card.rows) {
        const bool has_control = !std::holds_alternative<body::Note>(row.row.body) &&
                                 !std::holds_alternative<body::Scene>(row.row.body) &&
                                 !std::holds_alternative<body::Code>(row.row.body);
        // The option lists are owned by RowViews while their views stand in Qt's widget tree. The
        // wrapper can thus outlive its view, so the view has to be asked for as well.
        if (!row.head || (row.list && row.list->view() == nullptr) || (has_control && !row.control))
            return false;
        if (row.kinds && row.kinds->list().view() == nullptr)
            return false;
    }
    return true;
}

// A card's views leave the page: its pebble, its title and the bubbles over
// its rows (which stand in the document).
void retire_card(Inner& page, CardViews& card) {
    // The rows' own views are inside the card and leave with it. retire takes null, so a card
    // without a title or a row without a bubble needs no test here.
    page.retire(card.card);
    page.retire(card.title);
    for (RowViews& row : card.rows)
        page.retire(row.bubble);
}

}  // namespace

void Inner::show_pane(const Entry* entry) {
    const EntryId id = entry != nullptr ? id_of(*entry) : EntryId{};
    // Another entry never takes over cards, even of the same shape, so neither typed text nor open
    // folds carry over from one pane to the next. restring resets `shown` and so brings about the
    // same fresh start.
    if (!(id == shown)) {
        for (CardViews& card : cards)
            retire_card(*this, card);
        cards.clear();
        folds.clear();
    }
    shown = id;
    show_header(*this, entry);
    show_tiles(*this, entry);
    const CardPlans plans = entry != nullptr ? plan_cards(entry->pane.sections) : CardPlans{};
    pocket_at = plans.pocket_at;
    show_pocket_part(entry);
    std::vector<std::vector<std::string>> old_shapes;
    for (const CardViews& card : cards)
        old_shapes.push_back(card.shape);
    std::vector<std::vector<std::string>> new_shapes;
    for (const CardPlan& plan : plans.cards)
        new_shapes.push_back(card_shape(plan));
    // Gives, for each new card, the old card whose views it can take over, if there is one, and
    // lists the old cards that are left over.
    const CardMatch match = match_cards(old_shapes, new_shapes);
    std::vector<CardViews> next;
    for (std::size_t i = 0; i < plans.cards.size(); ++i) {
        // A card whose views Qt has taken away (a parent gone) is built anew.
        const auto reused = match.reused[i];
        if (reused && alive(cards[*reused])) {
            // The old entry is moved from and must not be used again, so an old card may serve
            // only one new card.
            CardViews card = std::move(cards[*reused]);
            for (std::size_t r = 0; r < card.rows.size() && r < plans.cards[i].rows.size(); ++r)
                update_row(*this, card.rows[r], plans.cards[i].rows[r]);
            next.push_back(std::move(card));
        } else {
            // Part of the card may still stand, and what is left of it has to go before its
            // replacement is built.
            if (reused)
                retire_card(*this, cards[*reused]);
            // `entry` cannot be null here: without an entry there are no plans and the loop does
            // not run.
            next.push_back(build_card(*this, plans.cards[i], i, entry->name));
        }
    }
    // These indices refer to the old `cards`, so the leftovers are retired before the vector is
    // replaced.
    for (const std::size_t gone : match.retired)
        retire_card(*this, cards[gone]);
    cards = std::move(next);
    // Bubbles rise over the cards: above them, whichever card came last.
    for (CardViews& card : cards)
        for (RowViews& row : card.rows)
            if (row.bubble)
                row.bubble->raise();
    // Reads `cards`, so it has to follow the replacement above. It also gives newly built boxes
    // the note of a commit made before they existed.
    show_notes(*this);
}

void Inner::toggle_fold(std::size_t card, std::uint8_t number) {
    // The folded rows already have their views, so opening or closing needs a layout but no
    // refresh. The callback below is copied before it is called, so it may be replaced while it
    // runs.
    layout::toggle_fold(folds, card, number);
    layout_pane();
    // The rows it shows take their places on Tab too.
    if (const auto refreshed = on_refresh)
        refreshed();
}

}  // namespace quenlo::ui::settings_page
