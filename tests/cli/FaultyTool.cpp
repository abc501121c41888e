// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli as the tests run it to see workers fail: the environment
// variable TARPEN_TEST_WORKER_FAULT makes a worker fail on purpose when it
// begins a file: "kill:NAME" kills it, "hang:NAME" makes it wait forever;
// NAME is the file's name without its folder, or * for every file;
// "note:DIR" leaves a file named by the worker's process id in DIR, so
// that a test can count the workers that ran.

#include "cli/Commands.h"
#include "cli/Tool.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QThread>

#include <csignal>
#include <cstdlib>

namespace {

void injectFault(const QString& file)
{
    static const QString fault = qEnvironmentVariable("TARPEN_TEST_WORKER_FAULT");
    const qsizetype colon = fault.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    const QString kind = fault.left(colon);
    const QString name = fault.mid(colon + 1);
    if (kind == QLatin1String("note")) {
        QFile note(name + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()));
        note.open(QIODevice::WriteOnly);
        return;
    }
    if (name != QLatin1String("*") && name != file.section(QLatin1Char('/'), -1))
        return;
    if (kind == QLatin1String("kill")) {
#ifdef SIGKILL
        std::raise(SIGKILL);
#endif
        std::abort();
    }
    if (kind == QLatin1String("hang")) {
        for (;;)
            QThread::sleep(3600);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    setWorkerBeginHook(injectFault);
    return runTool(argc, argv);
}
