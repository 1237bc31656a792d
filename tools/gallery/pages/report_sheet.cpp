// The problem report sheet: a short report with its log, a long one that
// scrolls inside its box, texts whose buttons stack in three rows, and a
// build that names no address, whose report is to copy or to save.

#include <QObject>
#include <QWidget>

#include "gallery.hpp"
#include "ui/surroundings/report_sheet/sheet.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::gallery {
namespace {

namespace report = ui::report_sheet;

// The nine strings are matched by position, so their order is that of the first members of
// report::Words. The members after them, such as save, saved and save_failed, are left unset, and
// unaddressed() fills those three in by name.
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
    // Made without a parent, so nothing frees the sheet but the handler connected at the end.
    // Without a log the path is an empty optional, not an empty path.
    auto* sheet = new report::Sheet(
        std::move(words), std::move(text),
        log ? std::optional<std::filesystem::path>("/tmp/quenlo.log") : std::nullopt);
    QWidget& panel = sheet->panel();
    panel.setParent(stage);
    // setParent() hides the widget it moves, so show() has to come after it.
    panel.move(0, 0);
    panel.show();
    // Qt emits destroyed before it deletes the stage's children, so the sheet goes while its panel
    // still exists.
    QObject::connect(stage, &QObject::destroyed, [sheet] { delete sheet; });
}

// The count includes the heading line: lines(3) is the heading and modules 1 and 2. A count of 1
// or less still gives the heading.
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

void unaddressed(QWidget* stage) {
    report::Words words = english();
    words.to =
        "This copy of Quenlo names no address to send it to: copy it or save it, and send it to "
        "whoever gave you Quenlo, with a word about what you were doing.";
    words.save = "Save the report";
    // {folder} is passed on as it stands; nothing on this page fills it in.
    words.saved = "Saved in {folder}";
    words.save_failed = "It could not be saved";
    shown(stage, words, lines(3), true);
}

// Given whole and by position, unlike the English variant. All the values are strings, so a member
// added in the middle of report::Words would shift the later texts without a type error. The
// no-break space keeps the colon on the same line as the word before it.
void unaddressed_french(QWidget* stage) {
    report::Words words{"Signaler un problème",
                        "Lisez-le, copiez-le, envoyez-le vous-même. Quenlo n’envoie rien.",
                        "Aucun nom, aucun fichier, aucun titre d’agenda ou de rappel, rien de "
                        "copié ni d’écrit.",
                        "Cette copie de Quenlo ne donne aucune adresse où l’envoyer\u00a0: "
                        "copiez-le ou enregistrez-le, et envoyez-le à qui vous a donné Quenlo, "
                        "avec un mot sur ce qui se passait.",
                        "Copier le rapport",
                        "Copié",
                        "Afficher le journal dans le gestionnaire de fichiers",
                        "Fermer",
                        "Le rapport",
                        "Aucun gestionnaire de fichiers n’a pu l’afficher",
                        "Enregistrer le rapport",
                        "Enregistré dans {folder}",
                        "Il n’a pas pu être enregistré"};
    shown(stage, words, lines(3), true);
}

// Only the title and the three button texts are replaced, with longer ones, as it is the buttons'
// widths that force the rows; the rest stays English.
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
                                 {"stacked", {592, 460}, stacked},
                                 {"unaddressed", {592, 500}, unaddressed},
                                 {"unaddressed_french", {592, 500}, unaddressed_french}}};

}  // namespace
}  // namespace quenlo::gallery
