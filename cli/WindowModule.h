// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The module of the window commands, tarpen-cli-window (CommandModule.h).
// Its one entry takes the tool's argc and argv, with the command in argv[1],
// makes its own application of widgets and returns the exit status.

#include "CommandModule.h"

#include <QtGlobal>

#include <cstring>

extern "C" {
using WindowModuleEntry = int(int argc, char* argv[]);
// The module's entry (cli/WindowModuleEntry.cpp).
Q_DECL_EXPORT WindowModuleEntry tarpenCliWindowMain;
}

inline bool isWindowCommand(const char* command)
{
    for (const char* drawing : {"report", "export-worker"}) {
        if (std::strcmp(command, drawing) == 0)
            return true;
    }
    return false;
}

// The tool's side (the tool alone defines it).
extern const CommandModule kWindowModule;

// Loads the module and runs the command, before the tool has made any
// application object. A module that cannot be loaded is reported with exit
// status 1.
int runWindowModule(int argc, char* argv[]);
