// The paper drawings above the creature: thinking, the alert and badges.

#include "ui/design/thoughts.hpp"

#include <QPainter>
#include <QWidget>

#include "gallery.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::gallery {
namespace {

namespace thought = ui::design::thought;

// Paints thought drawings in a y-up painter.
class Drawings : public QWidget {
  public:
    explicit Drawings(QWidget* stage) : QWidget(stage) { resize(stage->size()); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // They float over the desktop, not over a page.
        painter.fillRect(rect(), QColor(0x8a, 0x8f, 0x98));
        painter.translate(0, height());
        painter.scale(1, -1);
        const auto colours = thought::Colours::current(ui::design::palette::current().dark());
        for (int step = 1; step <= 3; ++step) {
            thought::draw(painter, false, step, colours, 40 + (step - 1) * 70, 20);
        }
        thought::draw(painter, true, 0, colours, 250, 20);
        using ui::design::icons::Icon;
        const std::pair<const char*, Icon> badges[] = {
            {"", Icon::Mail}, {"3", Icon::Chat}, {"80 %", Icon::Battery}};
        double x = 320;
        for (const auto& [figure, icon] : badges) {
            thought::Badge badge{figure, false, static_cast<std::uint8_t>(icon)};
            thought::draw_badge(painter, badge, colours, x, 20);
            x += thought::badge_rect(badge, 0, 0).width() + 24;
        }
        thought::Badge alert{"!", true, static_cast<std::uint8_t>(Icon::Heat)};
        thought::draw_badge(painter, alert, colours, x + 10, 20);
    }
};

const Registration registration{"thought",
                                {{"bubbles", {600, 80}, [](QWidget* s) { new Drawings(s); }}}};

}  // namespace
}  // namespace quenlo::gallery
