// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowModule.h"

#include "CommandLine.h"
#include "app/ErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The program's folder is known to an application object only. This one
// lives just long enough to ask; the module makes its own afterwards.
QString modulePathFor(char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    const QCoreApplication probe(argc, argv);
    return windowModulePath();
}

} // namespace

QString windowModulePath()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(TARPEN_CLI_WINDOW_MODULE)));
}

QString windowModuleError(const QString& path, const QString& why)
{
    return withFullStop(
        QStringLiteral("Не удалось загрузить модуль команд окна %1: %2").arg(QDir::toNativeSeparators(path), why));
}

int runWindowModule(int argc, char* argv[])
{
    const QString path = modulePathFor(argv[0]);
    const auto fail = [&](const QString& why) {
        printError(windowModuleError(path, why));
        return kFailure;
    };
    // QLibrary would try other names too and report the last of them.
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("файл не найден"));
    QLibrary module(path);
    const auto entry = reinterpret_cast<WindowModuleEntry*>(module.resolve(kWindowModuleEntry));
    if (entry == nullptr)
        return fail(module.errorString());
    // QLibrary leaves the module loaded until the process ends, when its
    // static objects are destroyed after the entry has returned.
    return entry(argc, argv);
}
