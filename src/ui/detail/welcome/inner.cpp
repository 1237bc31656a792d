// The welcome page's views and how its controls become acts: building and
// wiring, sending, going on, the name typed, the keys, the focus, the key
// help, rewinding and the live creature's stage.

#include "ui/detail/welcome/inner.hpp"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include "base/outside_text.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/icon_view.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/welcome/art/hatching.hpp"
#include "ui/detail/welcome/name.hpp"
#include "ui/detail/welcome/styles.hpp"
#include "ui/displays.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::welcome {

namespace {

using design::icons::Icon;
using design::palette::Token;
using design::views::text_box::Capped;
using layout::Which;
using screen::Act;
using views::button::ButtonKind;

// The creature's anchor of each scene kind, canvas units.
QPointF anchor_of(art::Scene::Kind kind) {
    // These points repeat the places that art::stand gives the drawn creature; if one side changes
    // and the other does not, the live creature stands beside the drawn one's spot.
    switch (kind) {
        case art::Scene::Kind::Pocket:
            return {80, 8};
        case art::Scene::Kind::Badge:
            return {130, 8};
        case art::Scene::Kind::Egg:
        case art::Scene::Kind::Figure:
        case art::Scene::Kind::Tips:
            break;
    }
    return {80, 22};
}

// Decides for both key and pick_option whether a page has rows to choose from. The same five pages
// make up listed in Inner::fill, so a new list page has to be added in both places.
bool has_choices(Which page) {
    return page == Which::Kind || page == Which::Address || page == Which::Colour ||
           page == Which::Brain || page == Which::Login;
}

// Colour keeps its rows in names and the other list pages in choices; a page with neither counts
// as having no rows.
std::size_t choice_count(const screen::Page& page) {
    return std::visit(
        [](const auto& p) -> std::size_t {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, screen::page::Colour>) {
                return p.names.size();
            } else if constexpr (requires { p.choices; }) {
                return p.choices.size();
            } else {
                return 0;
            }
        },
        page);
}

std::size_t chosen_of(const screen::Page& page) {
    return std::visit(
        [](const auto& p) -> std::size_t {
            if constexpr (requires { p.chosen; }) {
                return p.chosen;
            } else {
                return 0;
            }
        },
        page);
}

}  // namespace

namespace {

// A widget's opacity is the product of two parts held as dynamic properties, one written by dim
// and one by fade_for_slide. Kept apart, a slide that ends under the key help does not undo the
// dimming.
constexpr const char* REST = "quenlo-rest-opacity";
constexpr const char* SLIDE = "quenlo-slide-opacity";

double part_of(const QWidget* widget, const char* name) {
    const QVariant value = widget->property(name);
    return value.isValid() ? value.toDouble() : 1.0;
}

// Multiplies the two parts and applies the result: 0.35 from the help and 0.5 from a slide give
// 0.175. At full opacity the effect is taken off, and Qt deletes it, so the widget paints directly
// again. Otherwise an existing effect is reused.
void show_opacity(QWidget* widget) {
    const double opacity = part_of(widget, REST) * part_of(widget, SLIDE);
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

}  // namespace

void dim(QWidget* widget, double opacity) {
    widget->setProperty(REST, std::clamp(opacity, 0.0, 1.0));
    show_opacity(widget);
}

void fade_for_slide(QWidget* widget, double opacity) {
    widget->setProperty(SLIDE, std::clamp(opacity, 0.0, 1.0));
    show_opacity(widget);
}

// Builds in two steps because the callbacks made in wire copy the weak pointer me, and that can be
// set only once a shared pointer owns the object.
std::shared_ptr<Inner> Inner::make(QWidget* parent, const QRectF& frame) {
    auto inner = std::make_shared<Inner>(parent, frame);
    inner->me = inner;
    inner->wire();
    return inner;
}

// Creates the views with empty texts; words, visibility and the lists come with the first fill.
// Views on the root stay put while those on the scroll document move with the column.
Inner::Inner(QWidget* parent, const QRectF& frame)
    : root(design::views::top_down::TopDownView::make(parent, frame)), art(root), root_alive(root) {
    art_click = design::views::click::ClickView::make(root, {});
    tag = views::pebble_view::Pebble::make(root, {0, 0, 80, 26}, 0, 1, Token::Surface, 1);
    tag_text = Paragraph::make(tag, "", styles::tag(), Token::Ink, false);
    scroll = views::page_scroll::PageScroll::make(root, {});
    scroll->set_edge_fade(28);
    // The page's keys are the window's (Return goes on, the arrows walk the
    // choices): a click in the column leaves the keyboard where it was
    // instead of handing it to the scroller, which would keep the arrows.
    scroll->scroller()->setFocusPolicy(Qt::NoFocus);
    back_button = PebbleButton::small(root, "", std::nullopt, "");
    keys_button = PebbleButton::small(root, "?", std::nullopt, "");
    skip_button = PebbleButton::small(root, "", std::nullopt, "");
    next_button = PebbleButton::make(root, ButtonKind::Primary, {});
    backdrop = Backdrop::make(root);
    backdrop->hide();
    more_button = PebbleButton::icon_only(root, Icon::MoreBelow, "");
    more_button->hide();

    QWidget* doc = scroll->document();
    dots = new views::View(doc);
    dots->set_frame({0, 2, 0, 6});
    title = Paragraph::make(doc, "", styles::title(), Token::Ink, true);
    body = Paragraph::make(doc, "", styles::body(), Token::InkSoft, true);
    name_box = design::views::text_box::TextBox::make(doc, "", "", "", 1, 260);
    name_box->text_view()->limit = 24;
    name_box->on_surface = false;
    name_box->restyle();
    options = std::make_unique<design::views::option_list::OptionList>(doc, "", Token::Paper);
    note = Paragraph::make(doc, "", styles::note(), Token::InkSoft, true);
    state_row = views::pebble_view::Pebble::make(doc, {0, 0, 200, 36}, 1, 2, Token::Surface, 0);
    state_dot = layer::ShapeLayer::make();
    state_row->content().add(state_dot);
    state_text = Paragraph::make(state_row, "", styles::state(), Token::Ink, true);
    allow_button = PebbleButton::make(doc, ButtonKind::Primary, {});
    open_button = PebbleButton::small(doc, "", Icon::OpensElsewhere, "");
    chips_label = Paragraph::make(doc, "", styles::label(), Token::InkSoft, true);
    cards_label = Paragraph::make(doc, "", styles::label(), Token::InkSoft, true);
    skip_all_button = PebbleButton::small(doc, "", std::nullopt, "");
    // These belong to some pages only and start hidden, so that nothing shows before fill has
    // decided on the page.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             name_box, options->view(), note, state_row, allow_button, open_button, chips_label,
             cards_label, skip_all_button, tag, art_click}) {
        hidden->hide();
    }
    root->setGeometry(frame.toAlignedRect());
}

Inner::~Inner() {
    // The key help's card went with the root: nothing of it is left to close.
    if (!root_alive) {
        (void)help.release();
    }
}

// Connects the controls to acts or to steps of this class. The callbacks hold a weak pointer and
// do nothing once Inner is gone, so a view that outlives it for a moment can still be clicked.
// Needs me to be set, as make does.
void Inner::wire() {
    const std::weak_ptr<Inner> weak = me;
    const auto sends = [weak](Act::Kind kind) {
        return [weak, kind] {
            if (const auto inner = weak.lock()) {
                inner->send({kind});
            }
        };
    };
    const auto runs = [weak](void (Inner::*step)()) {
        return [weak, step] {
            if (const auto inner = weak.lock()) {
                ((*inner).*step)();
            }
        };
    };
    back_button->set_action(sends(Act::Kind::Back));
    skip_button->set_action(sends(Act::Kind::Skip));
    skip_all_button->set_action(sends(Act::Kind::Finish));
    allow_button->set_action(sends(Act::Kind::Allow));
    open_button->set_action(sends(Act::Kind::Open));
    next_button->set_action(runs(&Inner::go_on));
    keys_button->set_action(runs(&Inner::toggle_help));
    more_button->set_action(runs(&Inner::scroll_one_page));
    backdrop->set_action(
        [weak] {
            if (const auto inner = weak.lock()) {
                (void)inner->hide_help();
            }
        },
        std::nullopt);
    art_click->set_action(
        [weak] {
            if (const auto inner = weak.lock()) {
                inner->art.finish_hatch();
            }
        },
        std::nullopt);
    // An edit first clears the cap note and then refreshes the tag; if the text was cut, the
    // callback below puts the note back.
    name_box->set_edited([weak] {
        if (const auto inner = weak.lock()) {
            inner->name_was_capped(Capped::No);
            inner->name_typed();
        }
    });
    // The box tells its cut after the edit that made it.
    name_box->set_cut([weak] {
        if (const auto inner = weak.lock()) {
            inner->name_was_capped(Capped::Pasted);
        }
    });
    name_box->set_full([weak] {
        if (const auto inner = weak.lock()) {
            inner->name_was_capped(Capped::Typed);
        }
    });
    name_box->set_save([weak](const std::string& text) {
        if (const auto inner = weak.lock()) {
            inner->send({Act::Kind::Name, 0, text});
        }
    });
    // One Return in the box names the creature and goes on.
    name_box->set_keys([weak](design::views::text_box::Key key) {
        const auto inner = weak.lock();
        if (!inner || key != design::views::text_box::Key::Return) {
            return false;
        }
        // Return goes through go_on, which sends the name itself before it moves to the next page.
        inner->go_on();
        return true;
    });
    options->set_action([weak](std::size_t i) {
        if (const auto inner = weak.lock()) {
            inner->pick_option(i);
        }
    });
    scroll->set_scrolled(runs(&Inner::place_more));
    scroll->set_changed(runs(&Inner::repaint));
}

void Inner::send(Act act) {
    // Works on its own copy of the handler, so an act that leads to on_act being replaced does not
    // swap the callable during the call. With no handler set, the act is dropped.
    const ActHandler handler = on_act;
    if (handler && *handler) {
        (*handler)(std::move(act));
    }
}

std::optional<Which> Inner::shown_page() const {
    if (!shown) {
        return std::nullopt;
    }
    return layout::which(shown->page);
}

// On the two egg pages the first press only completes an unfinished hatching, and it takes a
// second to move on. With no screen shown it does nothing.
void Inner::go_on() {
    const auto page = shown_page();
    if (!page) {
        return;
    }
    if ((*page == Which::Hello || *page == Which::Kind) && !art.hatched()) {
        art.finish_hatch();
        return;
    }
    if (*page == Which::Name) {
        // The name goes out before Next, so it is stored while its page is still the current one.
        send({Act::Kind::Name, 0, name_box->text()});
    }
    send({Act::Kind::Next});
}

// Reports the typing and updates the tag with the tidied name. A name that tidies to nothing shows
// the page's fallback on the name page and the screen's own name elsewhere.
void Inner::name_typed() {
    send({Act::Kind::Typing});
    std::string name = tidy_name(name_box->text());
    if (name.empty() && shown) {
        const auto* page = std::get_if<screen::page::Name>(&shown->page);
        name = page != nullptr ? page->fallback : shown->name;
    }
    // The name alone reads in its own direction, as in the box beside it.
    name = base::shown_alone(name);
    // tag_text holds the text as shown_alone returned it, so the comparison has to come after that
    // call. An unchanged name saves placing the tag again.
    if (name != tag_text->text()) {
        tag_text->set_text(name);
        place_tag();
    }
}

std::string capped_line(const screen::page::Name& page, Capped capped) {
    return design::views::text_box::said_of(capped, page.cut, page.full);
}

// Remembers how the name was capped and shows or hides the note to match. It returns early when
// the state is the same, which spares a layout on ordinary keystrokes, and also off the name page,
// where the note belongs to other text.
void Inner::name_was_capped(Capped capped) {
    const auto* page = shown ? std::get_if<screen::page::Name>(&shown->page) : nullptr;
    if (page == nullptr || capped == name_capped) {
        return;
    }
    name_capped = capped;
    note->set_text(capped_line(*page, capped));
    note->setVisible(capped != Capped::No);
    layout();
}

void Inner::pick_option(std::size_t i) {
    const auto page = shown_page();
    if (!page || !has_choices(*page)) {
        return;
    }
    // Marks the row at once, before the act is answered; the next fill sets the chosen row from
    // the screen.
    options->set_chosen(i);
    // Indexed by the numeric value of Which, so the entries must stay in the order of that enum.
    // Next merely fills the places of pages without choices, which the test above keeps out.
    static constexpr std::array<Act::Kind, 10> ACTS{
        Act::Kind::Next, Act::Kind::Kind,  Act::Kind::Next, Act::Kind::Address, Act::Kind::Colour,
        Act::Kind::Next, Act::Kind::Brain, Act::Kind::Next, Act::Kind::Login,   Act::Kind::Next};
    send({ACTS[static_cast<std::size_t>(*page)], i});
}

void Inner::scroll_one_page() {
    QScrollBar* bar = scroll->scroller()->verticalScrollBar();
    const auto at = views::page_scroll::scrolled_of(*scroll->scroller());
    bar->setValue(static_cast<int>(layout::page_down(at.offset, at.height, at.content)));
}

// Returns true when the key was used. Question mark and Return are handled on whatever page is
// shown and with the key help open, while the arrows are left alone when the help is up or the
// page has no choices.
bool Inner::key(QKeyEvent& event) {
    // Compared by the text it produces, so it works wherever the keyboard layout puts the question
    // mark.
    if (event.text() == QStringLiteral("?")) {
        toggle_help();
        return true;
    }
    if (event.key() == Qt::Key_Return) {
        go_on();
        return true;
    }
    // The arrows walk the choices of a list page: down or right picks the
    // next row, up or left the one before.
    const auto page = shown_page();
    if (!page || !has_choices(*page) || help) {
        return false;
    }
    const bool later = event.key() == Qt::Key_Down || event.key() == Qt::Key_Right;
    const bool earlier = event.key() == Qt::Key_Up || event.key() == Qt::Key_Left;
    if (!later && !earlier) {
        return false;
    }
    const std::size_t n = choice_count(shown->page);
    const std::size_t at = chosen_of(shown->page);
    std::optional<std::size_t> to;
    // The walk stops at both ends. With three rows, Down goes from 1 to 2 and then stays. A chosen
    // index equal to the count means no row is marked: Up then picks the last row and Down does
    // nothing.
    if (later && at + 1 < n) {
        to = at + 1;
    } else if (earlier && at > 0 && at <= n) {
        to = at - 1;
    }
    // shown is changed as well as the list, so a second arrow pressed before the next screen
    // arrives goes on from the new row.
    if (to) {
        // Shown at once; the next screen confirms it.
        std::visit(
            [&](auto& p) {
                if constexpr (requires { p.chosen; }) {
                    p.chosen = *to;
                }
            },
            shown->page);
        pick_option(*to);
    }
    // An arrow at the end of the list counts as used too, so it does not go on to do something
    // else.
    return true;
}

// Puts the keyboard where the page wants it; it has no effect until a screen is shown and the
// window is visible.
void Inner::focus() {
    if (!shown || root->window() == nullptr || !root->isVisible()) {
        return;
    }
    // The window shows the page now: its scroll area has its true size.
    layout();
    if (layout::which(shown->page) == Which::Name) {
        name_box->focus();
        return;
    }
    // Outside the name page no control may keep the focus, since the keys are meant for the
    // window.
    if (QWidget* focused = root->window()->focusWidget()) {
        focused->clearFocus();
    }
    root->window()->setFocus(Qt::OtherFocusReason);
}

void Inner::toggle_help() {
    if (help) {
        (void)hide_help();
        return;
    }
    if (!shown) {
        return;
    }
    std::vector<design::views::key_help::KeyLine> lines;
    for (const auto& [keys, what] : shown->words.key_lines) {
        lines.push_back({keys, what});
    }
    const std::weak_ptr<Inner> weak = me;
    // The view gets a callback for closing itself, which goes through hide_help so that the
    // backdrop, the dimming and the scroll area are restored with it.
    help =
        std::make_unique<design::views::key_help::HelpView>(root, shown->words.keys, lines, [weak] {
            if (const auto inner = weak.lock()) {
                (void)inner->hide_help();
            }
        });
    const bool dark = design::palette::for_view(root).dark();
    // The alpha is out of 255, so the veil covers about 45 percent on a dark palette and 16
    // percent on a light one.
    backdrop->set_colour(QColor(11, 11, 26, dark ? 115 : 41));
    backdrop->setGeometry(root->rect());
    // The order of the raises matters: the backdrop goes above the page first, then the card above
    // the backdrop. The other way round the veil would cover the card and take its clicks.
    backdrop->raise();
    backdrop->show();
    help->card()->raise();
    help->card()->show();
    for (QWidget* widget : std::initializer_list<QWidget*>{scroll, art.view(), tag}) {
        dim(widget, 0.35);
    }
    // Keeps the controls in the column from being used under the help; hide_help must enable it
    // again.
    scroll->setEnabled(false);
    layout();
    design::spring::fade(help->card()->content());
}

bool Inner::hide_help() {
    if (!help) {
        return false;
    }
    // Read before the reset, which ends the help. The result tells whether a card was really
    // visible, so it is false for help that was open on a hidden page.
    const bool visible = help->card()->isVisible();
    help.reset();
    backdrop->hide();
    for (QWidget* widget : std::initializer_list<QWidget*>{scroll, art.view(), tag}) {
        dim(widget, 1);
    }
    scroll->setEnabled(true);
    return visible;
}

// Takes the page back to its start with the egg unhatched. Clearing shown makes shown_page empty,
// so go_on, the arrows and the dots do nothing until a screen is set again.
void Inner::rewind() {
    shown.reset();
    if (art.live) {
        art.live = false;
        // The drawn creature was faded out while the live one stood in, so its opacity has to come
        // back before the egg is used again.
        design::spring::animate(*art.root(), "opacity", 1, 0.38, 0.6);
        art.place(art.scene, false);
    }
    art.rewind();
    art.place(art.scene, false);
    art.apply(hatch::pose(0));
}

// Swaps between the drawn creature and the live one: the drawing fades to 0 when live is set and
// back to 1 when it ends. Setting the same state twice changes nothing, so a fade under way is not
// started over.
void Inner::set_live(bool live) {
    if (live == art.live) {
        return;
    }
    art.live = live;
    design::spring::animate(*art.root(), "opacity", live ? 0 : 1, 0.38, 0.6);
    art.place(art.scene, false);
}

// Gives the illustration's box and the creature's anchor in screen coordinates, or nothing unless
// the tips page is shown in a visible window with a view of real size. An empty shown_page differs
// from Tips and ends here too.
std::optional<Stage> Inner::stage_on_screen() const {
    QWidget* view = art.view();
    if (shown_page() != Which::Tips || view->isHidden() || view->width() <= 0 ||
        view->height() <= 0 || view->window() == nullptr || !view->window()->isVisible()) {
        return std::nullopt;
    }
    const QPointF a = anchor_of(art.scene.kind);
    const double s = art.scale();
    // The canvas is y up from the view's bottom; Qt counts from the top.
    const QPointF in_view(a.x() * s + art.origin().x(),
                          view->height() - (a.y() * s + art.origin().y()));
    const QPoint top_left = view->mapToGlobal(QPoint(0, 0));
    const QPoint anchor = view->mapToGlobal(in_view.toPoint());
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Both rectangles are converted against the same primary screen, so the box and the anchor
    // stay in one coordinate system. Without a screen an empty rectangle takes its place.
    const QRect p = primary != nullptr ? primary->geometry() : QRect();
    const displays::Rect box =
        displays::from_qt(top_left.x(), top_left.y(), view->width(), view->height(), p);
    const displays::Rect point = displays::from_qt(anchor.x(), anchor.y(), 0, 0, p);
    return Stage{box.x, box.y, box.width, box.height, point.x, point.y};
}

void Inner::set_frame(const QRectF& frame) {
    // Rounds outward to whole pixels, so a frame that moves by a fraction often gives the same
    // rectangle and needs no layout.
    const QRect r = frame.toAlignedRect();
    if (root->geometry() == r) {
        return;
    }
    root->setGeometry(r);
    layout();
}

// Hides a replaced view at once but only lists it for deletion. A rebuild can be set off by a
// click on the very button it replaces, and that button must outlast its own handler.
void Inner::retire(QWidget* view) {
    if (view != nullptr) {
        view->hide();
        retired.emplace_back(view);
    }
}

// Views retired during one fill are released at the end of the next, so they last one round longer
// than their replacement. The guarded pointers cover those their parent has destroyed already.
void Inner::end_rebuild() {
    for (const QPointer<QWidget>& old : retired_before) {
        if (old) {
            old->deleteLater();
        }
    }
    retired_before = std::move(retired);
    // A vector that was moved from has no guaranteed content, so it is emptied explicitly before
    // the next round.
    retired.clear();
}

// Gives a button plain text without icons, uses the same text for the screen reader and fits the
// width to the title. The height is kept, so small and large buttons can both pass through here.
void set_button(PebbleButton& button, const std::string& text) {
    button.set_content({text, std::nullopt, std::nullopt});
    button.set_spoken(text);
    const double width = button.width_with(button.title().natural().width());
    button.set_size({width, button.size().height()});
}

}  // namespace quenlo::ui::welcome
