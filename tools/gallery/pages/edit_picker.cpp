// The card picker at a free place of the pocket: every card, a search that
// narrows it, a search that finds nothing, and the selection moved by the
// keys with the brain off.

#include <QObject>
#include <memory>

#include "edit_sample.hpp"
#include "gallery.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"

namespace quenlo::gallery {
namespace {

namespace picker = ui::pocket::edit::picker;
using ui::design::views::text_box::Key;

std::shared_ptr<picker::PickerView> show(QWidget* stage, const ui::pocket::edit::EditData& data,
                                         double max_height) {
    // The pocket's ground under the popover.
    ui::design::views::pebble_view::Pebble::make(stage, QRectF(QPointF(0, 0), stage->size()), 0, 0,
                                                 ui::design::palette::Token::Surface, 0);
    auto words = std::make_shared<const picker::PickerWords>(
        picker::picker_words_of(edit_sample::english()));
    auto view = picker::PickerView::make(
        stage, picker::Target::cell(2, 1), "row 2, column 3", data, words,
        [](const picker::Pick&) {}, [] {});
    // The picker lives as long as the stage.
    auto* keep = new std::shared_ptr<picker::PickerView>(view);
    QObject::connect(stage, &QObject::destroyed, [keep] { delete keep; });
    const double width = 560;
    const double height = view->fitted(width, max_height);
    view->lay_content({width, height});
    view->apply({20, 16, width, height}, 1, 1);
    view->root()->show();
    return view;
}

const Registration registration{
    "edit_picker",
    {
        {"all", {600, 660}, [](QWidget* stage) { show(stage, edit_sample::pocket(), 600); }},
        {"search",
         {600, 660},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 600)->set_search("ÉCRAN"); }},
        {"search-script",
         {600, 660},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 600)->set_search("メモ"); }},
        {"search-about",
         {600, 660},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 600)->set_search("outside"); }},
        {"nothing-found",
         {600, 660},
         [](QWidget* stage) { show(stage, edit_sample::pocket(), 600)->set_search("zebra"); }},
        {"brain-off-keys",
         {600, 440},
         [](QWidget* stage) {
             auto data = edit_sample::pocket();
             data.talk = false;
             auto view = show(stage, data, 380);
             view->key(Key::Down);
             view->key(Key::Down);
         }},
    }};

}  // namespace
}  // namespace quenlo::gallery
