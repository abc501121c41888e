// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolPlatform.h"

#include <QByteArray>
#include <QCoreApplication>

void prepareToolPlatform()
{
    // The offscreen platform draws with the system's fonts and needs no
    // display; the terminal takes UTF-8 as it is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString crashCause(int exitCode)
{
    return QCoreApplication::translate("ExportWorkers", "сигнал %1").arg(exitCode);
}
