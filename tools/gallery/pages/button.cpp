// The pebble button: its six kinds at rest, each state (hovered, pressed,
// focused, disabled) on three kinds, the content it can hold (icon, badge,
// trailing icon, icon alone), and selection.

#include "ui/design/views/button.hpp"

#include "gallery.hpp"
#include "sheet.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
using design::icons::Icon;
using design::views::button::ButtonContent;
using design::views::button::ButtonKind;
using design::views::button::PebbleButton;
using design::views::skin::Flags;

// Places a button at x, top and labels it below; gives the next x.
double place(Sheet* sheet, PebbleButton* b, double x, double top, const QString& label) {
    // The size is read here and kept, so a button must have its final content and width before it
    // is passed in.
    const QSizeF size = b->size();
    b->set_frame({x, top, size.width(), size.height()});
    sheet->label(label, x, top + 54);
    // Narrow buttons still take 64, leaving room for the label below: one 40 wide at 20 puts the
    // next at 108, one 100 wide at 144.
    return x + std::max(size.width(), 64.0) + 24;
}

// Shows the six kinds in one row, each under its name, with x carried from one call of place to
// the next.
void kinds(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const std::pair<ButtonKind, const char*> all[] = {
        {ButtonKind::Large, "Large"},
        {ButtonKind::Primary, "Primary"},
        {ButtonKind::SmallAccent, "Small accent"},
        {ButtonKind::Round, "Round"},
        {ButtonKind::Secondary, "Secondary"},
        {ButtonKind::Small, "Small"},
    };
    double x = 20;
    for (const auto& [kind, name] : all) {
        // A round button gets an icon in place of words; the large one gets an icon as well as its
        // words.
        ButtonContent content{kind == ButtonKind::Round ? "" : "Keep it"};
        if (kind == ButtonKind::Round) {
            content.icon = Icon::Add;
        }
        if (kind == ButtonKind::Large) {
            content.icon = Icon::Settings;
        }
        x = place(sheet, PebbleButton::make(stage, kind, content), x, 24, QString::fromUtf8(name));
    }
}

// Draws the same word in three kinds under one set of flags, so the registered states differ only
// in the flags they pass.
void states(QWidget* stage, Flags flags) {
    auto* sheet = new Sheet(stage);
    double x = 20;
    for (ButtonKind kind : {ButtonKind::Primary, ButtonKind::Secondary, ButtonKind::Small}) {
        auto* b = PebbleButton::make(stage, kind, {"Answer"});
        b->show_as(flags);
        // The flags alone set what is shown; a disabled button is also switched off itself.
        if (flags.disabled != 0) {
            b->set_enabled(false);
        }
        x = place(sheet, b, x, 24, QString());
    }
}

// Each button adds one thing to the plain words: an icon, a count, a count with an icon, a
// trailing icon, or an icon alone.
void contents(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double x = 20;
    x = place(sheet, PebbleButton::make(stage, ButtonKind::Small, {"Later", {}, Icon::Timer}), x,
              24, QStringLiteral("icon"));
    x = place(sheet, PebbleButton::make(stage, ButtonKind::Small, {"Inbox", 3u, std::nullopt}), x,
              24, QStringLiteral("badge"));
    // A count of 120, past two digits, to show the badge at its limit as the label gives it.
    x = place(sheet, PebbleButton::make(stage, ButtonKind::Secondary, {"Mail", 120u, Icon::Mail}),
              x, 24, QStringLiteral("99+"));
    auto* more = PebbleButton::make(stage, ButtonKind::Small, {"More"});
    more->trailing_icon = Icon::MoreBelow;
    // The trailing icon is set after make, so the button is rebuilt and then widened to fit. Both
    // must come before place, which reads the size.
    more->rebuild();
    more->set_size({more->fitting_width(), more->size().height()});
    x = place(sheet, more, x, 24, QStringLiteral("trailing"));
    place(sheet, PebbleButton::icon_only(stage, Icon::Close, "Close"), x, 24,
          QStringLiteral("icon only"));
}

// Two rows of kinds in one line: three unselected buttons, then the same three selected.
void selection(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    double x = 20;
    int shape = 0;
    for (const bool selected : {false, true}) {
        for (ButtonKind kind : {ButtonKind::Large, ButtonKind::Round, ButtonKind::Small}) {
            auto* b = PebbleButton::make(
                stage, kind, {kind == ButtonKind::Round ? "" : "Pick", {}, std::nullopt});
            // The round button is made with no content and gets its icon here, before the restyle
            // below.
            if (kind == ButtonKind::Round) {
                b->set_content({"", {}, Icon::Done});
            }
            // The count runs on through both passes, giving 0, 1, 2, 0, 1, 2. With three kinds,
            // each keeps its shape from one pass to the next, so selection is the only difference
            // between the pair.
            b->shape = shape++ % 3;
            b->selected = selected;
            // Shape and selected are plain fields written from outside, so the look is brought up
            // to date here, once both are set.
            b->restyle();
            x = place(sheet, b, x, 24, selected ? QStringLiteral("selected") : QString());
        }
    }
}

// Pressed and disabled also set hovered, showing them as they look under a pointer. The stages are
// 96 high, enough for buttons at 24 and labels at 78.
const Registration registration{
    "button",
    {{"kinds", {700, 96}, kinds},
     {"hovered", {420, 96}, [](QWidget* s) { states(s, {.hovered = 1}); }},
     {"pressed", {420, 96}, [](QWidget* s) { states(s, {.hovered = 1, .pressed = 1}); }},
     {"focused", {420, 96}, [](QWidget* s) { states(s, {.focused = 1}); }},
     {"disabled", {420, 96}, [](QWidget* s) { states(s, {.hovered = 1, .disabled = 1}); }},
     {"content", {560, 96}, contents},
     {"selected", {640, 96}, selection}}};

}  // namespace
}  // namespace quenlo::gallery
