// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application's default error handler. Every command of the window runs
// through runCommand: an exception that leaves it is shown in a message box
// captioned with the application title, with the error icon and one OK
// button, and the application goes on. An abort shows nothing. No exception
// ever reaches Qt's event loop.

#include "ErrorText.h"

#include <exception>
#include <utility>

class QWidget;

// The box of errorText(error), captioned kApplicationTitle.
void showError(QWidget* parent, const std::exception& error);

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
