// The palette: the 28 tokens of the chosen theme, every habitat's four
// themes, and the sky and ground of the four phases.

#include "ui/design/palette.hpp"

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::gallery {
namespace {

namespace palette = ui::design::palette;
namespace habitat = ui::design::habitat;
using palette::Token;

// Makes a new layer on each call, so that no two places on a sheet share one.
std::shared_ptr<ui::layer::Layer> swatch(QColor colour, QColor edge) {
    auto l = ui::layer::Layer::make();
    l->set_background(colour);
    l->set_corner_radius(6);
    l->set_border(edge, 1);
    return l;
}

// QColor::name() gives # and six lower-case digits without the alpha, so a see-through colour
// reads the same as its solid one.
QString hex(ui::design::Rgb c) {
    return c.qcolor().name().toUpper();
}

void tokens(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const palette::Palette p = palette::for_view(sheet);
    // A faint line of ink keeps the outline of a swatch whose colour is close to the one behind
    // it.
    const QColor edge = p.color(Token::Ink, 0.18);
    for (std::uint8_t n = 0; n < palette::TOKEN_KINDS; ++n) {
        const Token t = palette::token(n);
        // Four columns, filled row by row: token 6 lands in column 2 of row 1, at x = 16 + 2 * 170
        // = 356 and top = 16 + 56 = 72.
        const double x = 16 + (n % 4) * 170;
        const int row = n / 4;
        const double top = 16 + row * 56;
        sheet->add(swatch(p.color(t), edge), {x, top, 40, 40});
        sheet->label(QString::fromUtf8(palette::name_of(t).data()), x + 48, top + 12, Token::Ink,
                     11);
        sheet->label(QStringLiteral("%1  %2").arg(n).arg(hex(p.rgb(t))), x + 48, top + 28,
                     Token::InkSoft, 10, true);
    }
}

void themes(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    // The stage's own palette colours the labels and swatch edges, so they stay readable whichever
    // theme a strip shows.
    const palette::Palette shown = palette::for_view(sheet);
    const Token strip[] = {Token::Paper,  Token::Surface,  Token::Ink,       Token::InkSoft,
                           Token::Accent, Token::OnAccent, Token::Highlight, Token::Leaf,
                           Token::Ground, Token::Cast,     Token::Alert,     Token::Selection};
    // Runs down the whole page: a habitat with four themes takes 20 + 4 * 26 + 8 = 132, so five of
    // them end at 676 on a stage 680 high.
    double top = 16;
    for (const habitat::Habitat* h : habitat::all()) {
        sheet->label(QString::fromUtf8(h->key.data(), static_cast<qsizetype>(h->key.size())), 16,
                     top + 8, Token::Ink, 12);
        top += 20;
        for (std::size_t t = 0; t < h->themes.size(); ++t) {
            // Only the theme and the habitat vary; the phase is the current one and the mode is
            // the stage's, so the strips can be compared with each other.
            const palette::Palette p{t, h, palette::phase(), shown.mode};
            const auto& name = h->themes[t].name;
            sheet->label(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), 16,
                         top + 11, Token::InkSoft, 11);
            for (std::size_t i = 0; i < std::size(strip); ++i) {
                // The fill comes from the theme being listed, the edge from the stage's palette.
                // The twelfth swatch starts at 120 + 11 * 30 = 450 and ends at 476, inside the 496
                // stage.
                sheet->add(swatch(p.color(strip[i]), shown.color(Token::Ink, 0.18)),
                           {120 + 30.0 * static_cast<double>(i), top, 26, 22});
            }
            top += 26;
        }
        top += 8;
    }
}

void sky(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const palette::Palette p = palette::for_view(sheet);
    // Looked up with the same number that is cast to SkyPhase below, so the names must keep the
    // order of that enum's values.
    const char* names[] = {"Night", "Dawn", "Day", "Dusk"};
    for (int phase = 0; phase < 4; ++phase) {
        const auto s = static_cast<ui::design::sky::SkyPhase>(phase);
        const double x = 16 + phase * 150;
        sheet->label(QString::fromLatin1(names[phase]), x, 14, Token::Ink, 12);
        const auto colours = palette::sky_of(p.half(), s);
        // The three sky colours stand at 28, 62 and 96; the last ends at 126, just above the
        // ground row at 134.
        for (int i = 0; i < 3; ++i) {
            sheet->add(
                swatch(colours[static_cast<std::size_t>(i)].qcolor(), p.color(Token::Ink, 0.18)),
                {x, 28.0 + 34 * i, 130, 30});
        }
        // The palette's half stays the same through the loop; only the phase changes from column
        // to column.
        const auto ground = palette::phased(p.half(), s);
        int i = 0;
        for (const auto c : {ground.ground, ground.ground_line, ground.ground_shadow}) {
            sheet->add(swatch(c.qcolor(), p.color(Token::Ink, 0.18)), {x + 44.0 * i, 134, 40, 24});
            ++i;
        }
    }
}

// Sizes follow the loops by hand: 28 tokens make 7 rows, so 16 + 7 * 56 = 408, and four phases
// make 16 + 4 * 150 = 616.
const Registration registration{
    "palette",
    {{"tokens", {696, 408}, tokens}, {"themes", {496, 680}, themes}, {"sky", {616, 176}, sky}}};

}  // namespace
}  // namespace quenlo::gallery
