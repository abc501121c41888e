// SPDX-License-Identifier: GPL-3.0-or-later

// On POSIX systems a file name is bytes: they pass through the escapes of
// fileNameFromBytes and bytesFromFileName, so that no name is lost.

#include "LosslessFileName.h"

std::filesystem::path fileSystemPath(const QString& fileName)
{
    return std::filesystem::path(bytesFromFileName(fileName).toStdString());
}

QString fileNameOf(const std::filesystem::path& path)
{
    return fileNameFromBytes(QByteArray::fromStdString(path.native()));
}

QStringList losslessArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}
