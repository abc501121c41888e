// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolPlatform.h"

#include <QCoreApplication>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

void prepareToolPlatform()
{
    // The Windows platform draws without a visible window and with the
    // system's fonts, where the offscreen one has none; so it stays.
    //
    // The tool writes UTF-8 texts and bytes that must arrive unchanged (a
    // GIF, a CSV, the workers' lines): no CR before each LF, and a console
    // that shows UTF-8 as such.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

QString crashCause(int exitCode)
{
    const QString code = QString::number(static_cast<unsigned>(exitCode), 16).toUpper().rightJustified(8, u'0');
    return QCoreApplication::translate("ExportWorkers", "исключение 0x%1").arg(code);
}
