// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How an error is worded for the user, the same in the window's message box
// and on the headless tool's standard error: the message with a full stop,
// and the error's hint, if it has one, on a second line.

#include <QString>

#include <exception>

// The application title: the caption of every message box.
inline const QString kApplicationTitle = QStringLiteral("Tarpen");

// The message as the box shows it: a full stop is appended when the message
// is not empty and its last character's code is greater than that of ".".
QString withFullStop(const QString& message);

// The shown text of an exception's UTF-8 message, with the error's hint
// (base/ErrorHint.h), if it has one, as a second line.
QString errorText(const std::exception& error);

// True when the exception is of the silent kind.
bool isAbort(const std::exception& error);
