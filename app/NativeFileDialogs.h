// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the window's file dialogs are the platform's own. On Windows they
// are: its users know Explorer's dialogs, and Windows matches the filter's
// patterns in any letter case itself. Elsewhere Qt's own dialog is used,
// whose list the filter's patterns decide exactly (FileFilterProxy).

#include <QtGlobal>

#ifdef Q_OS_WIN
constexpr bool kNativeFileDialogs = true;
#else
constexpr bool kNativeFileDialogs = false;
#endif
