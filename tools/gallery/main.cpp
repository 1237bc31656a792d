// quenlo-gallery --out DIR [--dark] [--theme KEY] [--scale 1|2]
//
// Draws every view of the interface in its typical states off screen into
// DIR/<view>-<state>.png and DIR/index.html, which shows them all. KEY is a
// creature kind ("zerov": its habitat's first theme), a theme's setting code
// ("rose_quartz": the first habitat holding it) or both ("vuvev/midnight").
// It runs on Qt's offscreen platform, with a desktop that offers no settings
// and a clock stepped by hand until every animation has ended.

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QThreadPool>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.hpp"
#include "gallery.hpp"
#include "platform/appearance.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/typography/typography.hpp"

namespace {

using namespace quenlo;
namespace design = ui::design;

struct Options {
    QString out;
    bool dark = false;
    // As the user typed it; empty keeps the habitat and theme already set.
    std::string theme;
    int scale = 2;
};

// The text is printed with an explicit length because a string_view need not end in a null.
// Returns 2, so that main can return the call itself as its exit status.
int usage(std::string_view problem) {
    std::fprintf(stderr,
                 "quenlo-gallery: %.*s\n"
                 "usage: quenlo-gallery --out DIR [--dark] [--theme KEY] [--scale 1|2]\n",
                 static_cast<int>(problem.size()), problem.data());
    return 2;
}

// On failure it returns nothing and puts the reason in `problem` for usage to print. An option
// given twice keeps its last value.
std::optional<Options> parse(int argc, char** argv, std::string& problem) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but stands last fails its own test and falls through to the
        // error at the end of the chain. With a value, `++i` steps over it so that it is not read
        // as an option.
        const bool has_value = i + 1 < argc;
        if (arg == "--out" && has_value) {
            o.out = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--dark") {
            o.dark = true;
        } else if (arg == "--theme" && has_value) {
            o.theme = argv[++i];
        } else if (arg == "--scale" && has_value) {
            const std::string_view scale = argv[++i];
            if (scale != "1" && scale != "2") {
                problem = "the scale is 1 or 2";
                return std::nullopt;
            }
            o.scale = scale == "1" ? 1 : 2;
        } else {
            problem = "unknown or incomplete option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (o.out.isEmpty()) {
        problem = "--out DIR is needed";
        return std::nullopt;
    }
    return o;
}

// The code of a theme's name: "Rose quartz" is "rose_quartz".
std::string code_of(std::string_view name) {
    std::string code = base::ascii_lower(name);
    for (char& c : code) {
        c = c == ' ' ? '_' : c;
    }
    return code;
}

// Installs the habitat and theme a key names; false when it names none.
bool choose(const std::string& key) {
    // No key is not an error: nothing is installed and the run goes on.
    if (key.empty()) {
        return true;
    }
    // "vuvev/midnight" gives the kind "vuvev" and the theme "midnight"; without a slash the kind
    // stays empty and the whole key may be a theme.
    const auto slash = key.find('/');
    const std::string kind = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string theme = slash == std::string::npos ? key : key.substr(slash + 1);
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        // Tested only without a slash, and in the key's exact case, while theme codes below ignore
        // case. Habitats are tried in order, each by its key and then by its themes, so a theme in
        // an earlier habitat wins over a later habitat's key of the same spelling.
        if (slash == std::string::npos && h->key == key) {
            design::habitat::set_current(*h);
            design::palette::set_theme("");
            return true;
        }
        // A named kind limits the search to that habitat, so a theme it does not hold is an error
        // even when another habitat has it.
        if (!kind.empty() && h->key != kind) {
            continue;
        }
        for (const auto& t : h->themes) {
            if (code_of(t.name) == base::ascii_lower(theme)) {
                design::habitat::set_current(*h);
                design::palette::set_theme(t.name);
                return true;
            }
        }
    }
    return false;
}

// One line for each habitat, with the theme codes spelled by the same code_of that choose compares
// against, so what is listed can be typed back.
std::string known_keys() {
    std::string out;
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        out += "\n  " + std::string(h->key) + ":";
        for (const auto& t : h->themes) {
            out += " " + code_of(t.name);
        }
    }
    return out;
}

// Lets every animation run to its end, and what views read on worker
// threads (the shelf's pictures) arrive.
void settle(ui::layer::ManualClock& clock) {
    // The workers finish first, so that the results they post are already waiting when the events
    // below are delivered.
    QThreadPool::globalInstance()->waitForDone();
    // Each round delivers events, moves the clock and only then ticks. An animation that starts
    // from an event in the first or second round still gets the rounds after it.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        clock.advance(20);
        ui::layer::ticker::tick();
    }
    // Delivers what the last tick posted before the picture is drawn.
    QCoreApplication::processEvents();
}

// Reads the text as UTF-8. Double quotes are escaped too, so the result fits inside a quoted
// attribute such as alt as well as between tags.
QString html_escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    // Options are read before QApplication exists, so a mistake is reported without starting Qt,
    // and Qt's own options such as -platform are refused as unknown.
    const auto options = parse(argc, argv, problem);
    if (!options) {
        return usage(problem);
    }
    // Always off screen, whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable must be set before it.
    QApplication app(argc, argv);

    // The desktop's own settings stay out of the pictures.
    namespace appearance = platform::appearance;
    appearance::Desktop::install(std::make_unique<appearance::Desktop>(nullptr, nullptr));
    // Set on the desktop installed just above; the other order would put the override on a
    // different instance.
    appearance::Desktop::instance().set_override(appearance::Setting::dark, options->dark);
    // Shared, because the views read this clock while settle steps it from here.
    auto clock = std::make_shared<ui::layer::ManualClock>();
    ui::layer::set_clock(clock);
    // A failure here is only reported: the pictures are still drawn and the exit status does not
    // change.
    if (const auto failed = ui::typography::register_fonts()) {
        std::fprintf(stderr, "quenlo-gallery: %s\n", failed->c_str());
    }
    if (!choose(options->theme)) {
        return usage("no theme `" + options->theme + "`; the themes are" + known_keys());
    }
    // Makes missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(options->out)) {
        std::fprintf(stderr, "quenlo-gallery: could not make the folder %s\n",
                     options->out.toLocal8Bit().constData());
        return 1;
    }
    const QDir out(options->out);
    // Read once, after choose and the dark override, so that the stages and the index page share
    // the same colours.
    const design::palette::Palette palette = design::palette::current();

    QString body;
    int written = 0;
    for (const gallery::Page& page : gallery::pages()) {
        body +=
            QStringLiteral("<h2>%1</h2>\n<div class=\"states\">\n").arg(html_escaped(page.view));
        for (const gallery::State& state : page.states) {
            // The view "block-bars" with the state "typical" gives "block-bars-typical.png". State
            // names must differ within a view, or the later picture replaces the earlier one.
            const QString file = QString::fromStdString(page.view + "-" + state.name + ".png");
            auto stage = std::make_unique<QWidget>();
            // Lets show() below run the usual layout and show events without putting a window on a
            // screen.
            stage->setAttribute(Qt::WA_DontShowOnScreen);
            stage->resize(state.size);
            QPalette colours = stage->palette();
            colours.setColor(QPalette::Window, palette.color(design::palette::Token::Paper));
            stage->setPalette(colours);
            stage->setAutoFillBackground(true);
            state.make(stage.get());
            stage->show();
            // Active, so that pictures of focused fields show their focus;
            // the pointer stays away.
            QCursor::setPos(-1000, -1000);
            QApplication::setActiveWindow(stage.get());
            settle(*clock);

            // A state of 320 by 130 points at scale 2 gets 640 by 260 pixels; the pixel ratio set
            // next lets the painter go on working in points.
            QImage image(state.size * options->scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(options->scale);
            // A new QImage holds undefined pixels until it is filled.
            image.fill(Qt::transparent);
            {
                // The inner block ends the painter before the image is saved.
                QPainter painter(&image);
                stage->render(&painter);
            }
            // The first picture that cannot be saved ends the run: earlier pictures stay in the
            // folder, but no new index is written.
            if (!image.save(out.filePath(file))) {
                std::fprintf(stderr, "quenlo-gallery: could not write %s\n",
                             out.filePath(file).toLocal8Bit().constData());
                return 1;
            }
            ++written;
            // The width and height are in points, so a picture at scale 2 takes the same room on
            // the page and is only sharper. The last argument fills both places marked %4.
            body += QStringLiteral(
                        "<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"
                        "<figcaption>%4</figcaption></figure>\n")
                        .arg(file.toHtmlEscaped())
                        .arg(state.size.width())
                        .arg(state.size.height())
                        .arg(html_escaped(page.view + " " + state.name));
        }
        body += QStringLiteral("</div>\n");
    }

    const auto& theme = palette.theme_tokens();
    // The first call fills three places at once and the second puts the scale in the fourth.
    const QString title =
        QStringLiteral("Quenlo gallery: %1, %2, %3, scale %4")
            .arg(QString::fromUtf8(palette.habitat->key.data(),
                                   static_cast<qsizetype>(palette.habitat->key.size())),
                 QString::fromUtf8(theme.name.data(), static_cast<qsizetype>(theme.name.size())),
                 options->dark ? QStringLiteral("dark") : QStringLiteral("light"))
            .arg(options->scale);
    const QString paper = palette.color(design::palette::Token::Paper).name();
    const QString ink = palette.color(design::palette::Token::Ink).name();
    QFile index(out.filePath(QStringLiteral("index.html")));
    // Written after all the pictures, so the index lists only files that were saved.
    if (!index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "quenlo-gallery: could not write index.html\n");
        return 1;
    }
    QTextStream html(&index);
    html << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
         << title.toHtmlEscaped() << "</title>\n<style>\n"
         << "body { background: " << paper << "; color: " << ink
         << "; font-family: sans-serif; margin: 24px; }\n"
         << ".states { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }\n"
         << "figure { margin: 0; } figcaption { font-size: 12px; opacity: 0.7; }\n"
         << "</style>\n</head>\n<body>\n<h1>" << title.toHtmlEscaped() << "</h1>\n"
         << body << "</body>\n</html>\n";
    // The text stream flushes what it still holds when its file is about to close, so nothing may
    // be written to it after this.
    index.close();
    std::printf("quenlo-gallery: %d pictures in %s\n", written,
                out.absolutePath().toLocal8Bit().constData());
    return index.error() == QFile::NoError ? 0 : 1;
}
