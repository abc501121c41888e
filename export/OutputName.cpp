// SPDX-License-Identifier: GPL-3.0-or-later

#include "export/OutputName.h"

bool stemNamesAFileInTheFolder(const QString& stem)
{
    // A NUL ends the name where the system reads it: "a.pdf\0" would write a.pdf.
    if (stem.contains(QLatin1Char('/')) || stem.contains(QLatin1Char('\\')) || stem.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    // "x:y" names a stream of the file x, "C:x" a file in another folder.
    if (stem.contains(QLatin1Char(':')))
        return false;
#endif
    return stem != QLatin1String(".") && stem != QLatin1String("..");
}

QString outputName(const QString& stem, const QString& ending)
{
    return stemNamesAFileInTheFolder(stem) ? stem + ending : QString();
}
