#pragma once

// A shown window with a result open, in a program folder of its own that
// has a Results folder, and the Save commands run through the menu with the
// save dialog answered by the test.

#include "AppFolder.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "app/TForm1.h"

#include <QAction>

#include <functional>
#include <memory>

// What the save dialog was shown with.
struct SaveAnswer {
    QString Title;
    QString FileName;
    QString InitialDir;
    bool OverwritePrompt = false;
};

class SavingWindow
{
public:
    explicit SavingWindow(bool withResultsFolder = true)
    {
        if (withResultsFolder)
            QDir(Folder.Path()).mkdir(QStringLiteral("Results"));
        Form = std::make_unique<TForm1>(Folder.Path());
        Form->resize(1100, 800);
        Form->show();
        Choose(*Form, Folder.WriteResult(QStringLiteral("a.txt"), ResultFixture::Lines()));
        Form->mmOpen->trigger();
    }

    QString Path(const QString& name) const { return Folder.File(name); }

    // Runs a Save command with the dialog answered by `answer` (empty:
    // cancelled), after `meanwhile` ran with the dialog still open; returns
    // the box it showed, if any.
    CaughtBox Save(QAction* command, const QString& answer, SaveAnswer* shown = nullptr,
                   const std::function<void()>& meanwhile = {})
    {
        Form->SaveDialog.SetChooser([answer, shown, meanwhile](FileDialog& dialog) {
            if (shown)
                *shown = {dialog.Title, dialog.FileName, dialog.InitialDir, dialog.OverwritePrompt};
            if (meanwhile)
                meanwhile();
            if (answer.isEmpty())
                return false;
            dialog.FileName = answer;
            return true;
        });
        MessageBoxCatcher catcher;
        command->trigger();
        return catcher.Box;
    }

    AppFolder Folder;
    std::unique_ptr<TForm1> Form;
};
