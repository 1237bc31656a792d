/*
 * Builds the bubble that edits one slot and lays it out inside a popover shell. Depending on the
 * page, the constructor fills the scrolling document either with the slot's rows or with a Back
 * button and a list of choices. Presses change nothing here: they turn into an edit, a page or a
 * settings call that goes out through Shared to the owner. Fit then measures and places what was
 * built, caps the page at the available height and, the first time, scrolls the chosen option into
 * view.
 */
#include "ui/pocket/edit/bubble/bubble_view.hpp"

#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/pocket/edit/popover/pop_shell.hpp"

namespace quenlo::ui::pocket::edit::bubble {

namespace {

using design::icons::Icon;
using design::palette::Token;
namespace views = design::views;
using views::button::PebbleButton;

constexpr double BUTTON_HEIGHT = 28;
constexpr double EDGE_FADE = 14;
// Points kept for the scroller beside a list that scrolls.
constexpr double SCROLLER = 14;
// Points of the bottom margin the page may draw into.
constexpr double BOTTOM_SPILL = 6;

// A small button of its natural width, 28 high.
PebbleButton* small_button(QWidget* parent, const std::string& title, Icon icon,
                           const std::string& spoken) {
    auto* b = PebbleButton::small(parent, title, icon, spoken);
    b->restyle();
    b->set_size({b->fitting_width(), BUTTON_HEIGHT});
    return b;
}

// Moves a view and keeps its size, so a view has to be fitted or sized before it is put. A widget
// that is not a views::View stays where it is.
void put(QWidget* view, double x, double y) {
    if (auto* v = dynamic_cast<views::View*>(view)) {
        v->set_frame({QPointF(x, y), v->size()});
    }
}

double height_of(const QWidget* view) {
    return views::frame_size(view).height();
}

}  // namespace

// What the bubble's actions keep: the data it was built from, the words and
// the editor's calls. The actions hold it, not the bubble, so an action may
// run (and drop the bubble) while the views wait to be deleted.
struct BubbleView::Shared {
    // A copy: edits are worked out against the data the bubble shows, even if the editor's own has
    // moved on since.
    EditData data;
    std::shared_ptr<const BubbleWords> words;
    BubbleCalls calls;
    std::size_t index;
    // An empty edit means there is nothing to change, and the owner is not called.
    void send(const std::optional<PocketEdit>& edit) const {
        if (edit && calls.send) {
            calls.send(*edit);
        }
    }
    void show(Page page) const {
        if (calls.page) {
            calls.page(page);
        }
    }
};

// The words must not be null, as they are read at once. The calls are moved into Shared, so from
// then on they are reached only through it.
BubbleView::BubbleView(QWidget* parent, const EditData& data,
                       std::shared_ptr<const BubbleWords> words, std::size_t index, Page page,
                       BubbleCalls calls)
    : index_(index), page_(page) {
    auto shared = std::make_shared<Shared>(Shared{data, words, std::move(calls), index});
    shell_ = std::make_unique<popover::PopShell>(parent, words->close, [shared] {
        if (shared->calls.close) {
            shared->calls.close();
        }
    });
    const Head head = head_of(data, *words, index);
    shell_->title()->set_text(head.title);
    shell_->kicker()->set_text(head.kicker);
    shell_->backdrop()->set_label(QString::fromStdString(head.title));
    scroll_ = views::page_scroll::PageScroll::make(shell_->content(), {0, 0, 200, 100});
    scroll_->set_edge_fade(EDGE_FADE);
    // Just one of the two builders runs, and fit branches on the same page to know which views
    // exist.
    if (page == Page::Rows) {
        build_rows(shared);
    } else {
        build_choices(shared);
    }
}

BubbleView::~BubbleView() = default;

QWidget* BubbleView::root() const {
    return shell_->root();
}

void BubbleView::build_choices(const std::shared_ptr<Shared>& shared) {
    const BubbleWords& words = *shared->words;
    QWidget* doc = scroll_->document();
    auto* back = small_button(doc, words.back, Icon::Back, words.back);
    back->set_action([shared] { shared->show(Page::Rows); });
    buttons_.push_back(back);

    // The list is labelled with the title of the row that row_of gives for this page, when there
    // is one.
    const auto row = row_of(page_);
    const std::string label =
        row ? row_words(shared->data, words, index_, *row).title : std::string();
    list_ = std::make_unique<design::views::option_list::OptionList>(doc, label, Token::Paper);
    Choices c = choices(shared->data, words, index_, page_);
    list_->set_options(std::move(c.options));
    list_->set_chosen(c.chosen);
    // The option number only has meaning together with the data, slot and page the choices were
    // made from, so chosen_edit gets the same three.
    list_->set_action([shared, page = page_](std::size_t option) {
        shared->send(chosen_edit(shared->data, shared->index, page, option));
    });
}

// Sorts what it makes into three groups: rows, a note and buttons. Fit places them group by group,
// so the order of the kinds counts only within a group.
void BubbleView::build_rows(const std::shared_ptr<Shared>& shared) {
    const BubbleWords& words = *shared->words;
    const EditData& data = shared->data;
    QWidget* doc = scroll_->document();
    const auto paragraph = [&](const std::string& text) {
        auto* p = views::paragraph::Paragraph::make(doc, text, views::styles::caption(),
                                                    Token::InkSoft, true);
        // Holds the paragraph made last, which is the one fit places.
        note_ = p;
    };
    for (const RowKind kind : bubble::rows(data, index_)) {
        const RowWords said = row_words(data, words, index_, kind);
        switch (control_of(kind)) {
            case Control::Toggle: {
                // Made without a parent, because it is handed to the settings row created below.
                auto* toggle = views::toggle::Toggle::make(nullptr, said.title,
                                                           toggle_state(data, index_, kind));
                toggle->set_action([shared, kind](bool on) {
                    shared->send(toggle_edit(shared->data, shared->index, kind, on));
                });
                rows_.push_back(
                    views::settings_row::SettingsRow::make(doc, said.title, "", toggle));
                break;
            }
            case Control::Value: {
                // The spoken text joins title and value, as in "Size, Large", since the value
                // alone would not say what it belongs to.
                auto* button = PebbleButton::small(nullptr, said.value, std::nullopt,
                                                   said.title + ", " + said.value);
                button->trailing_icon = Icon::More;
                // The icon is set after the button was made, so the button is rebuilt before its
                // width is measured.
                button->rebuild();
                button->set_size({button->fitting_width(), BUTTON_HEIGHT});
                // The page is dereferenced unchecked: a kind shown as a Value must have a page in
                // page_of.
                button->set_action([shared, page = *page_of(kind)] { shared->show(page); });
                rows_.push_back(
                    views::settings_row::SettingsRow::make(doc, said.title, "", button));
                break;
            }
            // Settings is the only kind told apart here. Another kind given the Button control
            // would get the Less icon and remove the card.
            case Control::Button: {
                const bool settings = kind == RowKind::Settings;
                auto* button = small_button(
                    doc, said.title, settings ? Icon::OpensElsewhere : Icon::Less, said.title);
                if (settings) {
                    // The target is moved into the action, so a press needs no further lookup;
                    // without a target no action is set.
                    if (auto module = settings_target(data, index_, kind)) {
                        button->set_action([shared, module = std::move(*module)] {
                            if (shared->calls.settings) {
                                shared->calls.settings(module);
                            }
                        });
                    }
                } else {
                    button->set_action(
                        [shared] { shared->send(remove_edit(shared->data, shared->index)); });
                }
                buttons_.push_back(button);
                break;
            }
            case Control::Paragraph: {
                paragraph(said.title);
                // This note brings its own button, which joins the other buttons below the note
                // and opens the settings of "brain".
                if (kind == RowKind::FieldBrain) {
                    auto* button = small_button(doc, words.field_settings, Icon::OpensElsewhere,
                                                words.field_settings);
                    button->set_action([shared] {
                        if (shared->calls.settings) {
                            shared->calls.settings("brain");
                        }
                    });
                    buttons_.push_back(button);
                }
                break;
            }
        }
    }
}

// The head is laid out first because its height decides what is left for the page; the shell takes
// its final size last. The margins are 12 at each side and 12 at the bottom.
QSizeF BubbleView::fit(double width, double available_height) {
    const double head = shell_->head(width);
    const double w = width - 24;
    double v = available_height - head - 12;
    // The page gets at least 80 points even if the bubble then outgrows the available height: with
    // 120 available and a head of 50, 58 becomes 80 and the bubble can reach 142. Written as a
    // negation, the test also turns a NaN into 80.
    if (!(v > 80)) {
        v = 80;
    }
    double y = 0;
    double list_y = 0;
    if (page_ != Page::Rows) {
        for (PebbleButton* b : buttons_) {
            put(b, 0, y);
            y += height_of(b) + 8;
        }
        if (list_) {
            double h = list_->fit(w);
            // Narrowing the list can wrap its texts and make it taller, so the height of the
            // second fit is the one used below.
            if (v < y + h) {
                h = list_->fit(w - SCROLLER);
            }
            list_y = y;
            put(list_->view(), 0, y);
            y += h + 8;
        }
    } else {
        // Rows, then the note, then the buttons; narrower by the scroller
        // when they are taller than the page, so no control goes under it.
        const auto lay_rows = [&](double inner) {
            // Starts again from the top, as the second pass must not add to the first.
            y = 0;
            for (views::settings_row::SettingsRow* row : rows_) {
                const double h = row->fit(inner);
                put(row, 0, y);
                y += h;
            }
            if (note_ != nullptr) {
                const double h = note_->fit(inner);
                // The note has 4 points above it and 4 below, which together are the 8 added to y.
                put(note_, 0, y + 4);
                y += h + 8;
            }
            y += 4;
            for (PebbleButton* b : buttons_) {
                put(b, 0, y);
                y += height_of(b) + 4;
            }
        };
        lay_rows(w);
        // For a width of 300 the rows first get 276. If they end at 346 while v is 338, they are
        // laid out again at 276 - 14 = 262.
        if (v < y - 4) {
            lay_rows(w - SCROLLER);
        }
    }
    // Takes off the gap after the last button, or the 4 added above when there are no buttons. On
    // a page of choices, 4 of the 8 points below the list remain.
    const double content = std::max(y - 4, 0.0);
    const double shown = std::ceil(std::min(v, content));
    // The page reaches into the bottom margin so that the last button's cast
    // is not cut off; its content ends where the layout says.
    scroll_->setGeometry(QRectF(12, head, w, shown + BOTTOM_SPILL).toAlignedRect());
    scroll_->finish(content);
    // Only the first layout scrolls to the chosen option; a later one would pull the list away
    // from where the user has moved it.
    if (!scrolled_) {
        scrolled_ = true;
        if (list_) {
            const auto& list_rows = list_->rows();
            const auto chosen =
                std::ranges::find_if(list_rows, [](auto* r) { return r->chosen(); });
            if (chosen != list_rows.end()) {
                const QRectF f = (*chosen)->frame();
                // Turns the row's place in the list into one in the document, by taking off the
                // list's child origin and adding the list's own top. A row 200 down a list at 36
                // and 30 high ends at 266.
                const double bottom = list_y + f.y() - views::View::child_origin().y() + f.height();
                if (bottom > shown) {
                    const double document = scroll_->document()->height();
                    // Brings the row's end 8 points above the page's edge, but no further than the
                    // document goes. With an end of 266 and 180 shown that is 94; in a document
                    // 270 high it stops at 90.
                    const double to =
                        std::clamp(bottom - shown + 8, 0.0, std::max(document - shown, 0.0));
                    // A scroll area that is not shown yet knows no range:
                    // the scroll is done again once it is.
                    QScrollBar* bar = scroll_->scroller()->verticalScrollBar();
                    const int value = static_cast<int>(std::lround(to));
                    bar->setValue(value);
                    // The bar is also the timer's context, so the call is dropped if the bar is
                    // deleted first.
                    QTimer::singleShot(0, bar, [bar, value] { bar->setValue(value); });
                }
            }
        }
    }
    // Adds back the head and the bottom margin that v had left out, so apart from rounding the
    // bubble keeps within the available height unless the floor of 80 applied.
    const double height = std::ceil(head + shown + 12);
    shell_->set_size({width, height});
    return {width, height};
}

}  // namespace quenlo::ui::pocket::edit::bubble
