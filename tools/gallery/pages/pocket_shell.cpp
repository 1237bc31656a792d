// The pocket as its window lays it out: a typical set of cards on the grid
// with See all, Hide and the edit button under them; the empty state; the
// key help over the cards, and with all its keys beside the chat card; and
// the editor's bar while editing, after a nudge.

#include <QWidget>
#include <memory>

#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/talk.hpp"
#include "module/ui/card.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Card;
using ui::pocket::Shell;

// Keeps the shell alive as long as the page. Made before the card layer
// moves onto the stage, so that the shell (and its cards) goes first.
class ShellHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::unique_ptr<Shell> shell;
};

Card card(const char* title, const char* value, const char* note) {
    Card c;
    c.title = title;
    c.value = value;
    c.note = note;
    return c;
}

ui::pocket::Shown typical() {
    ui::pocket::Shown shown;
    Card battery = card("Battery", "82 %", "About 4 h 10 min left");
    battery.gauge = module::ui::gauge::Ring{0.82f, false};
    Card network = card("Network", "Online", "Home Wi-Fi, strong");
    Card disk = card("Disk", "120 GB free", "of 512 GB");
    disk.gauge = module::ui::gauge::Bar{0.77f};
    Card timer = card("Timer", "25 min", "Ready when you are");
    timer.actions.push_back({"Start", module::ui::menu::Press{}, {"start", 0}});
    Card awake = card("Keep awake", "Off", "The screen sleeps as usual");
    awake.actions.push_back({"Keep awake", module::ui::menu::Switch{0}, {"awake", 0}});
    shown.cards = {{"battery", battery},
                   {"network", network},
                   {"disk", disk},
                   {"timer", timer},
                   {"keep_awake", awake}};
    shown.spots = std::vector<module::pocket::place::Span>{
        {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {0, 2, 2, 1}};
    shown.grid.columns = 2;
    shown.grid.rows = 3;
    return shown;
}

// Builds the shell, lets `dress` act on it, then lays its content on the stage.
void draw(QWidget* stage, const ui::pocket::Shown& shown,
          const std::function<void(Shell&)>& dress) {
    auto* holder = new ShellHolder(stage);
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    holder->shell = std::make_unique<Shell>(tr, ui::pocket::Handlers{});
    Shell& shell = *holder->shell;
    shell.set_hide([] {});
    shell.set_edit([] {});
    shell.render(shown, {});
    if (dress) {
        dress(shell);
    }
    QWidget* content = shell.card_layer();
    const QSize size = content->size();
    content->setParent(stage);
    content->setGeometry(20, 20, size.width(), size.height());
    content->show();
}

const Registration registration{"pocket_shell",
                                {{"cards", {450, 420}, [](QWidget* s) { draw(s, typical(), {}); }},
                                 {"empty", {340, 220}, [](QWidget* s) { draw(s, {}, {}); }},
                                 {"key_help",
                                  {450, 420},
                                  [](QWidget* s) {
                                      draw(s, typical(), [](Shell& shell) {
                                          shell.show_help(true);
                                          shell.fades().finish();
                                      });
                                  }},
                                 {"key_help_asking",
                                  {450, 760},
                                  [](QWidget* s) {
                                      // With the chat card on the grid every key applies.
                                      ui::pocket::Shown shown = typical();
                                      shown.grid.chat = module::pocket::place::Span{0, 3, 2, 2};
                                      shown.grid.rows = 5;
                                      draw(s, shown, [shown](Shell& shell) {
                                          ui::pocket::Look look;
                                          look.talk = 2;
                                          shell.set_look(look);
                                          module::talk::Conversation talk;
                                          talk.title = "Ask Olive";
                                          talk.fresh = module::ControlKey{"fresh_talk", 0};
                                          shell.set_conversation(talk);
                                          shell.render(shown, {});
                                          shell.show_help(true);
                                          shell.fades().finish();
                                      });
                                  }},
                                 {"edit_nudged", {450, 440}, [](QWidget* s) {
                                      draw(s, typical(), [](Shell& shell) {
                                          ui::pocket::edit::EditData data;
                                          data.names = {"Day"};
                                          shell.begin_edit(std::move(data), {});
                                          shell.nudge(false);
                                      });
                                  }}}};

}  // namespace
}  // namespace quenlo::gallery
