// The problem report sheet: a short report with its log, a long one that
// scrolls inside its box, and texts whose buttons stack in three rows.

#include <QObject>
#include <QWidget>

#include "gallery.hpp"
#include "ui/surroundings/report_sheet/sheet.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::gallery {
namespace {

namespace report = ui::report_sheet;

report::Words english() {
    return {"Report a problem",
            "Read it, copy it, send it yourself. Quenlo sends nothing.",
            "No name, no file, no calendar or reminder title, nothing you copied or wrote.",
            "Paste it in a message to help@example.org, with a word about what you were doing.",
            "Copy the report",
            "Copied",
            "Show the log in the file manager",
            "Close",
            "The report"};
}

// The sheet's panel drawn inside the stage; the sheet goes with the stage.
void shown(QWidget* stage, report::Words words, std::string text, bool log) {
    auto* sheet = new report::Sheet(
        std::move(words), std::move(text),
        log ? std::optional<std::filesystem::path>("/tmp/quenlo.log") : std::nullopt);
    QWidget& panel = sheet->panel();
    panel.setParent(stage);
    panel.move(0, 0);
    panel.show();
    QObject::connect(stage, &QObject::destroyed, [sheet] { delete sheet; });
}

std::string lines(int count) {
    std::string out = "Quenlo 0.1.0 on Debian 12, X11, 1 screen 1920 x 1080\n";
    for (int i = 1; i < count; ++i) {
        out += "module " + std::to_string(i) + ": on, last refresh 12 s ago, no error\n";
    }
    return out;
}

void short_report(QWidget* stage) {
    shown(stage, english(), lines(3), true);
}

void long_report(QWidget* stage) {
    shown(stage, english(), lines(60), false);
}

void stacked(QWidget* stage) {
    report::Words words = english();
    words.title = "Signaler un problème";
    words.copy = "Copier le rapport complet dans le presse-papiers";
    words.show_log = "Afficher le journal dans le gestionnaire";
    words.close = "Fermer cette fenêtre";
    shown(stage, words, lines(4), true);
}

const Registration registration{"report_sheet",
                                {{"short", {592, 370}, short_report},
                                 {"long", {592, 550}, long_report},
                                 {"stacked", {592, 460}, stacked}}};

}  // namespace
}  // namespace quenlo::gallery
