// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli: the headless tool for scripts, tests and batches of results.
// It runs the window's own code on Qt's offscreen platform, so it needs no
// display and gives byte for byte what the window gives.
//
// The light commands run here with Qt's core library only; the ones that
// need Qt's GUI library or its widgets are in modules loaded only when one
// of them runs (CommandModule.h).

#include "Commands.h"
#include "GuiModule.h"
#include "ToolStartup.h"
#include "ToolUsage.h"
#include "WindowModule.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

int main(int argc, char* argv[])
{
    prepareToolStart();
    // Only the command itself or "--" and the command can come before a
    // window command: any option ends the run (--help, --version) or is
    // refused. "--" is left out, as the parser below leaves it out.
    if (argc > 1 && isWindowCommand(argv[1]))
        return runWindowModule(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--") == 0 && isWindowCommand(argv[2])) {
        std::vector<char*> withoutDashes(argv, argv + argc + 1);
        withoutDashes.erase(withoutDashes.begin() + 1);
        return runWindowModule(argc - 1, withoutDashes.data());
    }

    QCoreApplication application(argc, argv);
    setUpToolApplication();

    // --help and --version before the command; what follows the command is
    // the command's own.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kToolDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("One of the commands above."),
                                 QStringLiteral("COMMAND [ARGUMENT...]"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fputs((parser.errorText() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        std::fputs(kToolUsage, stderr);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const std::map<QString, int (*)(const QStringList&)> commands{
        {"analysis", [](const QStringList& arguments) { return runGuiModule(QStringLiteral("analysis"), arguments); }},
        {"scramble", runScrambleCommand},
        {"gif", runGifCommand},
        {"list", runListCommand},
        {"export", runExportCommand},
    };
    QStringList arguments = parser.positionalArguments();
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        std::fputs(kToolUsage, stderr);
        return 2;
    }
    return command->second(arguments);
}
