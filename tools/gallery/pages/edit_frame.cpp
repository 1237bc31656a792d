// The pocket being edited in place: the marks over a typical pocket, a card
// lifted mid-drag with the others making way, a card resized by its grip,
// a pocket being renamed (a pasted name cut to fit, names in other
// scripts), a card held with the keys under reduced motion,
// an empty pocket's start screen, and the grid popover, a card's bubble
// and the card picker opened over the grid.

#include <QWidget>
#include <memory>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/pocket/solve.hpp"
#include "module/ui/card.hpp"
#include "paste.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace quenlo::gallery {
namespace {

namespace mp = module::pocket;
using module::ui::Card;
using ui::pocket::Shell;
using ui::pocket::edit::EditFrame;
using ui::pocket::edit::Press;

class ShellHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::unique_ptr<Shell> shell;
};

struct Sample {
    const char* module;
    const char* name;
    const char* title;
    const char* value;
    const char* note;
    mp::At at;
    mp::Size size;
};

const Sample SAMPLES[] = {
    {"battery", "level", "Battery", "82 %", "About 4 h 10 min left", {0, 0}, {1, 1}},
    {"network", "speed", "Network", "Online", "Home Wi-Fi, strong", {1, 0}, {1, 1}},
    {"disk", "space", "Disk", "120 GB free", "of 512 GB", {2, 0}, {1, 1}},
    {"timer", "timer", "Timer", "25 min", "Ready when you are", {0, 1}, {2, 1}},
    // Under the disk: its tag reaches over the disk's grip.
    {"pocket", "choice", "Weather", "18°", "Olive picks this one", {2, 1}, {1, 1}},
};

// The shown pocket and the editor's data for it, solved as the app core does.
std::pair<ui::pocket::Shown, ui::pocket::edit::EditData> typical(bool empty = false) {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Free;
    p.grid = {3, 2};
    p.slots.clear();
    std::vector<mp::solve::Offered> offered;
    std::vector<std::pair<std::string, Card>> cards;
    if (!empty) {
        for (const Sample& s : SAMPLES) {
            const mp::CardId id(std::string(s.module) + "/" + s.name);
            p.slots.push_back(mp::Slot::of(id, s.size, s.at));
            offered.push_back({id, 0});
        }
    }
    const mp::solve::Solved solved = mp::solve::solve(p, 5, 4, offered, false, true);
    ui::pocket::Shown shown;
    std::vector<mp::place::Span> spans;
    for (const mp::solve::Placed& placed : solved.placed) {
        for (const Sample& s : SAMPLES) {
            if (placed.card.text == std::string(s.module) + "/" + s.name) {
                Card c;
                c.title = s.title;
                c.value = s.value;
                c.note = s.note;
                c.key = {s.name, 0};
                shown.cards.emplace_back(s.module, c);
                spans.push_back(
                    {placed.at.column, placed.at.row, placed.size.columns, placed.size.rows});
            }
        }
    }
    shown.spots = spans;
    shown.grid.columns = solved.columns;
    shown.grid.rows = solved.rows;
    ui::pocket::edit::EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.names = {"Every day", "Work"};
    data.pocket.profiles.push_back(mp::Profile::first("work"));
    data.solved = solved;
    data.room = {5, 4};
    data.talk = true;
    for (const Sample& s : SAMPLES) {
        const mp::CardId id(std::string(s.module) + "/" + s.name);
        data.catalogue.available.push_back(
            {id, s.title, s.title, s.note, s.module, {1, 1}, true, !empty});
    }
    return {shown, data};
}

// Builds the pocket in edit mode, lets `act` work the editor, then lays the
// content on the stage.
void draw(QWidget* stage, bool empty, const std::function<void(Shell&, EditFrame&)>& act) {
    auto* holder = new ShellHolder(stage);
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    holder->shell = std::make_unique<Shell>(tr, ui::pocket::Handlers{});
    Shell& shell = *holder->shell;
    auto [shown, data] = typical(empty);
    shell.render(shown, {});
    shell.begin_edit(std::move(data), {});
    shell.layout();
    QWidget* content = shell.card_layer();
    content->setParent(stage);
    content->move(20, 20);
    content->show();
    if (act) {
        act(shell, *shell.editor());
    }
    shell.layout();
    content->setGeometry(20, 20, content->width(), content->height());
}

// The centre of a slot's card in the editor's space.
ui::pocket::edit::Point centre_of(const EditFrame& frame, std::size_t slot) {
    for (const auto& [s, r] : frame.card_frames()) {
        if (s == slot) {
            return {r.x + r.width / 2, r.y + r.height / 2};
        }
    }
    return {};
}

void lift_mid_drag(Shell&, EditFrame& frame) {
    const auto from = centre_of(frame, 0);
    const auto to = centre_of(frame, 2);
    frame.drag_press(0, Press::Down, from, 1.0);
    frame.drag_press(0, Press::Moved, {from.x + 12, from.y - 4}, 1.02);
    frame.drag_press(0, Press::Moved, {to.x - 20, to.y - 6}, 1.05);
    frame.drag_press(0, Press::Moved, {to.x - 18, to.y - 6}, 1.2);
}

void grip_wider(Shell&, EditFrame& frame) {
    for (const auto& [s, r] : frame.card_frames()) {
        if (s == 1) {
            frame.grip_press(1, Press::Down, {r.x + r.width, r.y});
            frame.grip_press(1, Press::Moved, {r.x + r.width + 90, r.y - 60});
        }
    }
}

const Registration registration{
    "edit_frame",
    {{"marks", {760, 470}, [](QWidget* s) { draw(s, false, {}); }},
     {"lifted", {760, 470}, [](QWidget* s) { draw(s, false, lift_mid_drag); }},
     {"grip", {760, 560}, [](QWidget* s) { draw(s, false, grip_wider); }},
     {"renaming",
      {760, 470},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.start_rename(0);
              if (auto* box = frame.rename_box()) {
                  box->set_text("Weekdays at the desk");
                  frame.place_rename();
              }
          });
      }},
     // A paste longer than a pocket's name, cut to fit; the bar says so.
     {"renaming-cut",
      {760, 470},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.start_rename(0);
              if (auto* box = frame.rename_box()) {
                  paste_into(*box->text_view(), repeated(QStringLiteral("Weekdays "), 12));
                  frame.place_rename();
              }
          });
      }},
     {"renaming-arabic",
      {760, 470},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.start_rename(0);
              if (auto* box = frame.rename_box()) {
                  paste_into(*box->text_view(), QString::fromUtf8("مرحبا"));
                  frame.place_rename();
              }
          });
      }},
     {"renaming-emoji",
      {760, 470},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.start_rename(0);
              if (auto* box = frame.rename_box()) {
                  paste_into(*box->text_view(),
                             QString::fromUtf8("👩\u200d💻 🇫🇷 ❤\ufe0f Привет こんにちは"));
                  frame.place_rename();
              }
          });
      }},
     {"held_reduced",
      {760, 470},
      [](QWidget* s) {
          ui::design::motion::forced() = true;
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.focus_on(ui::pocket::edit::gesture::Focus::card(1));
              frame.press_key(ui::pocket::edit::gesture::Intent::Lift,
                              ui::pocket::edit::keys::Dir::Left);
              frame.press_key(ui::pocket::edit::gesture::Intent::Step,
                              ui::pocket::edit::keys::Dir::Down);
          });
          ui::design::motion::forced().reset();
      }},
     {"empty", {560, 600}, [](QWidget* s) { draw(s, true, {}); }},
     {"grid_popover",
      {760, 560},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.set_pop(ui::pocket::edit::popover::Wanted::grid());
          });
      }},
     {"bubble",
      {760, 560},
      [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.set_pop(ui::pocket::edit::popover::Wanted::bubble(1));
          });
      }},
     {"picker", {760, 640}, [](QWidget* s) {
          draw(s, false, [](Shell&, EditFrame& frame) {
              frame.plus_pressed(ui::pocket::edit::cells::Target::cell(2, 1));
          });
      }}}};

}  // namespace
}  // namespace quenlo::gallery
