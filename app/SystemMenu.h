// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's system menu, where the platform has one (Windows). Elsewhere
// the window puts the About item at the end of its menu bar instead.

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

// Appends a separator and an item with the command to the window's system
// menu; false when the platform has no such menu.
bool appendToSystemMenu(QWidget& window, unsigned command, const QString& caption);

// The command of a native system-command message, or nothing for any other
// message.
std::optional<unsigned> systemCommandOf(const QByteArray& eventType, const void* message);
