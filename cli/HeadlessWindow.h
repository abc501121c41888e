// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own commands run on a window that is never shown on a
// screen: the file names come from the command line instead of the dialogs,
// so what the tool reads and writes is exactly what a user of the window
// would get.

#include "app/MainWindow.h"

class ResultKeySetting;

class HeadlessWindow
{
public:
    explicit HeadlessWindow(const ResultKeySetting& key);

    // Lays the window out on the offscreen screen, as Save -> Chart needs
    // it, without keeping it shown.
    void showOffscreen();

    // Open, and Save -> Report with its dialog answered by fileName;
    // failures are the commands' own exceptions.
    void open(const QString& fileName);
    void saveReport(const QString& fileName);
    // The chart's picture as Save -> Chart writes it; the analysis's bytes
    // are window().analysisBytes().
    Bitmap chartPicture(std::vector<std::uint8_t> rows) { return m_window.chartPicture(std::move(rows)); }

    const MainWindow& window() const { return m_window; }

private:
    MainWindow m_window;
};
