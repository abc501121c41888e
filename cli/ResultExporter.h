// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Exports results one at a time into a folder as the window saves them:
// each file is opened into a result document by Open's own steps, its chart
// shown in a chart laid out as in the window, and DIR/<FileStem> Orka7.txt
// and DIR/<FileStem> Orka7.gif written byte for byte as Save -> Analysis and
// Save -> Chart write them, and with reports on DIR/<FileStem> Orka7.pdf as
// Save -> Report does. A file's outputs are all made before the first of
// them is written.

#include "ExportJob.h"

#include "chart/ResultChart.h"
#include "result/ResultKeySetting.h"

#include <QString>
#include <QStringList>

class ResultExporter
{
public:
    ResultExporter(const QString& outputFolder, const ResultKeySetting& key, bool writingReports);

    // Exports the file; writtenStems are the FileStems written already
    // from earlier files that may share its FileStem.
    ExportOutcome exportFile(int index, const QString& file, const QStringList& writtenStems);

private:
    QString m_outputFolder;
    ResultKeySetting m_key;
    bool m_writingReports;
    // Every file is shown in it: showing a result replaces all it shows.
    ResultChart m_chart;
};
