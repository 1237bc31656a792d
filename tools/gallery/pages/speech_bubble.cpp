// The speech bubble: a short remark, a longer one with a list, a question
// with its answers, and the typing indicator with its hint.

#include <QWidget>

#include "gallery.hpp"
#include "ui/creature/bubble/layout.hpp"
#include "ui/creature/bubble/speech_view.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::gallery {
namespace {

namespace speech = ui::speech;

// The bubble's view drawn inside the stage, its tail aiming below the body.
speech::SpeechView* bubble(QWidget* stage, speech::Layout layout,
                           std::optional<std::vector<QString>> typing,
                           std::vector<speech::Button> answers = {}) {
    // Made without a parent and given one only after its state is set and its size is known.
    auto* view = new speech::SpeechView([] {});
    // Both arguments are moved into the view, so from here on the layout must be read from the
    // view and not from the parameter.
    view->set_state(std::move(layout), std::move(typing));
    if (!answers.empty()) {
        view->add_buttons(std::move(answers));
    }
    // Read after the answers are added, so the size below reflects any change they make to the
    // layout.
    const speech::Layout& l = *view->layout();
    const double width = l.width + 2 * speech::MARGIN;
    // Across, the margin counts on both sides. In height it counts once, and the room for the tail
    // takes the place of the other.
    const double height = l.height + speech::MARGIN + speech::TAIL_ROOM;
    view->setParent(stage);
    // The casts drop any fraction: a width of 240.8 becomes 240.
    view->setGeometry(20, 20, static_cast<int>(width), static_cast<int>(height));
    view->set_tip({width / 2, speech::MARGIN});
    view->dress(std::nullopt);
    ui::design::views::skin::quietly([&] { view->content().set_opacity(1); });
    // Needed even for a view shown before: QWidget::setParent hides a widget when it gives it a
    // new parent.
    view->show();
    return view;
}

// No typing lines are passed, which makes it a bubble of plain text; the next two do the same.
void remark(QWidget* stage) {
    bubble(stage,
           speech::layout("Hi! I'm Quenlo. Click me to see my pocket!", speech::body_style(),
                          speech::LINE),
           std::nullopt);
}

// The line breaks and dashes in the text are what make the list.
void longer(QWidget* stage) {
    bubble(stage,
           speech::layout("Three things today:\n- the build on main went green\n- two mails "
                          "from Ana\n- your 14:00 call moved to 15:30",
                          speech::body_style(), speech::LINE),
           std::nullopt);
}

// The answers' handlers are empty, so the buttons can be pressed without effect.
void question(QWidget* stage) {
    bubble(stage,
           speech::layout("The battery is low. Shall I dim my glow?", speech::body_style(),
                          speech::LINE),
           std::nullopt, {{"Yes", [] {}}, {"Not now", [] {}}});
}

// The hint is wrapped once and the same lines go to both the layout and the view. Wrapping it
// differently for the two would leave a bubble sized for other lines than it shows.
void typing(QWidget* stage) {
    const std::vector<QString> hint = ui::design::views::text_lines::wrap(
        QStringLiteral("Looking through your calendar"), speech::hint_style(), 182.5);
    bubble(stage, speech::typing_layout(hint), hint);
}

const Registration registration{"speech_bubble",
                                {{"remark", {300, 120}, remark},
                                 {"longer", {380, 170}, longer},
                                 {"question", {340, 160}, question},
                                 {"typing", {300, 110}, typing}}};

}  // namespace
}  // namespace quenlo::gallery
