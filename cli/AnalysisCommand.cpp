#include "Commands.h"

#include "CommandLine.h"
#include "app/ErrorReport.h"
#include "app/TForm1.h"
#include "export/AnalysisText.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>

int RunAnalysisCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("analysis [--key KEY] FILE"));
    commandLine.AddKeyOption();
    if (!commandLine.Parse(arguments, 1, 1))
        return kUsageError;

    // The window's own Open, with the file given here as the user's choice.
    TForm1 form(QApplication::applicationDirPath());
    form.SetResultKey(commandLine.Key());
    const QString fileName = QFileInfo(commandLine.Parser.positionalArguments().constFirst()).absoluteFilePath();
    form.OpenDialog1.SetChooser([&fileName](FileDialog& dialog) {
        dialog.FileName = fileName;
        return true;
    });

    try {
        form.mmOpenClick();
        WriteToStandardOutput(AnalysisFileBytes(*form.meAnalysis->document()));
    } catch (const std::exception& error) {
        PrintError(ErrorText(error));
        return kFailure;
    }
    return kSuccess;
}
