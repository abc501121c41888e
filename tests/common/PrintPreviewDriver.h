// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the next real print preview the code under test shows, as the file
// dialogs are driven (FileDialogDriver.h): once the preview is the active
// modal window, `act` runs on it (and should accept or reject it). A preview
// that `act` left open is rejected, so that no test blocks on it.

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <functional>

class PrintPreviewDriver
{
public:
    explicit PrintPreviewDriver(std::function<void(QPrintPreviewDialog&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { drive(); });
        m_poll.start(10);
    }

    bool shown = false;

private:
    void drive()
    {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        m_poll.stop();
        shown = true;
        m_act(*preview);
        if (QApplication::activeModalWidget() == preview)
            preview->reject();
    }

    std::function<void(QPrintPreviewDialog&)> m_act;
    QTimer m_poll;
};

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
