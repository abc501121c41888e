// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsFolders.h"

#include <QDir>

#include <shlobj.h>
#include <windows.h>

namespace {

// A known folder by its identifier, or nothing when Windows has none.
QString knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

} // namespace

const char kSettingsFolderHelp[] = "%APPDATA%\\Tarpen\\ (Data and\nResults in Documents\\Tarpen)";

QString installedProgramFolder()
{
    // Where the installer puts the program: Tarpen in the 64-bit Program Files.
    const QString folder = knownFolder(FOLDERID_ProgramFiles);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Tarpen"));
}

QStringList settingsFolders()
{
    // The roaming application data of the user (%APPDATA%), then the
    // machine's (%PROGRAMDATA%), each with a folder named as the program.
    QStringList folders;
    for (const KNOWNFOLDERID* id : {&FOLDERID_RoamingAppData, &FOLDERID_ProgramData}) {
        const QString folder = knownFolder(*id);
        if (!folder.isEmpty())
            folders << QDir(folder).filePath(QStringLiteral("Tarpen"));
    }
    if (folders.isEmpty())
        folders << QDir(QDir::homePath()).filePath(QStringLiteral("AppData/Roaming/Tarpen"));
    return folders;
}
