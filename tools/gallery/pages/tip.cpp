// The drawn tooltip: a short tip, one that wraps, and words in other
// scripts, over a plain backdrop as it floats over windows and the desktop.

#include "ui/design/views/tip.hpp"

#include <QPalette>
#include <QWidget>

#include "gallery.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::views::tip::Tip;

void draw(QWidget* stage, std::initializer_list<const char*> words) {
    stage->setAutoFillBackground(true);
    QPalette backdrop = stage->palette();
    backdrop.setColor(QPalette::Window, QColor(0x8a, 0x8f, 0x98));
    stage->setPalette(backdrop);
    int y = 16;
    for (const char* text : words) {
        auto* tip = new Tip(stage);
        tip->set_words(QString::fromUtf8(text));
        tip->move(16, y);
        tip->show();
        y += tip->height() + 12;
    }
}

const Registration registration{
    "tip",
    {{"typical",
      {340, 170},
      [](QWidget* s) {
          draw(s, {"Copy", "Move to the Trash",
                   "Press to have Olive hold it, then drag it out of its hands."});
      }},
     {"long-fr",
      {340, 150},
      [](QWidget* s) {
          draw(s, {"Appuyer pour qu’Olive le tienne, puis le tirer de ses mains.",
                   "Afficher dans le gestionnaire de fichiers"});
      }},
     {"scripts", {340, 160}, [](QWidget* s) {
          draw(s, {"写真を表示 📷", "عرض في مدير الملفات", "Показать в файловом менеджере"});
      }}}};

}  // namespace
}  // namespace quenlo::gallery
