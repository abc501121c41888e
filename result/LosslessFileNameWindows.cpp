// SPDX-License-Identifier: GPL-3.0-or-later

// On Windows a file name is UTF-16, as Qt's text is: it passes unchanged,
// with the system's own separators.

#include "LosslessFileName.h"

#include <QCoreApplication>
#include <QDir>

std::filesystem::path fileSystemPath(const QString& fileName)
{
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
}

QString fileNameOf(const std::filesystem::path& path)
{
    return QString::fromStdWString(path.wstring());
}

QStringList losslessArguments(int, char*[])
{
    return QCoreApplication::arguments();
}
