// SPDX-License-Identifier: GPL-3.0-or-later

#include "BatchExporter.h"

#include "MemoryReuse.h"

#include "export/ChartPicture.h"
#include "export/FileWriting.h"
#include "export/ReportPage.h"

#include "app/ErrorReport.h"

#include <QDir>

#include <algorithm>

namespace {

// A FileStem comes from the file: it must not lead the outputs out of the
// output folder.
bool namesAFileInTheFolder(const QString& stem)
{
    // Both separators are refused on every platform, so a stem such as "a\b" fails on Linux just
    // as it does on Windows.
    return !stem.contains(QLatin1Char('/')) && !stem.contains(QLatin1Char('\\')) && stem != QLatin1String(".")
           && stem != QLatin1String("..");
}

QString number(double value)
{
    // Gives the fewest digits that read back as the same double, with a point whatever the locale:
    // 0.1 becomes "0.1", not "0.10000000000000001".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool sameFileName(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    // Names that differ only in case reach the same file here, so the second would overwrite the
    // first.
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

// Four threads keep up with the window: a save takes about as long as the
// window's part of a file, and a good part of it is waiting for the disk.
constexpr int kSaveThreads = 4;

BatchExporter::BatchExporter(const QString& outputFolder, const ResultKeySetting& key)
    : m_outputFolder(outputFolder)
    , m_window(key)
    , m_saves(kSaveThreads)
{
    keepFreedMemoryForReuse();
    m_window.showOffscreen();
}

// The stems the job brings replace the ones collected so far; saves that end from now on add
// theirs. After each file the ended saves are reported, and with oneAtATime the loop waits for
// that file's save before it opens the next.
void BatchExporter::exportJob(const ExportJob& job, const BeginHandler& onBegin, const OutcomeHandler& onOutcome)
{
    m_writtenStems = job.writtenStems;
    for (qsizetype i = 0; i < job.files.size(); ++i) {
        onBegin(job.indices[i], job.files[i]);
        beginExport(job.indices[i], job.files[i], onOutcome);
        reportEndedSaves(job.oneAtATime, onOutcome);
    }
}

// Each file gets a single outcome: a failure up to the hand-over is told here at once and nothing
// is queued, while a file that was queued gets its outcome from reportEndedSaves. The window must
// hold this result until the last value has been read from it, since the next call opens another
// file in it.
void BatchExporter::beginExport(int index, const QString& file, const OutcomeHandler& onOutcome)
{
    const auto fail = [&](const QString& message) { onOutcome({index, false, message, {}}); };
    try {
        m_window.open(file);
    } catch (const std::exception& error) {
        return fail(errorText(error));
    }

    const QString stem = m_window.window().fileStem();
    if (!namesAFileInTheFolder(stem)) {
        return fail(QStringLiteral("FileStem «%1» не может быть именем файла в папке %2; файлы не записаны.")
                        .arg(stem, QDir::toNativeSeparators(m_outputFolder)));
    }
    // Whether an earlier file of the same name counts depends on whether
    // its saves succeed.
    if (savingStem(stem))
        reportEndedSaves(true, onOutcome);
    // Only stems whose saves succeeded are listed, so a file may still use the name of an earlier
    // one that failed.
    for (const QString& written : m_writtenStems) {
        if (sameFileName(written, stem))
            return fail(QStringLiteral("FileStem «%1» уже записан из другого файла этого пакета; файлы не записаны.")
                            .arg(stem));
    }

    const QDir folder(m_outputFolder);
    const QString analysisFile = folder.filePath(stem + QStringLiteral(" Orka7.txt"));
    const QString chartFile = folder.filePath(stem + QStringLiteral(" Orka7.gif"));
    const QString reportFile = folder.filePath(stem + QStringLiteral(" Orka7.pdf"));
    QByteArray analysis;
    Bitmap chart;
    QByteArray report;
    try {
        // All contents are produced before anything is queued, so an exception here leaves none of
        // this result's files written.
        analysis = m_window.window().analysisBytes();
        chart = m_window.chartPicture(m_spareRows.take());
        if (m_writingReports)
            report = m_window.window().report().pdf();
    } catch (const std::exception& error) {
        return fail(errorText(error));
    }
    // Stored before the save is queued, because reportEndedSaves looks the index up when the save
    // ends. The summary row is taken now, while the window still shows this result.
    m_saving[index] = Saving{stem, summaryRow()};
    // The save works on its own copies, the report switch included, while the window goes on to
    // the next file. Its steps run in order and an exception skips the later ones: if the chart
    // fails, the analysis is already on disk and the report is not written.
    m_saves.add(index, [=, saveChart = chartSave(std::move(chart), chartFile), writingReport = m_writingReports] {
        writeWholeFile(analysisFile, analysis);
        saveChart();
        if (writingReport)
            writeWholeFile(reportFile, report);
    });
}

// The save of the chart's file, encoded now or by the save.
std::function<void()> BatchExporter::chartSave(Bitmap chart, const QString& fileName)
{
    // std::function needs a callable that can be copied; sharing the picture lets copies of the
    // save refer to the same pixels.
    std::shared_ptr<const Bitmap> picture = m_spareRows.share(std::move(chart));
    if (!m_encodingInWindow)
        return [picture, fileName]() mutable { saveChartPicture(std::move(picture), fileName); };
    try {
        return [bytes = chartPictureFile(std::move(picture)), fileName] { writeWholeFile(fileName, bytes); };
    } catch (...) {
        // Reported after the analysis is written, as from a save that encodes.
        return [error = std::current_exception()] { std::rethrow_exception(error); };
    }
}

// Runs on the caller's thread, so the handler and both stem lists need no lock. Extracting the
// entry ends the stem's time as "being saved"; on success it moves to the written ones before the
// handler is told.
void BatchExporter::reportEndedSaves(bool waiting, const OutcomeHandler& onOutcome)
{
    for (const PendingSaves::Ended& ended : m_saves.takeEnded(waiting)) {
        const auto saving = m_saving.extract(ended.index);
        ExportOutcome outcome{ended.index, true, {}, saving.mapped().summaryRow};
        try {
            // Rethrown so that the catch below can turn the stored exception into the same kind of
            // message as a failed open.
            if (ended.error)
                std::rethrow_exception(ended.error);
            m_writtenStems.append(saving.mapped().stem);
        } catch (const std::exception& error) {
            outcome = {ended.index, false, errorText(error), {}};
        }
        onOutcome(outcome);
    }
}

// Covers the time between queuing a save and taking its result, when the stem is not yet in
// m_writtenStems.
bool BatchExporter::savingStem(const QString& stem) const
{
    return std::any_of(m_saving.begin(), m_saving.end(),
                       [&](const auto& saving) { return sameFileName(saving.second.stem, stem); });
}

// Four cells for the result, then four for each task: five tasks give 4 + 5 * 4 = 24 cells.
// runExportCommand puts the file's name in front.
QStringList BatchExporter::summaryRow() const
{
    const MainWindow& window = m_window.window();
    const ResultValues& values = window.resultValues();
    QStringList row{window.fileStem(), window.subjectLine(), number(values.mean), number(values.sd)};
    for (const TaskValues& task : values.tasks)
        row << number(task.time) << number(task.correct) << number(task.wrong) << number(task.extra);
    return row;
}
