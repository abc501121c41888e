// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs Open as a user does, through the menu, with the real open dialog
// answered by the test.

#include "FileDialogDriver.h"
#include "MessageBoxCatcher.h"
#include "WindowParts.h"
#include "app/MainWindow.h"

// Opens the file through the menu (empty: the dialog cancelled); returns
// the box shown, if any, and records the dialog as shown when asked to. An
// Open that fails before its dialog leaves no answer for a later one.
inline CaughtBox open(MainWindow& form, const QString& fileName, ShownDialog* shown = nullptr)
{
    answerNextDialog(fileName, shown);
    MessageBoxCatcher catcher;
    openAction(form)->trigger();
    dropPendingAnswer();
    return catcher.box;
}
