// The screen-sharing preview with the creature shown to others and hidden
// from them, and the reaction bubbles over a row, each mid-play.

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/detail/settings/bubble/bubble.hpp"
#include "ui/detail/settings/scene/scene.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Bubble;
using ui::settings_page::bubble::BubbleRow;
using ui::settings_page::scene::Scene;
using ui::settings_page::scene::SceneView;

// One drawing serves both registered states: `hidden` is all that differs between them.
void scene(QWidget* stage, bool hidden) {
    auto* v = SceneView::make(stage, Scene{"jelly", hidden}, "Your screen", "What others see");
    v->set_frame({20, 20, 340, ui::settings_page::scene::HEIGHT});
}

// Draws one row for each kind of bubble, 64 apart, with its label 36 below the row's top. The
// fifth row starts at 306 and its label is placed at 342, within the registered height of 370.
void bubbles(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double y = 50;
    const std::pair<Bubble, const char*> all[] = {{Bubble::Hush, "hush"},
                                                  {Bubble::Look, "look"},
                                                  {Bubble::Doze, "doze"},
                                                  {Bubble::Yawn, "yawn"},
                                                  {Bubble::Dance, "dance"}};
    // Each row is held at a later moment than the one above: 0.12, 0.34, 0.56, 0.78 and 1 second.
    double t = 0.12;
    for (const auto& [kind, name] : all) {
        auto* row = BubbleRow::make(stage, kind);
        row->set_frame({20, y, 300, 44});
        // Over a 38 x 28 switch at the row's right end.
        row->anchor = {300 - 19, 22 + 14 + 2};
        // Comes after the frame and the anchor are set, as the anchor is a plain field. Its value
        // is (281, 38): the middle of the switch across, and 2 below its lower edge, which is at
        // 22 + 14 = 36.
        row->lay_out();
        row->hold(t);
        sheet->label(QString::fromUtf8(name) + QStringLiteral(" at %1 s").arg(t), 24, y + 36);
        t += 0.22;
        y += 64;
    }
}

// The two scene states need lambdas because a state's function takes the stage alone.
const Registration registration{"settings-previews",
                                {{"scene-shown", {380, 170}, [](QWidget* s) { scene(s, false); }},
                                 {"scene-hidden", {380, 170}, [](QWidget* s) { scene(s, true); }},
                                 {"bubbles", {340, 370}, bubbles}}};

}  // namespace
}  // namespace quenlo::gallery
