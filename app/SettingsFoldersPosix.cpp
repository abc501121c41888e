// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsFolders.h"

#include <QDir>
#include <QStandardPaths>

// Supplies the Linux side of the settings lookup: a help text, an install folder fixed at build
// time, and a search list built from Qt's generic configuration locations.
const char kSettingsFolderHelp[] = "~/.config/tarpen/ (Data and\nResults in ~/Documents/Tarpen)";

QString installedProgramFolder()
{
    return QStringLiteral(TARPEN_INSTALLED_PROGRAM_FOLDER);
}

QStringList settingsFolders()
{
    // The per-user folders keep the lower-case name of the program's files.
    const QString name = QStringLiteral("tarpen");
    QStringList folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        folders << QDir(folder).filePath(name);
    // Keeps the list from being empty, so a caller can count on a first entry.
    if (folders.isEmpty())
        folders << QDir(QDir::homePath()).filePath(QStringLiteral(".config/") + name);
    return folders;
}
