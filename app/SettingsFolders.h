// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folders where an installed Tarpen looks for its tarpen.ini: the user's
// own first, then the ones for all users. On Linux ~/.config/tarpen and
// /etc/xdg/tarpen (as XDG gives them); on Windows %APPDATA%\Tarpen and
// %PROGRAMDATA%\Tarpen. SettingsFoldersPosix.cpp and
// SettingsFoldersWindows.cpp implement it.

#include <QString>
#include <QStringList>

QStringList settingsFolders();

// The folder where the package installs the programs, which is the system's
// and holds no settings: the build's install folder on Linux, the program's
// folder in %ProgramFiles% on Windows.
QString installedProgramFolder();

// The user's own settings folder and the folder of Data and Results as the
// tool's help names them, the way users write them on this platform.
extern const char kSettingsFolderHelp[];
