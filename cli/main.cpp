// tarpen-cli: the headless tool for scripts, tests and batches of results.
// It runs the window's own code on Qt's offscreen platform, so it needs no
// display and gives byte for byte what the window gives.

#include "Commands.h"

#include "app/ErrorReport.h"
#include "app/QtTranslations.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <map>

namespace {

const char kUsage[] = "Usage: tarpen-cli COMMAND ...\n"
                      "  analysis [--key KEY] FILE       print the analysis of a result file\n"
                      "  scramble --key KEY IN OUT       scramble or unscramble IN into OUT\n"
                      "  gif IN OUT                      write a picture as the chart's GIF file\n"
                      "  export [--key KEY] [--out DIR] [--jobs N] [--summary FILE.csv] FILE...\n"
                      "                                  write each result's analysis and chart into DIR\n";

// Qt's own warnings (such as a missing XDG_RUNTIME_DIR) would mix with the
// tool's messages; only critical ones are let through.
void dropQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropQtWarnings);
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system()); // for the command-line parser's errors

    const std::map<QString, int (*)(const QStringList&)> commands{
        {"analysis", runAnalysisCommand}, {"scramble", runScrambleCommand},          {"gif", runGifCommand},
        {"export", runExportCommand},     {"export-worker", runExportWorkerCommand},
    };
    QStringList arguments = QApplication::arguments().mid(1);
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return command->second(arguments);
}
