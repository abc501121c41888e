// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchExporter.h"

#include "MemoryReuse.h"

#include "app/ErrorReport.h"
#include "result/ResultFile.h"
#include "result/Windows1251Text.h"

#include <QDir>

namespace {

// A FileStem comes from the file: it must not lead the outputs out of the
// output folder.
bool namesAFileInTheFolder(const QString& stem)
{
    return !stem.contains(QLatin1Char('/')) && !stem.contains(QLatin1Char('\\')) && stem != QLatin1String(".")
           && stem != QLatin1String("..");
}

QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool sameFileName(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

BatchExporter::BatchExporter(const QString& outputFolder, const ResultKeySetting& key)
    : m_outputFolder(outputFolder)
    , m_window(key)
{
    keepFreedMemoryForReuse();
    m_window.showOffscreen();
}

void BatchExporter::exportJob(const ExportJob& job, const BeginHandler& onBegin, const OutcomeHandler& onOutcome)
{
    QStringList writtenStems = job.writtenStems;
    for (qsizetype i = 0; i < job.files.size(); ++i) {
        onBegin(job.indices[i], job.files[i]);
        onOutcome(exportOne(job.indices[i], job.files[i], writtenStems));
    }
}

ExportOutcome BatchExporter::exportOne(int index, const QString& file, QStringList& writtenStems)
{
    ExportOutcome outcome;
    outcome.index = index;
    try {
        m_window.open(file);
    } catch (const std::exception& error) {
        outcome.message = errorText(error);
        return outcome;
    }

    const QString stem = m_window.window().fileStem();
    if (!namesAFileInTheFolder(stem)) {
        outcome.message = QStringLiteral("FileStem «%1» не может быть именем файла в папке %2; файлы не записаны.")
                              .arg(stem, QDir::toNativeSeparators(m_outputFolder));
        return outcome;
    }
    for (const QString& written : writtenStems) {
        if (sameFileName(written, stem)) {
            outcome.message
                = QStringLiteral("FileStem «%1» уже записан из другого файла этого пакета; файлы не записаны.")
                      .arg(stem);
            return outcome;
        }
    }

    const QDir folder(m_outputFolder);
    try {
        m_window.saveAnalysis(folder.filePath(stem + QStringLiteral(" Orka7.txt")));
        m_window.saveChart(folder.filePath(stem + QStringLiteral(" Orka7.gif")));
        if (m_writingReports)
            m_window.saveReport(folder.filePath(stem + QStringLiteral(" Orka7.pdf")));
    } catch (const std::exception& error) {
        outcome.message = errorText(error);
        return outcome;
    }
    writtenStems.append(stem);
    outcome.ok = true;
    outcome.summaryRow = summaryRow();
    return outcome;
}

QStringList BatchExporter::summaryRow() const
{
    const MainWindow& window = m_window.window();
    const ResultValues& values = window.resultValues();
    QStringList row{window.fileStem(), window.subjectLine(), number(values.mean), number(values.sd)};
    for (const TaskValues& task : values.tasks)
        row << number(task.time) << number(task.correct) << number(task.wrong) << number(task.extra);
    return row;
}

std::optional<QString> peekFileStem(const QString& file, const ResultKeySetting& key)
{
    try {
        return decodeWindows1251(readResultLines(file, key.key()).line(ResultLayout::kFileStemLine));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
