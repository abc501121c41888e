// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli: the headless tool for scripts, tests and batches of results.
// It runs Open's steps and the Save commands' own code on a Qt platform
// that needs no display (ToolPlatform.h), and gives byte for byte what the
// window gives. The commands that draw (report, export-worker) get an application
// of widgets; the others start with Qt's core application alone.

#include "Tool.h"

#include "Commands.h"
#include "ToolStartup.h"
#include "ToolUsage.h"
#include "app/SettingsFolders.h"
#include "result/LosslessFileName.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The command's name: the first argument, or the second after "--". Any
// option before it ends the run (--help, --version) or is refused.
QString commandName(int argc, char* argv[])
{
    const int at = argc > 2 && std::strcmp(argv[1], "--") == 0 ? 2 : 1;
    return at < argc ? QString::fromLocal8Bit(argv[at]) : QString();
}

} // namespace

bool drawsWidgets(const QString& command)
{
    return command == QLatin1String("report") || command == QLatin1String("export-worker");
}

int runTool(int argc, char* argv[])
{
    prepareToolStart();
    const std::unique_ptr<QCoreApplication> application = drawsWidgets(commandName(argc, argv))
                                                              ? std::make_unique<QApplication>(argc, argv)
                                                              : std::make_unique<QCoreApplication>(argc, argv);
    setUpToolApplication();

    // --help and --version before the command; what follows the command is
    // the command's own.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("Tool", kToolDescription).arg(QLatin1String(kSettingsFolderHelp)));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QCoreApplication::translate("Tool", "One of the commands above."),
                                 QStringLiteral("COMMAND [ARGUMENT...]"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // File names as the system gives them, UTF-8 or not.
    if (!parser.parse(losslessArguments(argc, argv))) {
        std::fputs((parser.errorText() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        std::fputs(QCoreApplication::translate("Tool", kToolUsage).toUtf8().constData(), stderr);
        return 2;
    }
    // Printed here rather than by the parser, which on Windows shows them in
    // a message box when the tool has no console window of its own (started
    // by a script or another program) and prints nothing.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        const QString version
            = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
        std::fputs((version + QLatin1Char('\n')).toUtf8().constData(), stdout);
        return 0;
    }

    const std::map<QString, int (*)(const QStringList&)> commands{
        {"analysis", runAnalysisCommand},
        {"scramble", runScrambleCommand},
        {"gif", runGifCommand},
        {"list", runListCommand},
        {"export", runExportCommand},
        {"report", runReportCommand},
        {"export-worker", runExportWorkerCommand},
    };
    QStringList arguments = parser.positionalArguments();
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        std::fputs(QCoreApplication::translate("Tool", kToolUsage).toUtf8().constData(), stderr);
        return 2;
    }
    return command->second(arguments);
}
