// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableExport.h"

#include "SavFile.h"
#include "XlsxWorkbook.h"
#include "base/SaveFile.h"
#include "base/StreamErrors.h"
#include "export/FileWriting.h"
#include "result/LosslessFileName.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// libxlsxwriter writes only to a named file: the workbook is made in a
// folder of the user's own (mode 0700), then copied into the save file.
QByteArray xlsxBytes(const ResearchTable& table)
{
    // The folder is removed with its contents when this goes out of scope, after file, declared
    // later, has been closed; the bytes are in memory by then.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw CreateFileError(fileSystemPath(scratch.path()));
    const QString workbook = scratch.filePath(QStringLiteral("table.xlsx"));
    writeXlsxWorkbook(table, fileSystemPath(workbook));
    QFile file(workbook);
    if (!file.open(QIODevice::ReadOnly))
        throw CreateFileError(fileSystemPath(workbook));
    return file.readAll();
}

} // namespace

TableFormat tableFormatOf(const QString& fileName)
{
    // Only the end of the name counts: "a.sav.XLSX" is an Excel workbook.
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return TableFormat::Xlsx;
    if (fileName.endsWith(QLatin1String(".sav"), Qt::CaseInsensitive))
        return TableFormat::Sav;
    throw TableFormatError(QCoreApplication::translate("TableExport", "Формат таблицы задаётся расширением имени "
                                                                      "файла: .xlsx (Excel) или .sav (SPSS) — %1")
                               .arg(fileName)
                               .toStdString());
}

void saveResearchTable(const QString& fileName, TableFormat format, const ResearchTable& table)
{
    if (format == TableFormat::Xlsx) {
        // The workbook is finished and read back before the target is touched, so a failing writer
        // leaves fileName alone.
        writeWholeFile(fileName, xlsxBytes(table));
        return;
    }
    // The SPSS writer streams straight into the save file; if it throws, commit is skipped and the
    // unfinished file does not take the name.
    SaveFile file(fileSystemPath(fileName));
    writeSavFile(table, file.stream());
    file.commit();
}
