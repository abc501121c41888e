// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The folders where an installed Tarpen looks for its tarpen.ini: the user's
// own first, then the ones for all users. On Linux ~/.config/tarpen and
// /etc/xdg/tarpen (as XDG gives them); on Windows %APPDATA%\Tarpen and
// %PROGRAMDATA%\Tarpen. SettingsFoldersPosix.cpp and
// SettingsFoldersWindows.cpp implement it.

#include <QStringList>

QStringList settingsFolders();
