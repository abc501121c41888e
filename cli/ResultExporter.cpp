// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultExporter.h"

#include "app/ErrorText.h"
#include "export/AnalysisText.h"
#include "export/ChartPicture.h"
#include "export/ChartRender.h"
#include "export/FileWriting.h"
#include "export/OutputName.h"
#include "export/ResultReport.h"
#include "result/LosslessFileName.h"
#include "result/ResultDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// Turns one result file into its analysis text, chart picture and, if wanted, PDF report, and
// hands back either a summary row or an error message. A file passes through opening, two checks
// of its FileStem, the making of the outputs and the writing, and the first step that fails ends
// it. Exceptions become failed outcomes, so a batch can go on with its next file. The chart is
// shared by successive calls, each of which shows its own result in it before drawing.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// On Windows two names that differ only in case mean the same file: "Anna" and "anna" count as one
// there and as two elsewhere.
bool sameFileName(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

// FileStem, SubjectLine, mean, SD, then per task time, N+, N-, Nadd.
QStringList summaryRow(const ResultDocument& document)
{
    // The row begins with the FileStem, whereas summaryHeader begins with a "file" column, so the
    // file's name has to be put in front before the two line up.
    const ResultValues& values = document.values();
    QStringList row{document.fileStem(), document.subjectLine(), number(values.mean), number(values.sd)};
    for (const TaskValues& task : values.tasks)
        row << number(task.time) << number(task.correct) << number(task.wrong) << number(task.extra);
    return row;
}

} // namespace

ResultExporter::ResultExporter(const QString& outputFolder, const ResultKeySetting& key, bool writingReports)
    : m_outputFolder(outputFolder)
    , m_key(key)
    , m_writingReports(writingReports)
{ }

ExportOutcome ResultExporter::exportFile(int index, const QString& file, const QStringList& writtenStems)
{
    // A failed outcome carries the index and the message, with an empty summary row.
    const auto failed = [index](const QString& message) { return ExportOutcome{index, false, message, {}}; };
    ResultDocument document;
    try {
        document.open(absoluteFileName(file), m_key.key());
    } catch (const std::exception& error) {
        return failed(errorText(error));
    }

    const QString stem = document.fileStem();
    if (!stemNamesAFileInTheFolder(stem)) {
        return failed(QCoreApplication::translate(
                          "ResultExporter", "FileStem «%1» не может быть именем файла в папке %2; файлы не записаны.")
                          .arg(stem, QDir::toNativeSeparators(m_outputFolder)));
    }
    // A second result with the same FileStem would replace the first one's files, so it is refused
    // before anything is written.
    if (std::ranges::any_of(writtenStems, [&](const QString& written) { return sameFileName(written, stem); })) {
        return failed(
            QCoreApplication::translate("ResultExporter",
                                        "FileStem «%1» уже записан из другого файла этого пакета; файлы не записаны.")
                .arg(stem));
    }

    const QDir folder(m_outputFolder);
    try {
        const QByteArray analysis = analysisFileBytes(document.analysis());
        // Must come before renderChart and resultReport, which both draw from m_chart and would
        // otherwise use the previous file's result.
        m_chart.showResult(document);
        Bitmap picture = renderChart(m_chart);
        const QByteArray report = m_writingReports ? resultReport(document, m_chart).pdf() : QByteArray();
        // The names come from the file: a link planted at one in a shared
        // folder is replaced, never written through.
        writeWholeFile(folder.filePath(stem + QStringLiteral(" Orka7.txt")), analysis, LinkAtName::Replace);
        saveChartPicture(std::move(picture), folder.filePath(stem + QStringLiteral(" Orka7.gif")), LinkAtName::Replace);
        if (m_writingReports)
            writeWholeFile(folder.filePath(stem + QStringLiteral(" Orka7.pdf")), report, LinkAtName::Replace);
    } catch (const std::exception& error) {
        // An error while the outputs are made leaves the folder untouched; an error in a later
        // write leaves the files written before it in place.
        return failed(errorText(error));
    }
    return {index, true, {}, summaryRow(document)};
}
