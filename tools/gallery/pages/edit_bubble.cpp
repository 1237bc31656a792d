// A card's settings bubble over the pocket editor: a card's rows, its size
// page, an urgent choice tile, the chat's sizes and the ask field with the
// brain off.

#include <QObject>
#include <memory>

#include "edit_sample.hpp"
#include "gallery.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/edit/bubble/bubble_view.hpp"

namespace quenlo::gallery {
namespace {

namespace bubble = ui::pocket::edit::bubble;

// The bubble lives as long as the stage.
void show(QWidget* stage, const ui::pocket::edit::EditData& data, std::size_t index,
          bubble::Page page, double height) {
    // The pocket's ground under the popover.
    ui::design::views::pebble_view::Pebble::make(stage, QRectF(QPointF(0, 0), stage->size()), 0, 0,
                                                 ui::design::palette::Token::Surface, 0);
    auto words = std::make_shared<const bubble::BubbleWords>(
        bubble::bubble_words_of(edit_sample::english()));
    auto* view = new bubble::BubbleView(stage, data, words, index, page, {});
    QObject::connect(stage, &QObject::destroyed, [view] { delete view; });
    view->fit(320, height);
    view->root()->move(20, 16);
    view->root()->show();
}

const Registration registration{
    "edit_bubble",
    {
        {"card",
         {360, 520},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 0, bubble::Page::Rows, 480); }},
        {"card-size",
         {360, 440},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 0, bubble::Page::Size, 400); }},
        {"card-tint",
         {360, 380},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 0, bubble::Page::Tint, 340); }},
        {"choice-urgent",
         {360, 360},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 1, bubble::Page::Rows, 320); }},
        {"chat-size",
         {360, 360},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 2, bubble::Page::Size, 320); }},
        {"ask-field-no-brain",
         {360, 300},
         [](QWidget* stage) {
             auto data = edit_sample::pocket();
             data.talk = false;
             show(stage, data, ui::pocket::edit::ASK_FIELD, bubble::Page::Rows, 260);
         }},
    }};

}  // namespace
}  // namespace quenlo::gallery
