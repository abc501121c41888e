// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFile.h"

#include "LosslessFileName.h"
#include "Scrambling.h"

std::string readResultFile(const QString& fileName)
{
    // By the bytes it was named with, UTF-8 or not.
    return readResultFileBytes(fileSystemPath(fileName));
}

ResultText readResultLines(const QString& fileName, const std::string& key)
{
    std::string text = readResultFile(fileName);
    scramble(text, key);
    ResultText lines;
    lines.setText(std::move(text));
    return lines;
}
