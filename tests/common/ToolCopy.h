// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A copy of tarpen-cli in another folder, as if installed there: the tool
// and, in the same place relative to it as in the build, the module of its
// window commands (TARPEN_CLI_WINDOW_MODULE).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Copies the tool into folder and returns the copy's path; an empty string
// when a copy failed.
inline QString copyTool(const QString& folder)
{
    const QFileInfo tool(QStringLiteral(TARPEN_CLI));
    const QString moduleRelative = tool.dir().relativeFilePath(QStringLiteral(TARPEN_CLI_WINDOW_MODULE));
    const QString toolCopy = QDir(folder).filePath(tool.fileName());
    const QString moduleCopy = QDir::cleanPath(QDir(folder).filePath(moduleRelative));
    if (!QDir().mkpath(folder) || !QDir().mkpath(QFileInfo(moduleCopy).path())
        || !QFile::copy(tool.filePath(), toolCopy)
        || !QFile::copy(QStringLiteral(TARPEN_CLI_WINDOW_MODULE), moduleCopy))
        return QString();
    return toolCopy;
}
