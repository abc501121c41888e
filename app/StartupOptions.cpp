// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartupOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reads the command line in two stages. A plain string scan, which needs no application object,
// tells whether the arguments ask for text alone. The full parse runs once an application object
// exists, and either yields at most one file name or ends the process.
bool asksOnlyForText(int argc, const char* const* argv)
{
    for (int index = 1; index < argc; ++index) {
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
            // The whole argument must match, so a joined group such as -hv does not count here.
            if (std::strcmp(argv[index], option) == 0)
                return true;
        }
    }
    return false;
}

QString startupFile(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "StartupOptions", "Tarpen shows the result files of the test of operative visual memory for numbers:\n"
                          "the analysis text and the chart of the five tasks, and saves them as a text file,\n"
                          "a GIF picture and a PDF report (or prints the report). Its Results window lists\n"
                          "a folder of results and compares several tests of a person, saved as a PNG\n"
                          "picture or a PDF. FILE is opened at start-up as the Open command opens it.\n"
                          "\n"
                          "The key of the result files is ResultKey in tarpen.ini: beside the program for a\n"
                          "portable folder (with Data and Results there too), or else in ~/.config/tarpen/\n"
                          "(Data and Results in ~/Documents/Tarpen).\n"
                          "\n"
                          "Tarpen is free software under the GNU General Public License, version 3 or later."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("StartupOptions", "A result file to open."),
                                 QStringLiteral("[FILE]"));
    // Does not return for help, version or an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    // Two names, say a and b, give a size of 2: the message and the usage go to stderr and the
    // process ends with a failure status. With one name or none the function returns normally.
    if (files.size() > 1) {
        std::fputs(qPrintable(QCoreApplication::translate("StartupOptions", "One result file at a time.\n\n")
                              + parser.helpText()),
                   stderr);
        std::exit(EXIT_FAILURE);
    }
    return files.isEmpty() ? QString() : files.constFirst();
}
