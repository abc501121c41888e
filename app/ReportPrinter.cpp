// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPrinter.h"

#include "ErrorReport.h"
#include "base/StreamErrors.h"
#include "export/FileWriting.h"
#include "export/ReportPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Sends the report to a printer, either through a modal preview or directly when a chooser has
// been set. Both ways meet in print(), which throws PrintError; this function supplies the target
// named in its message, the output file for PDF and the printer's name otherwise. Failures in the
// preview are reported on the spot, while those of the chooser path reach the caller of execute.
QString printerName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? QDir::toNativeSeparators(printer.outputFileName())
                                                         : printer.printerName();
}

std::string startFailure(const QPrinter& printer)
{
    return QCoreApplication::translate("ReportPrinter", "Не удалось начать печать на «%1»")
        .arg(printerName(printer))
        .toStdString();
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
        runCommand(&preview, [&] {
            if (printsToFile(*shown))
                printToFile(*shown, report, documentName);
            else
                print(*shown, report);
        });
    });
    preview.exec();
}

bool ReportPrinter::printsToFile(QPrinter& printer)
{
    // The preview draws through a picture engine of its own, whatever the
    // printer's format; only the real print to a file uses the PDF engine.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
           && printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Pdf;
}

void ReportPrinter::printToFile(const QPrinter& printer, const ReportPage& report, const QString& documentName)
{
    // Qt's PDF printer would truncate the file in place (through any link
    // there) and never sync it: the same PDF, on the page set up in the
    // preview, is saved as every other output is. The name the dialog
    // proposed comes from the result file; one the user typed may follow
    // links.
    const QString fileName = printer.outputFileName();
    const bool proposed
        = !documentName.isEmpty() && QFileInfo(fileName).fileName() == documentName + QStringLiteral(".pdf");
    try {
        writeWholeFile(fileName, report.pdf(printer.pageLayout()), proposed ? LinkAtName::Replace : LinkAtName::Follow);
    } catch (const CreateFileError&) {
        throw PrintError(startFailure(printer));
    }
}

void ReportPrinter::print(QPrinter& printer, const ReportPage& report)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(startFailure(printer));
    report.draw(painter, printer);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw PrintError(QCoreApplication::translate("ReportPrinter", "Печать на «%1» не удалась")
                             .arg(printerName(printer))
                             .toStdString());
}
