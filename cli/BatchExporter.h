// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exports results as the window does: each one is opened with the window's
// own Open and written as its own Save commands write it, so that
// DIR/<FileStem> Orka7.txt and DIR/<FileStem> Orka7.gif are byte for byte
// what a user of the window would save, and with reports on, DIR/<FileStem>
// Orka7.pdf as Save -> Report writes it. One window, never shown on a screen,
// serves every file. The window takes the results one after another; the
// chart's encoding and the writing of each result's files run beside it
// (PendingSaves), so that several results are under way at once.

#include "ExportJob.h"
#include "HeadlessWindow.h"
#include "PendingSaves.h"
#include "SpareRows.h"

#include <QString>
#include <QStringList>

#include <map>

class BatchExporter
{
public:
    BatchExporter(const QString& outputFolder, const ResultKeySetting& key);

    // Exports the job's files in order, telling onBegin before each and
    // onOutcome once its files are written, which may be after the next
    // file has begun.
    void exportJob(const ExportJob& job, const BeginHandler& onBegin, const OutcomeHandler& onOutcome);

    // Writes each result's report too (export --pdf).
    void setWritingReports(bool on) { m_writingReports = on; }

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
    QStringList summaryRow() const;

    QString m_outputFolder;
    HeadlessWindow m_window;
    bool m_writingReports = false;
    QStringList m_writtenStems; // of the job under way
    std::map<int, Saving> m_saving;
    SpareRows m_spareRows; // outlives the saves, which hand rows back
    PendingSaves m_saves;
};
