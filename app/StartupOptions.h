// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The command line of the window: --help and --version (Qt's own), and at
// most one result file to open at start-up.

#include <QString>
#include <QStringList>

// True when the command line asks for --help or --version (or their short
// forms): they need no screen, so the caller answers them with a plain
// QCoreApplication, before the window system is brought up.
bool asksOnlyForText(int argc, const char* const* argv);

// Parses the application's arguments (result/LosslessFileName.h, so that a
// file name that is not UTF-8 still names its file). --help, --version and a
// wrong command line print their text and end the process, as
// QCommandLineParser does; the result is the file to open, or empty.
QString startupFile(const QStringList& arguments);
