// A card's open panel as the pocket shows it: the battery's, the system's,
// the timer's, keep awake's while nothing holds, the shelf's, the note's (a sheet of its own) and a
// watch's message box after a paste was cut to fit; and the note sheet's states (a paste cut to the
// room left, text in other scripts among them).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

#include "base/i18n.hpp"
#include "gallery.hpp"
#include "module/ui/panel.hpp"
#include "modules/keep_awake/strings.hpp"
#include "paste.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/pocket/note/note_view.hpp"
#include "ui/pocket/panel/panel_view.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
namespace art = module::ui::art;
using module::ui::CardAction;
using module::ui::Panel;
using ui::pocket::panel::PanelView;

// Keeps the panel view alive as long as the page.
class PanelHolder : public QWidget {
  public:
    using QWidget::QWidget;
    // Destroyed before the QWidget base deletes the holder's child widgets, so the view goes while
    // the widget it was built on still stands.
    std::unique_ptr<PanelView> panel;
};

// A plain press whose key pairs the id with item 0. Without an icon argument the action has none,
// as with Pause on the timer.
CardAction act(std::string label, std::string_view id, std::optional<std::uint8_t> icon = {}) {
    return {std::move(label), module::ui::menu::Press{}, {id, 0}, true, icon};
}

// The charge is given three times, as shown text, as a spoken sentence and as the fraction 0.82;
// nothing derives one from another, so change them together.
Panel battery() {
    Panel p;
    p.title = "Battery";
    p.blocks = {
        block::Charge{"82 %", "Charging, full by 14:20", "Battery 82 %, charging", 0.82F, true, 3},
        block::Facts{
            {{"Condition", "Normal"}, {"Cycles", "412"}, {"Full charge", "52.1 Wh of 57 Wh"}}},
        block::Actions{{act("Power settings", "settings")}}};
    return p;
}

// The fractions are worked out by hand from the texts: 9.1 GB of 16 GB gives 0.57, and 23 % gives
// 0.23.
Panel system() {
    Panel p;
    p.title = "System";
    p.blocks = {block::Meters{{{"CPU", "23 %", "4 cores", 0.23F, 0, 0, 0},
                               {"Memory", "9.1 GB", "of 16 GB", 0.57F, 0, 0, 0}}},
                block::Heading{"Busiest"},
                block::Busiest{{{"Firefox", "12 %", std::nullopt, 0.12F},
                                {"Terminal", "4 %", std::nullopt, 0.04F},
                                {"Files", "1 %", std::nullopt, 0.01F}}}};
    return p;
}

// The figures agree with one another: 24:13 is 1453 seconds, and of the 1500 in 25 minutes that is
// about 0.97, the dial's fill. The 1 that ends the Length choice points to "25 min", counting from
// zero.
Panel timer() {
    Panel p;
    p.title = "Timer";
    block::Dial dial;
    dial.value = "24:13";
    dial.spoken = "24 minutes 13 seconds left";
    dial.caption = "Focus";
    dial.buttons = {act("Less", "less", 24), act("More", "more", 11), act("Pause", "pause")};
    dial.fill = 0.97F;
    dial.state = 1;
    p.blocks = {dial, block::Choice{"Length", {"5 min", "25 min", "50 min"}, {"length", 0}, 1},
                block::Toggle{"Sound at the end", "A soft bell", {"sound", 0}, true}};
    return p;
}

// Keep awake asked for while nothing holds the computer (the screen saver
// gone, no logind), in the module's words.
Panel keep_awake_not_held(i18n::Lang lang) {
    const i18n::Tr tr(lang, {modules::keep_awake::strings::STRINGS});
    // Copies each word into a string of its own, as tr is a local that is gone once the panel is
    // returned. The keys must be in keep awake's own table, the only one given to tr.
    const auto text = [&](std::string_view key) { return std::string(tr.get(key)); };
    Panel p;
    p.title = text("keep_awake.title");
    // The switch is on although the words say the hold is lost: what was asked for and what is
    // really held are shown apart.
    p.blocks = {block::Cup{"", text("keep_awake.cup_lost"), text("keep_awake.reading_lost"),
                           CardAction{text("keep_awake.menu"),
                                      module::ui::menu::Switch{true},
                                      {"awake", 0},
                                      true,
                                      std::nullopt},
                           0, 0},
                block::Hint{text("keep_awake.no_hold")},
                block::Choice{text("keep_awake.length"),
                              {text("keep_awake.short_until"), text("keep_awake.short_one"),
                               text("keep_awake.short_three")},
                              {"length", 0},
                              0},
                block::Toggle{text("keep_awake.more_battery"),
                              text("keep_awake.more_lets_go"),
                              {"low_battery", 0},
                              true}};
    return p;
}

// Both the saving and the picture tile take the path from here, so they cannot drift apart. The
// name is fixed, so each call of shelf() writes over the same file instead of leaving another.
QString picture_file() {
    return QDir::temp().filePath(QStringLiteral("quenlo-gallery-panel-picture.png"));
}

Panel shelf() {
    QImage image(160, 108, QImage::Format_RGB32);
    image.fill(QColor(0x7e, 0xb6, 0xe8));
    QPainter painter(&image);
    painter.setBrush(QColor(0x3f, 0x7d, 0x4e));
    painter.setPen(Qt::NoPen);
    // Centred below the image's lower edge: the ellipse spans 80 to 160 down while the image ends
    // at 108, so only its top shows, as a hill.
    painter.drawEllipse(QPointF(60, 120), 90, 40);
    // Ends the drawing before the image is saved; the file has to be written before a panel that
    // names it is shown.
    painter.end();
    image.save(picture_file());
    // The number serves both as the item in the tile's key and as the tile's own number, so each
    // tile of a stall needs a different one.
    const auto tile = [](module::ui::Art a, std::string title, std::string sub, std::uint16_t n) {
        return module::ui::StallTile{std::move(a),
                                     std::move(title),
                                     {"tile", n},
                                     n,
                                     std::move(sub),
                                     "Open it",
                                     {act("Remove", "remove", 9)},
                                     0,
                                     0};
    };
    Panel p;
    p.title = "Shelf";
    p.blocks = {block::Stall{{tile(art::Picture{QFile::encodeName(picture_file()).toStdString()},
                                   "Holiday", "PNG · 2 MB", 0),
                              tile(art::Document{"pdf"}, "Invoice", "PDF · 80 KB", 1),
                              tile(art::Folder{}, "Projects", "12 items", 2)},
                             {act("Open the shelf", "open"), act("Empty", "empty")}}};
    return p;
}

// A shelf of more tiles than the panel holds: it scrolls with the slim bar.
Panel full_shelf() {
    Panel p = shelf();
    // Relies on shelf() putting the stall first; with another kind of block there, std::get would
    // throw.
    auto& stall = std::get<block::Stall>(p.blocks.front());
    // A copy, not a reference, because the loop appends to the same vector. Appending may move the
    // tiles, and the growing size would spoil the remainder: 3 % 3, 4 % 4 and so on would pick the
    // first tile each time.
    const auto first = stall.tiles;
    // Adds nine tiles to the three, cycling through them: 3 copies tile 0, 4 copies tile 1, 11
    // copies tile 2.
    for (std::uint16_t n = 3; n < 12; ++n) {
        module::ui::StallTile more = first[n % first.size()];
        // The copy still carries its source's key and number; both are replaced so that no two
        // tiles share them.
        more.key.item = n;
        more.number = n;
        stall.tiles.push_back(std::move(more));
    }
    return p;
}

// The limit of 280 stands in the block and again in the words of the cut message, so a change to
// one needs the other. Both the note's panel and the lone sheet are built from here.
block::Note note(std::string text) {
    block::Note n{"Note", "Write something to remember", std::move(text), "Clear", {"text", 0},
                  280};
    n.cut = "Pasted text cut to fit: 280 characters at most.";
    return n;
}

// A clock watch's panel with its message box, 60 characters at most.
Panel watch() {
    Panel p;
    p.title = "At a time of day";
    // The 60 here and the 60 in the cut message below must stay the same.
    block::TextBox message{"Message", "A few words to tell then (optional)", "", {"message", 0}, 60,
                           2};
    message.cut = "Pasted text cut to fit: 60 characters at most.";
    p.blocks = {block::Choice{"Time", {"1:10 PM"}, {"time", 0}, 0}, message,
                block::Actions{{act("Add the watch", "add")}}};
    return p;
}

// Pastes into the first text box of the panel's views.
void paste_in_panel(QWidget* stage, const QString& text) {
    // Searches all descendants, not just direct children, and stops at the first text box found.
    // Without one it does nothing, so the views must exist before this is called.
    for (QWidget* widget : stage->findChildren<QWidget*>())
        if (auto* box = dynamic_cast<ui::design::views::text_box::TextBox*>(widget)) {
            box->focus();
            paste_into(*box->text_view(), text);
            return;
        }
}

Panel note_panel(std::string text) {
    Panel p;
    p.title = "Note";
    p.blocks = {note(std::move(text))};
    return p;
}

// The panel open and at rest in the stage, 20 points in; `before` works its
// views before the panel takes its height.
void open(QWidget* stage, Panel panel, double width,
          const std::function<void(QWidget*)>& before = {}) {
    // A child of the stage, so Qt deletes it with the stage and the panel view goes with it.
    auto* holder = new PanelHolder(stage);
    holder->setGeometry(stage->rect());
    holder->panel = std::make_unique<PanelView>(
        holder, "gallery", std::move(panel),
        ui::pocket::panel::Words{"Back to the cards", "Settings", "Saved"},
        std::make_shared<const std::function<void(std::string_view, module::Input)>>(
            [](std::string_view, module::Input) {}),
        [] {}, [] {});
    // Runs once the views exist but before the height is asked for, so that what a paste adds,
    // such as the line saying it was cut, can count in the fitted height.
    if (before) {
        before(holder);
    }
    // Leaves 20 points above and below. On a stage 420 high the panel gets 380 at most, the limit
    // a shelf of twelve tiles is meant to run into. Callers keep the same margin sideways by
    // passing the stage's width less 40, as 402 for 442.
    const double height =
        std::min(holder->panel->fitted(width, stage->height() - 40.0), stage->height() - 40.0);
    holder->panel->set_wanted({width, height});
    holder->panel->lay_out(width, height);
    // The same width and height as in lay_out(), so the panel is shown at the size its contents
    // were laid out for.
    holder->panel->apply({{20, 20, width, height}, 1, 0, 1, 1});
    holder->panel->pebble()->show();
    holder->show();
}

// A note sheet alone, its text box typed into as far as `typed`, with the
// reason its last change was not saved when there is one.
void sheet(QWidget* stage, std::string text, std::optional<std::string> problem = std::nullopt) {
    block::Note shown = note("");
    // Set before the view is made, since the view gets the block in its constructor and nothing
    // here hands it over again.
    shown.problem = std::move(problem);
    auto* view = new ui::pocket::note_sheet::NoteView(stage, shown);
    // The text goes in through the box, while the block itself was made with an empty one.
    view->text_box().set_text(std::move(text));
    view->show_count(false);
    view->place_sheet(stage->width(), stage->height());
    view->setVisible(true);
}

const Registration registration{
    "pocket_panel",
    {{"battery", {442, 420}, [](QWidget* s) { open(s, battery(), 402); }},
     {"system", {442, 460}, [](QWidget* s) { open(s, system(), 402); }},
     {"timer", {442, 560}, [](QWidget* s) { open(s, timer(), 402); }},
     {"keep-awake-not-held",
      {336, 520},
      [](QWidget* s) { open(s, keep_awake_not_held(i18n::Lang::En), 296); }},
     {"keep-awake-not-held-fr",
      {336, 540},
      [](QWidget* s) { open(s, keep_awake_not_held(i18n::Lang::Fr), 296); }},
     {"shelf", {442, 420}, [](QWidget* s) { open(s, shelf(), 402); }},
     {"shelf-scrolling", {442, 420}, [](QWidget* s) { open(s, full_shelf(), 402); }},
     {"note",
      {376, 376},
      [](QWidget* s) { open(s, note_panel("Milk, eggs, the good bread"), 336); }},
     {"compact-battery", {376, 420}, [](QWidget* s) { open(s, battery(), 336); }},
     {"watch-message-cut", {442, 420}, [](QWidget* s) {
          // Six times a phrase of 25 characters makes 150, well over the 60 the message box takes,
          // so the cut is certain to show.
          open(s, watch(), 402, [](QWidget* holder) {
              paste_in_panel(holder, repeated(QStringLiteral("Stretch and drink water. "), 6));
          });
      }}}};

// These pages show the note's sheet directly on the stage, without the panel around it. "half" is
// 140 characters, half of the 280 allowed.
const Registration sheets{
    "note_sheet",
    {{"empty", {336, 336}, [](QWidget* s) { sheet(s, ""); }},
     {"half", {336, 336}, [](QWidget* s) { sheet(s, std::string(140, 'a')); }},
     {"full",
      {336, 336},
      [](QWidget* s) {
          // The text comes to 258 characters, 22 below the limit, so it is shown whole.
          sheet(s,
                "Call the plumber before Friday. Bring the blue folder "
                "to the meeting, and ask about the parking. Water the "
                "plants on the balcony. Book the train for the 14th "
                "and pay the electricity bill; the code for the door "
                "is in the red notebook on the shelf. Buy stamps.");
      }},
     {"low", {336, 150}, [](QWidget* s) { sheet(s, "Milk"); }},
     {"unsaved",
      {336, 336},
      [](QWidget* s) {
          sheet(s, "Milk, eggs, the good bread",
                "The note could not be saved (no space left on device).");
      }},
     {"pasted-cut",
      {336, 336},
      [](QWidget* s) {
          // The sheet starts empty so that the paste has the full 280 characters of room. It must
          // be made first, as the paste looks for its text box among the stage's children.
          sheet(s, "");
          // Twelve times 32 characters is 384, so 104 do not fit.
          paste_in_panel(s, repeated(QStringLiteral("Call the plumber before Friday. "), 12));
      }},
     {"scripts", {336, 336}, [](QWidget* s) {
          sheet(s, "");
          // The joiner and the variation selector are written as escapes because they cannot be
          // seen in the source. The joiner makes one emoji of the woman and the laptop; lost in
          // the paste, they would show as two.
          paste_in_panel(s, QString::fromUtf8("Привет, мир\nこんにちは世界\nمرحبا بالعالم\n"
                                              "👩\u200d💻 🇫🇷 ❤\ufe0f"));
      }}}};

}  // namespace
}  // namespace quenlo::gallery
