// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFile.h"

#include "Scrambling.h"

#include <QFile>

std::string readResultFile(const QString& fileName)
{
    // The name as QFile would hand it to the platform.
#ifdef _WIN32
    const std::filesystem::path path(fileName.toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(fileName).toStdString());
#endif
    return readResultFileBytes(path);
}

ResultText readResultLines(const QString& fileName, const std::string& key)
{
    std::string text = readResultFile(fileName);
    scramble(text, key);
    ResultText lines;
    lines.setText(std::move(text));
    return lines;
}
