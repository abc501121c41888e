// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandModule.h"

#include "CommandLine.h"
#include "app/ErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QString commandModulePath(const CommandModule& module)
{
    // Cleaning resolves the steps upward: "../lib/a.so" seen from /usr/bin becomes /usr/lib/a.so,
    // which also reads better in messages.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(module.file)));
}

QString commandModuleError(const CommandModule& module, const QString& path, const QString& why)
{
    // The three texts are filled in by one call, so a "%3" inside a path is not taken for a
    // placeholder.
    return withFullStop(QStringLiteral("Не удалось загрузить %1 %2: %3")
                            .arg(QString::fromUtf8(module.what), QDir::toNativeSeparators(path), why));
}

QFunctionPointer loadCommandModule(const CommandModule& module)
{
    const QString path = commandModulePath(module);
    // QLibrary would try other names too and report the last of them.
    if (!QFileInfo(path).isFile()) {
        printError(commandModuleError(module, path, QString::fromUtf8(kModuleFileMissing)));
        return nullptr;
    }
    QLibrary library(path);
    // Resolving loads the library first, so null stands for a failed load as well as a missing
    // entry. Destroying the QLibrary object does not unload the module, which keeps the returned
    // pointer valid.
    const QFunctionPointer entry = library.resolve(module.entry);
    if (entry == nullptr)
        printError(commandModuleError(module, path, library.errorString()));
    return entry;
}
