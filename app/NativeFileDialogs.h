// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the window's file dialogs are the platform's own. On Windows they
// are: its users know Explorer's dialogs, and Windows matches the filter's
// patterns in any letter case itself. Elsewhere Qt's own dialog is used,
// whose list the filter's patterns decide exactly (FileFilterProxy).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#ifdef Q_OS_WIN
constexpr bool kNativeFileDialogs = true;
#else
constexpr bool kNativeFileDialogs = false;
#endif

// The filter of a FileDialog (its description and patterns) as Windows' own
// dialog takes it, for a proposed name with the extension proposedSuffix.
// Windows keeps a typed extension only when a pattern of the filter names
// it and otherwise adds the first pattern's, so the patterns name their
// extensions, in lower case ("*GIF" as "*.gif"; Windows matches them in any
// case), and the one of the proposed name comes first. The dialog shows the
// description alone (QFileDialog::HideNameFilterDetails).
QString nativeFileFilter(const QString& description, const QStringList& patterns, const QString& proposedSuffix);
