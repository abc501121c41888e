// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli analysis: the analysis that Open shows in the window's memo, as
// Save -> Analysis writes it. The result is read and loaded by the window's
// own steps; only the analysis is kept, in a text document filled as the
// memo's is, so no widget, platform or font is started.

#include "CommandLine.h"
#include "GuiCommands.h"

#include "export/AnalysisText.h"
#include "result/DecimalSeparator.h"
#include "result/ResultFile.h"
#include "result/ResultKeySetting.h"
#include "result/ResultLoader.h"

#include <QFileInfo>
#include <QTextDocument>

namespace {

// Everything but the analysis goes to the chart and the window's fields,
// which this command does not show.
class AnalysisSink final : public ResultSink
{
public:
    explicit AnalysisSink(QTextDocument& memo)
        : m_memo(memo)
    { }

    void clearSeries() override { }
    void setFileStem(std::string_view) override { }
    void setSubjectLine(std::string_view) override { }
    void addPoint(TaskSeries, double, double, std::string_view) override { }
    void setTitle(const std::vector<std::string_view>&) override { }
    void setFoot(std::string_view) override { }

    void setAnalysis(const std::vector<std::string_view>& lines) override
    {
        m_memo.setPlainText(analysisMemoText(lines));
    }

private:
    QTextDocument& m_memo;
};

} // namespace

int runAnalysisCommand(const QStringList& arguments)
{
    CommandLine commandLine(QStringLiteral("analysis [--key KEY] FILE"));
    commandLine.addKeyOption();
    if (!commandLine.parse(arguments, 1, 1))
        return kUsageError;
    return reportingErrors([&] {
        const ResultKeySetting key = commandLine.key();
        // An unusable key is reported before the file is read, as in the window.
        const std::string& keyBytes = key.key();
        const QString fileName = QFileInfo(commandLine.parser.positionalArguments().constFirst()).absoluteFilePath();
        const ResultText lines = readResultLines(fileName, keyBytes);
        QTextDocument memo;
        AnalysisSink sink(memo);
        loadResult(lines, regionalDecimalSeparator(), sink);
        writeToStandardOutput(analysisFileBytes(memo));
    });
}
