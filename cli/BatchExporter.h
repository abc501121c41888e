#pragma once

// Exports results as the window does: each one is opened with the window's
// own Open and written with its own Save commands, so that DIR/<FileStem>
// Orka7.txt and DIR/<FileStem> Orka7.gif are byte for byte what a user of the
// window would save. One window, never shown on a screen, serves every file.

#include "app/TForm1.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Results that may share a FileStem are exported together, in the order of
// the command line, so the first of them that opens is the one written.
struct ExportJob {
    QList<int> Indices;
    QStringList Files;
};

struct ExportOutcome {
    int Index = -1;
    bool Ok = false;
    QString Message;        // the error, as the window's box words it
    QStringList SummaryRow; // FileStem, SubjectLine, mean, SD, then per task time, N+, N-, Nadd
};

class BatchExporter
{
public:
    BatchExporter(const QString& outputFolder, const ResultKeySetting& key);

    QList<ExportOutcome> Export(const ExportJob& job);

private:
    ExportOutcome ExportOne(int index, const QString& file, QStringList& writtenStems);
    QStringList SummaryRow() const;

    QString OutputFolder;
    std::unique_ptr<TForm1> Form;
};

// The FileStem that Open will find in a result, for grouping; nothing when
// the file cannot be read (Open then reports why).
std::optional<QString> PeekFileStem(const QString& file, const ResultKeySetting& key);
