/*
 * Turns the argument list into a Command or an error text, and builds the texts for help and
 * version. Parsing and the help text each make their own parser but fill it through the same
 * describe step, so the options accepted and the options listed stay the same. Nothing here prints
 * or exits: the caller gets a value and acts on it.
 */
#include "app/command_line.hpp"

#include <fmt/format.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "base/log.hpp"

namespace quenlo::app::command_line {

namespace {

using platform::application_bus::Request;

// The options, in the order --help lists them.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays this help and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Displays the version and exits.")};
    QCommandLineOption pocket{
        QStringLiteral("pocket"),
        QStringLiteral("Opens the pocket (starts Quenlo when it is not running).")};
    QCommandLineOption settings{
        QStringLiteral("settings"),
        QStringLiteral("Opens the settings (starts Quenlo when it is not running).")};
};

// No QCoreApplication exists yet: the parser is given the names itself.
void describe(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        QStringLiteral("A small creature that lives on the desktop.\n"
                       "Without options it starts, or shows the copy already running."));
    // Options are looked up by name afterwards, so parse can ask isSet with its own Options
    // object.
    parser.addOptions({options.help, options.version, options.pocket, options.settings});
}

}  // namespace

std::expected<Command, std::string> parse(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    // Qt takes the first entry as the program's name and skips it; with argc 0 the list would have
    // none.
    if (arguments.isEmpty())
        arguments.push_back(QStringLiteral("quenlo"));
    const Options options;
    QCommandLineParser parser;
    describe(parser, options);
    // Unlike process(), parse() returns false on an unknown option instead of ending the program.
    if (!parser.parse(arguments))
        return std::unexpected(parser.errorText().toStdString());
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return std::unexpected(
            fmt::format("Unexpected argument '{}'.", extra.front().toStdString()));
    Command command;
    // Help wins over version when both are given. The checks below still run, so `--help --pocket
    // --settings` gives the error, not the help.
    if (parser.isSet(options.help)) {
        command.then = Command::Then::Help;
    } else if (parser.isSet(options.version)) {
        command.then = Command::Then::Version;
    }
    const bool pocket = parser.isSet(options.pocket);
    const bool settings = parser.isSet(options.settings);
    if (pocket && settings)
        return std::unexpected(std::string("--pocket and --settings cannot be given together."));
    // With neither window asked for, the request keeps its default, Activate.
    if (pocket)
        command.request = Request::Pocket;
    if (settings)
        command.request = Request::Settings;
    return command;
}

std::string help_text() {
    const Options options;
    QCommandLineParser parser;
    describe(parser, options);
    std::string text = parser.helpText().toStdString();
    // Without an application object Qt names the program by a placeholder.
    const std::string_view placeholder = "<executable_name>";
    // Only the first occurrence is replaced; a text without the placeholder is returned as it is.
    if (const auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), "quenlo");
    return text;
}

std::string version_text() {
    return fmt::format("quenlo {}\n", log::version());
}

}  // namespace quenlo::app::command_line
