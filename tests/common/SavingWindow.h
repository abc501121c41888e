// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A shown window with a result open, in a program folder of its own that
// has a Results folder, and the Save commands run through the menu with the
// save dialog answered by the test.

#include "AppFolder.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "app/MainWindow.h"

#include <QAction>

#include <functional>
#include <memory>

class SavingWindow
{
public:
    explicit SavingWindow(bool withResultsFolder = true)
    {
        if (withResultsFolder)
            QDir(folder.path()).mkdir(QStringLiteral("Results"));
        form = std::make_unique<MainWindow>(folder.path());
        form->resize(1100, 800);
        form->show();
        open(*form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines()));
    }

    QString path(const QString& name) const { return folder.file(name); }

    // Runs a Save command with the dialog answered by `answer` (empty:
    // cancelled), after `meanwhile` ran with the dialog still open; returns
    // the box it showed, if any.
    CaughtBox save(QAction* command, const QString& answer, ShownDialog* shown = nullptr,
                   const std::function<void()>& meanwhile = {})
    {
        answerNextDialog(answer, shown, meanwhile);
        MessageBoxCatcher catcher;
        command->trigger();
        dropPendingAnswer();
        return catcher.box;
    }

    AppFolder folder;
    std::unique_ptr<MainWindow> form;
};
