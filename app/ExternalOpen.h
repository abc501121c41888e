// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Opening a result that comes from outside the window's own open dialog: a
// file named on the command line at start-up or dropped on the window. It
// runs Open's steps after its dialog (MainWindow::openResultFile) through the
// application's error handler, so the messages and the states that follow
// are those of Open. The open waits until control is back in the event loop:
// the window is on the screen by then, and a drop has been answered before a
// message box can block.

class MainWindow;
class QString;

void openResultLater(MainWindow& window, const QString& fileName);
