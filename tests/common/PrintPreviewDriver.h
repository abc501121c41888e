// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the next real print preview the code under test shows, as the file
// dialogs are driven (ModalDialogDriver.h).

#include "ModalDialogDriver.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

using PrintPreviewDriver = ModalDialogDriver<QPrintPreviewDialog>;

// Prints from the shown preview into the PDF file fileName, as a user who
// picks printing to a file does, and closes the preview; an empty fileName
// cancels. The preview's own paintRequested handler draws the pages.
inline void printToPdf(QPrintPreviewDialog& preview, const QString& fileName)
{
    if (fileName.isEmpty()) {
        preview.reject();
        return;
    }
    QPrinter* printer = preview.printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    preview.findChild<QPrintPreviewWidget*>()->print();
    preview.accept();
}
