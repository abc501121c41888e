// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPrinter.h"

#include "ErrorReport.h"
#include "export/ReportPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

QString printerName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? QDir::toNativeSeparators(printer.outputFileName())
                                                         : printer.printerName();
}

} // namespace

void ReportPrinter::execute(QWidget* parent, const ReportPage& report, const QString& documentName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPage::pageLayout());
    printer.setDocName(documentName);

    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* shown) {
        // Called from inside the dialog: nothing may leave it as an exception.
        runCommand(&preview, [&] { print(*shown, report); });
    });
    preview.exec();
}

void ReportPrinter::print(QPrinter& printer, const ReportPage& report)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QCoreApplication::translate("ReportPrinter", "Не удалось начать печать на «%1»")
                             .arg(printerName(printer))
                             .toStdString());
    report.draw(painter, printer);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrintError(QCoreApplication::translate("ReportPrinter", "Печать на «%1» не удалась")
                             .arg(printerName(printer))
                             .toStdString());
}
