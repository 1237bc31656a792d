/*
 * Stacks a turn as label, gap, view and gap, and hands back the y below it so that callers can
 * chain turns. place_turn makes the label and leaves the placing to place_labelled, so new and
 * kept turns share the same spacing.
 */
#include "ui/detail/talk/place.hpp"

#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/talk/layout.hpp"

namespace quenlo::ui::talk_page {

namespace views = design::views;

namespace {

// The monospaced label weight.
constexpr std::size_t LABEL_ROLE = 5;

typography::TextStyle label_style() {
    typography::TextStyle s = views::styles::text(10.5, 14, LABEL_ROLE);
    s.face = 2;
    s.tracking = 0.4;
    return s;
}

}  // namespace

PlacedTurn place_turn(QWidget* document, const std::string& label, QWidget* view, bool user_side,
                      double height, double y, double content_width) {
    auto* said = views::paragraph::Paragraph::make(document, label, label_style(),
                                                   design::palette::Token::InkSoft, false);
    said->silent = true;  // the bubble speaks for the turn
    // Fitted before placing, because place_labelled reads the label's size.
    said->fit(layout::WIDEST);
    return place_labelled(said, view, user_side, height, y, content_width);
}

PlacedTurn place_labelled(views::paragraph::Paragraph* said, QWidget* view, bool user_side,
                          double height, double y, double content_width) {
    const double label_height = said->size().height();
    const double label_width = said->size().width();
    said->set_frame(
        {layout::turn_x(user_side, content_width, label_width), y, label_width, label_height});
    // The view must have its final width by now: a user's turn is placed back from the right edge
    // by it.
    const double width = views::frame_size(view).width();
    const QRectF at{layout::turn_x(user_side, content_width, width), y + label_height + 4, width,
                    height};
    if (auto* v = dynamic_cast<views::View*>(view)) {
        v->set_frame(at);
    } else {
        // A plain widget takes whole points only, so its frame is rounded.
        view->setGeometry(at.toRect());
    }
    said->show();
    view->show();
    // With y 12, a label 14 high and a view of 40, the view stands at 30 and the next turn at 82.
    return {said, y + label_height + 4 + height + 12};
}

}  // namespace quenlo::ui::talk_page
