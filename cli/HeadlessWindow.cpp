// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeadlessWindow.h"

#include "app/AppLocations.h"

#include <QApplication>
#include <QFileInfo>

namespace {

void answer(FileDialog& dialog, const QString& fileName)
{
    dialog.setChooser([fileName](FileDialog& shown) {
        shown.fileName = fileName;
        return true;
    });
}

} // namespace

HeadlessWindow::HeadlessWindow(const ResultKeySetting& key)
    : m_window(AppLocations::forProgram(QApplication::applicationDirPath()))
{
    m_window.setResultKey(key);
}

void HeadlessWindow::showOffscreen()
{
    // The chart is laid out as in the window, on the offscreen screen, and
    // the window is hidden again: Save -> Chart draws the chart from the
    // widget, the same pixels, and a hidden window spares the batch the
    // repaint of the whole window that every Save -> Chart would cost.
    m_window.resize(1100, 800);
    m_window.show();
    m_window.hide();
}

void HeadlessWindow::open(const QString& fileName)
{
    m_window.openResultFile(QFileInfo(fileName).absoluteFilePath());
}

void HeadlessWindow::saveReport(const QString& fileName)
{
    answer(m_window.reportDialog(), fileName);
    m_window.saveReport();
}
