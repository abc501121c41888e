#pragma once

// Runs Open as a user does, through the menu, with the open dialog answered
// by the test.

#include "MessageBoxCatcher.h"
#include "app/TForm1.h"

// The open dialog as it was shown.
struct DialogAnswer {
    QString Title;
    QString FileName;
    QString InitialDir;
    QString Filter;
};

// The dialog's next answers: the file (empty: cancelled); records the
// dialog as shown when asked to.
inline void Choose(TForm1& form, const QString& fileName, DialogAnswer* shown = nullptr)
{
    form.OpenDialog1.SetChooser([fileName, shown](FileDialog& dialog) {
        if (shown)
            *shown = {dialog.Title, dialog.FileName, dialog.InitialDir, dialog.FilterDescription()};
        if (fileName.isEmpty())
            return false;
        dialog.FileName = fileName;
        return true;
    });
}

// Opens the file through the menu; returns the box shown, if any.
inline CaughtBox Open(TForm1& form, const QString& fileName)
{
    Choose(form, fileName);
    MessageBoxCatcher catcher;
    form.mmOpen->trigger();
    return catcher.Box;
}
