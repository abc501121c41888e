// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs Open as a user does, through the menu, with the open dialog answered
// by the test.

#include "MessageBoxCatcher.h"
#include "WindowParts.h"
#include "app/MainWindow.h"

// The open dialog as it was shown.
struct DialogAnswer
{
    QString title;
    QString fileName;
    QString initialDir;
    QString filter;
};

// The dialog's next answers: the file (empty: cancelled); records the
// dialog as shown when asked to.
inline void choose(MainWindow& form, const QString& fileName, DialogAnswer* shown = nullptr)
{
    form.openDialog().setChooser([fileName, shown](FileDialog& dialog) {
        if (shown)
            *shown = {dialog.title, dialog.fileName, dialog.initialDir, dialog.filterDescription()};
        if (fileName.isEmpty())
            return false;
        dialog.fileName = fileName;
        return true;
    });
}

// Opens the file through the menu; returns the box shown, if any.
inline CaughtBox open(MainWindow& form, const QString& fileName)
{
    choose(form, fileName);
    MessageBoxCatcher catcher;
    openAction(form)->trigger();
    return catcher.box;
}
