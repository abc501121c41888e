// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exports results as the window does: each one is opened with the window's
// own Open and written as its own Save commands write it, so that
// DIR/<FileStem> Orka7.txt and DIR/<FileStem> Orka7.gif are byte for byte
// what a user of the window would save, and with reports on, DIR/<FileStem>
// Orka7.pdf as Save -> Report writes it. One window, never shown on a screen,
// serves every file. The window takes the results one after another; the
// writing of each result's files, and mostly the chart's encoding, run
// beside it (PendingSaves), so that several results are under way at once.

#include "ExportJob.h"
#include "HeadlessWindow.h"
#include "PendingSaves.h"
#include "SpareRows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class BatchExporter
{
public:
    BatchExporter(const QString& outputFolder, const ResultKeySetting& key);

    // Exports the job's files in order, telling onBegin before each and
    // onOutcome once its files are written, which may be after the next
    // file has begun, or in a later job: the last saves of a job may still
    // run when this returns.
    void exportJob(const ExportJob& job, const BeginHandler& onBegin, const OutcomeHandler& onOutcome);
    // Waits for the saves still running and tells their outcomes.
    void finishSaves(const OutcomeHandler& onOutcome) { reportEndedSaves(true, onOutcome); }

    // Writes each result's report too (export --pdf).
    void setWritingReports(bool on) { m_writingReports = on; }
    // Encodes each chart on the window's thread, right after drawing it,
    // instead of on a save thread (export-worker --encode-in-window). Worth
    // it when every core has a worker: then no core is spare for the save
    // threads, and encoding elsewhere only adds the picture's way into
    // another core's cache.
    void setEncodingInWindow(bool on) { m_encodingInWindow = on; }

private:
    // A file whose saves are running.
    struct Saving
    {
        QString stem;
        QStringList summaryRow;
    };

    // Opens the file and hands its saves over; or tells its failure.
    void beginExport(int index, const QString& file, const OutcomeHandler& onOutcome);
    void reportEndedSaves(bool waiting, const OutcomeHandler& onOutcome);
    bool savingStem(const QString& stem) const;
    std::function<void()> chartSave(Bitmap chart, const QString& fileName);
    QStringList summaryRow() const;

    QString m_outputFolder;
    HeadlessWindow m_window;
    bool m_writingReports = false;
    bool m_encodingInWindow = false;
    // Of the job under way, and of earlier jobs whose saves end during it
    // (jobs never share a FileStem).
    QStringList m_writtenStems;
    std::map<int, Saving> m_saving;
    SpareRows m_spareRows; // outlives the saves, which hand rows back
    PendingSaves m_saves;
};
