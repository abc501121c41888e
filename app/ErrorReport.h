// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application's default error handler. Every command of the window runs
// through runCommand: an exception that leaves it is shown in a message box
// captioned with the application title, with the error icon and one OK
// button, and the application goes on. An abort shows nothing. No exception
// ever reaches Qt's event loop.

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The application title: the caption of every message box.
inline const QString kApplicationTitle = QStringLiteral("Tarpen");

// The message as the box shows it: a full stop is appended when the message
// is not empty and its last character's code is greater than that of ".".
QString withFullStop(const QString& message);

// The shown text of an exception's UTF-8 message, with the error's hint
// (base/ErrorHint.h), if it has one, as a second line.
QString errorText(const std::exception& error);

void showError(QWidget* parent, const std::exception& error);

// True when the exception is of the silent kind.
bool isAbort(const std::exception& error);

template <typename Command>
void runCommand(QWidget* parent, Command&& command)
{
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& error) {
        if (!isAbort(error))
            showError(parent, error);
    }
}
