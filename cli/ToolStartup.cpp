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

// Without XDG_RUNTIME_DIR, Qt's start-up (looking whether it runs in a
// sandbox) would create runtime-$USER in the temporary folder: a folder
// where the tool writes nothing. While the application is made, the
// temporary folder is one in which nothing can be created, so that Qt finds
// no runtime folder and makes none.
struct HeldTemporaryFolder
{
    bool held = false;
    bool wasSet = false;
    QByteArray value;
};

HeldTemporaryFolder& heldTemporaryFolder()
{
    static HeldTemporaryFolder held;
    return held;
}

// Qt's own warnings (such as a missing XDG_RUNTIME_DIR) would mix with the
// tool's messages; only critical ones are let through, but for the one that
// the held temporary folder gives.
void dropQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (heldTemporaryFolder().held && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs((qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

} // namespace

void prepareToolStart()
{
    prepareToolPlatform();
    qInstallMessageHandler(dropQtWarnings);
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        HeldTemporaryFolder& held = heldTemporaryFolder();
        held = {true, qEnvironmentVariableIsSet("TMPDIR"), qgetenv("TMPDIR")};
        qputenv("TMPDIR", "/dev/null");
    }
#endif
}

void setUpToolApplication()
{
    HeldTemporaryFolder& held = heldTemporaryFolder();
    if (held.held) {
        if (held.wasSet)
            qputenv("TMPDIR", held.value);
        else
            qunsetenv("TMPDIR");
        held.held = false;
    }
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kTarpenVersion));
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system());
}
