// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A copy of tarpen-cli in another folder, as if installed there, so that a
// test can put a tarpen.ini (or anything else) beside it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Copies the tool into folder and returns the copy's path; an empty string
// when the copy failed.
inline QString copyTool(const QString& folder)
{
    const QFileInfo tool(QStringLiteral(TARPEN_CLI));
    const QString toolCopy = QDir(folder).filePath(tool.fileName());
    if (!QDir().mkpath(folder) || !QFile::copy(tool.filePath(), toolCopy))
        return QString();
    return toolCopy;
}
