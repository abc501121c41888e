// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolStartup.h"

#include "ToolPlatform.h"

#include "app/ErrorText.h"
#include "app/QtTranslations.h"
#include "base/Version.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace {

// Qt's own warnings (such as a missing XDG_RUNTIME_DIR) would mix with the
// tool's messages; only critical ones are let through.
void dropQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

} // namespace

void prepareToolStart()
{
    prepareToolPlatform();
    qInstallMessageHandler(dropQtWarnings);
}

void setUpToolApplication()
{
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTarpenVersion));
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system());
}
