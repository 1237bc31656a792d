// Skins in every state: three sample controls (a plain one, a selected one
// on the fixed accent, a round one with a rim) at rest, hovered, pressed,
// focused and disabled, and a line cut to narrower and narrower widths.

#include "ui/design/views/skin.hpp"

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
namespace skin = design::views::skin;
using design::palette::Token;

// Picks a sample's colours, outline, rim and content; its state comes separately, through the
// flags.
enum class Look { plain, selected, round };

// A pebble control's body with a title, standing still in one state.
class Sample : public design::views::View {
  public:
    // Sets the text before measuring it, then derives the frame, the body and the paint from that
    // size. The look is stored first, since cast() and rim() read it.
    Sample(QWidget* parent, Look look, const char* title, skin::Flags flags)
        : View(parent), look_(look), skin_(content()), title_(style()) {
        set_accessible(QAccessible::Button, QString::fromUtf8(title));
        skin::quietly([&] { skin_.body().add(title_.layer()); });
        const auto p = design::palette::for_view(this);
        title_.set_rgb(title, p.rgb(look == Look::selected ? Token::OnAccentFixed : Token::Ink));
        // The round sample is given an empty title, so the accessible name set above would be
        // empty: this replaces it with what the icon means.
        if (look == Look::round) {
            set_accessible(QAccessible::Button, QStringLiteral("Add"));
        }
        // The 36 added to the title's width is 18 of room on each side, matching the place the
        // title gets below. A title 30 wide gives a sample 66 wide. The frame is 38 high for a
        // body of 36, which leaves 1 above and 1 below.
        const double width = look == Look::round ? 36 : title_.size().width() + 36;
        set_frame({0, 0, width, 38});
        const QRectF b = bounds();
        const QRectF body = look == Look::round ? QRectF(0, 1, 36, 36) : QRectF(0, 1, width, 36);
        // A radius of 18 is half the round body's 36, which makes it a circle. The other looks
        // take their corners from the current habitat.
        const auto radii = look == Look::round ? design::pebble::uniform(18)
                                               : design::habitat::current().forms.pebbles[0][0];
        // Shape and paint are given the same cast and rim; a change to one call has to be made to
        // the other, or the geometry and the colours would disagree.
        skin_.shape(b, body, radii, cast(), rim());
        skin_.paint(p, look == Look::selected ? Token::AccentFixed : Token::Surface, cast(), rim());
        if (look != Look::round) {
            title_.place(18, 18);
        } else {
            // The round one holds an icon, as icon-only buttons do.
            auto icon = design::icons::layer(design::icons::Icon::Add, p.rgb(Token::Ink), 18);
            // An icon of 18 in a body of 36 leaves 9 on every side, so it sits in the centre.
            skin::quietly([&] {
                icon->set_frame({9, 9, 18, 18});
                skin_.body().add(icon);
            });
        }
        // Applied last, once the body has its outline, its colours and its content.
        skin_.show(flags, {2, 1, true}, p.dark(), false);
    }

  private:
    // Static because the constructor calls it to initialise title_, before the object is complete.
    static ui::typography::TextStyle style() {
        ui::typography::TextStyle s;
        s.size = 14;
        s.line_height = 18;
        s.weight = design::habitat::current().fonts.weights[3];
        return s;
    }
    // The depth comes from the habitat for every look. The colour alone depends on it: a selected
    // sample casts the accent's own tone rather than the ground shadow.
    skin::Cast cast() const {
        return {design::habitat::current().forms.cast_depths[0],
                look_ == Look::selected ? Token::AccentCast : Token::GroundShadow,
                skin::CastStyle::Shown};
    }
    // The other looks get a default rim, so both calls in the constructor can pass one without a
    // condition.
    skin::Rim rim() const {
        return look_ == Look::round ? skin::Rim{-2, 2, Token::InkSoft} : skin::Rim{};
    }

    Look look_;
    skin::Skin skin_;
    skin::Line title_;
};

// Puts the three looks side by side in one state.
void row(QWidget* stage, skin::Flags flags) {
    double x = 24;
    // The first pair is written out so that the list's type can be deduced from it; the bare
    // braces after it depend on that.
    for (const auto& [look, title] :
         {std::pair{Look::plain, "Keep"}, {Look::selected, "Chosen"}, {Look::round, ""}}) {
        auto* s = new Sample(stage, look, title, flags);
        const QSizeF size = s->size();
        // The constructor leaves the sample at the origin with its own size. This moves it and
        // keeps that size, and the next one starts 28 past its right edge.
        s->set_frame({x, 24, size.width(), size.height()});
        x += size.width() + 28;
    }
}

// Cuts the same sentence to six widths, each over a guide as wide as the limit, so text running
// past it would show.
void limits(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const auto p = design::palette::for_view(sheet);
    ui::typography::TextStyle style;
    style.size = 14;
    style.line_height = 18;
    style.weight = design::habitat::current().fonts.weights[2];
    double top = 16;
    for (double width : {320.0, 200.0, 140.0, 90.0, 40.0, 12.0}) {
        auto guide = ui::layer::Layer::make();
        guide->set_background(p.color(Token::Surface));
        guide->set_corner_radius(4);
        sheet->add(guide, {16, top, width, 26});
        skin::Line line(style);
        line.set_rgb("Tomorrow's weather: light rain", p.rgb(Token::Ink));
        // Each line is limited to exactly the width of its guide, down to 12, where hardly
        // anything fits.
        line.limit(width);
        // The line's place is counted from the bottom, unlike the guide's and the label's. 13 is
        // half the guide's 26, so with a sheet 220 high the first line goes to 220 - 16 - 13 =
        // 191.
        line.place(16, sheet->height() - top - 13);
        skin::quietly([&] { sheet->root().add(line.layer()); });
        sheet->label(QStringLiteral("%1 pt").arg(width), 352, top + 13, Token::InkSoft, 10, true);
        top += 34;
    }
}

// Pressed is shown with hovered set too, as under a pointer, and disabled with the focus, to show
// the two flags together.
const Registration registration{
    "skin",
    {{"rest", {300, 86}, [](QWidget* s) { row(s, {}); }},
     {"hovered", {300, 86}, [](QWidget* s) { row(s, {.hovered = 1}); }},
     {"pressed", {300, 86}, [](QWidget* s) { row(s, {.hovered = 1, .pressed = 1}); }},
     {"focused", {300, 86}, [](QWidget* s) { row(s, {.focused = 1}); }},
     {"disabled", {300, 86}, [](QWidget* s) { row(s, {.focused = 1, .disabled = 1}); }},
     {"line-limits", {420, 220}, limits}}};

}  // namespace
}  // namespace quenlo::gallery
