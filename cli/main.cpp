// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli: the headless tool for scripts, tests and batches of results.
// It runs the window's own code on Qt's offscreen platform, so it needs no
// display and gives byte for byte what the window gives.

#include "Commands.h"

#include "app/ErrorReport.h"
#include "app/QtTranslations.h"
#include "base/Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The commands, for the usage line and for --help.
#define TARPEN_CLI_COMMANDS                                                                                            \
    "  analysis [--key KEY] FILE       print the analysis of a result file\n"                                          \
    "                                  (Windows-1251, CR LF, as Save -> Analysis writes it)\n"                         \
    "  scramble --key KEY IN OUT       scramble or unscramble IN into OUT\n"                                           \
    "  gif IN OUT                      write a PNG, BMP or PPM picture as the chart's GIF file\n"                      \
    "  report [--key KEY] FILE OUT.pdf write the report of a result file as a PDF\n"                                   \
    "  export [--key KEY] [--out DIR] [--jobs N] [--timeout SECONDS] [--summary FILE.csv] [--pdf]\n"                   \
    "         FILE...                  write each result's analysis and chart into DIR\n"                              \
    "                                  (with --pdf its report too)\n"                                                  \
    "  list [--key KEY] [--csv FILE] DIR...\n"                                                                         \
    "                                  list the results in each DIR, or write the list as CSV\n"

const char kUsage[] = "Usage: tarpen-cli COMMAND ...\n" TARPEN_CLI_COMMANDS;

const char kDescription[] = "The headless tool of Tarpen: runs the window's own commands without a display.\n"
                            "\n"
                            "Commands:\n" TARPEN_CLI_COMMANDS "\n"
                            "Without --key the key is ResultKey in tarpen.ini: beside the tool for a portable\n"
                            "folder (with Data and Results there too), or else in ~/.config/tarpen/ (Data and\n"
                            "Results in ~/Documents/Tarpen). Errors go to standard error with exit status 1;\n"
                            "a wrong command line exits with status 2.\n"
                            "\n"
                            "Tarpen is free software under the GNU General Public License, version 3 or later.";

// Qt's own warnings (such as a missing XDG_RUNTIME_DIR) would mix with the
// tool's messages; only critical ones are let through.
void dropQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Only the commands that lay out or draw widgets start the widgets, with
// their platform and fonts; the others read and write files and start
// nothing they do not use.
bool needsWidgets(const char* command)
{
    for (const char* drawing : {"report", "export", "export-worker"}) {
        if (std::strcmp(command, drawing) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropQtWarnings);
    const std::unique_ptr<QCoreApplication> application = argc > 1 && !needsWidgets(argv[1])
                                                              ? std::make_unique<QCoreApplication>(argc, argv)
                                                              : std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTarpenVersion));
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system()); // for the command-line parser's errors

    // --help and --version before the command; what follows the command is
    // the command's own.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("One of the commands above."),
                                 QStringLiteral("COMMAND [ARGUMENT...]"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fputs((parser.errorText() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const std::map<QString, int (*)(const QStringList&)> commands{
        {"analysis", runAnalysisCommand}, {"scramble", runScrambleCommand}, {"gif", runGifCommand},
        {"report", runReportCommand},     {"export", runExportCommand},     {"export-worker", runExportWorkerCommand},
        {"list", runListCommand},
    };
    QStringList arguments = parser.positionalArguments();
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return command->second(arguments);
}
