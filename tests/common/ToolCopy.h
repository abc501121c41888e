// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A copy of tarpen-cli in another folder, as if installed there: the tool
// and, in the same place relative to it as in the build, the modules of its
// commands (TARPEN_CLI_GUI_MODULE, TARPEN_CLI_WINDOW_MODULE).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Copies the tool into folder and returns the copy's path; an empty string
// when a copy failed.
inline QString copyTool(const QString& folder)
{
    const QFileInfo tool(QStringLiteral(TARPEN_CLI));
    const QString toolCopy = QDir(folder).filePath(tool.fileName());
    if (!QDir().mkpath(folder) || !QFile::copy(tool.filePath(), toolCopy))
        return QString();
    for (const QString& module : {QStringLiteral(TARPEN_CLI_GUI_MODULE), QStringLiteral(TARPEN_CLI_WINDOW_MODULE)}) {
        const QString moduleCopy = QDir::cleanPath(QDir(folder).filePath(tool.dir().relativeFilePath(module)));
        if (!QDir().mkpath(QFileInfo(moduleCopy).path()) || !QFile::copy(module, moduleCopy))
            return QString();
    }
    return toolCopy;
}
