// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExternalOpen.h"

#include "ErrorReport.h"
#include "MainWindow.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

void openResultLater(MainWindow& window, const QString& fileName)
{
    // As the open dialog gives it: a full name, whatever the current folder
    // is when the open runs.
    const QString fullName = QFileInfo(fileName).absoluteFilePath();
    QTimer::singleShot(0, &window, [target = QPointer<MainWindow>(&window), fullName] {
        if (target)
            runCommand(target, [&] { target->openResultFile(fullName); });
    });
}
