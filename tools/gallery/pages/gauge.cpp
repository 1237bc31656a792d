// The card gauge: its five kinds over their values (empty, typical,
// extreme, NaN), in the card's tints and the compact size.

#include "ui/pocket/blocks/gauge.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::gallery {
namespace {

namespace gauge = module::ui::gauge;
using module::ui::Gauge;
using ui::pocket::blocks::GaugeLayers;
// Fills the last column, to show how each gauge draws a value that is no number.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Keeps the gauges alive as long as the sheet.
class GaugeSheet : public Sheet {
  public:
    using Sheet::Sheet;
    // The layers are held here because draw() makes them in a loop and they would be destroyed at
    // the end of each pass.
    std::vector<std::unique_ptr<GaugeLayers>> gauges;
};

struct Row {
    const char* name;
    QSizeF size;
    std::vector<Gauge> gauges;
};

// The values swing between 0.1 and 0.9, so a typical chart stays inside the range from 0 to 1.
std::vector<float> wave(std::size_t n) {
    std::vector<float> out;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(0.5f + 0.4f * std::sin(static_cast<float>(i) * 0.6f));
    }
    return out;
}

void draw(QWidget* stage, bool compact, std::uint8_t tint) {
    auto* sheet = new GaugeSheet(stage);
    const double scale = compact ? 0.85 : 1;
    // Each row lists its gauges in the order of the column labels. The third column goes out of
    // bounds on purpose in places: a label at 1.3, a bar at 4, a chart with 9 and -2, a range
    // whose start lies above its end. The row called "ring" is made of Labelled gauges, the one
    // called "battery" of Ring.
    const Row rows[] = {
        {"ring",
         {30, 30},
         {gauge::Labelled{"", 0}, gauge::Labelled{"42", 0.42f}, gauge::Labelled{"99+", 1.3f},
          gauge::Labelled{"?", NaN}}},
        {"battery",
         {37.6, 18},
         {gauge::Ring{0, false}, gauge::Ring{0.4f, true}, gauge::Ring{0.6f, true},
          gauge::Ring{NaN, false}}},
        {"bar", {110, 10}, {gauge::Bar{0}, gauge::Bar{0.6f}, gauge::Bar{4}, gauge::Bar{NaN}}},
        {"chart",
         {110, 28},
         {gauge::Line{}, gauge::Line{wave(24)}, gauge::Line{{0, 9, -2, 1}},
          gauge::Line{{NaN, 0.5f}}}},
        {"range",
         {110, 12},
         {gauge::Range{0, 0}, gauge::Range{0.2f, 0.6f}, gauge::Range{0.7f, 0.3f},
          gauge::Range{NaN, NaN}}},
    };
    const char* columns[] = {"empty", "typical", "extreme", "NaN"};
    const auto palette = ui::design::palette::for_view(sheet);
    const auto inks = ui::pocket::card::gauge_inks(tint, 1, palette);
    for (int c = 0; c < 4; ++c) {
        sheet->label(QString::fromLatin1(columns[c]), 90 + c * 140, 16);
    }
    double top = 34;
    for (const Row& row : rows) {
        sheet->label(QString::fromLatin1(row.name), 20, top + 10);
        // The compact page shrinks every gauge to 0.85, so a ring of 30 becomes 25.5, while
        // columns and rows keep their places.
        const QSizeF size = row.size * scale;
        for (std::size_t c = 0; c < row.gauges.size(); ++c) {
            auto layers = std::make_unique<GaugeLayers>(row.gauges[c], compact);
            sheet->add(layers->container(), {90 + c * 140.0, top, size.width(), size.height()});
            // The same rectangle as above, this time passed through at(), as place() is given the
            // sheet's layer coordinates.
            layers->place(sheet->at(90 + c * 140.0, top, size.width(), size.height()));
            layers->paint(row.gauges[c], inks);
            sheet->gauges.push_back(std::move(layers));
        }
        // Five rows 48 apart start at 34 and end with the range at 226, which fits the registered
        // height of 280.
        top += 48;
    }
}

const Registration registration{"gauge",
                                {{"plain", {660, 280}, [](QWidget* s) { draw(s, false, 0); }},
                                 {"moss", {660, 280}, [](QWidget* s) { draw(s, false, 3); }},
                                 {"compact", {660, 280}, [](QWidget* s) { draw(s, true, 1); }}}};

}  // namespace
}  // namespace quenlo::gallery
