// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window commands of tarpen-cli (report, export-worker) run the
// window's own code, which needs the widget libraries; loading those at
// every start would cost a light command more than its own work. So they
// live in a module of their own, tarpen-cli-window, which the tool loads
// only when one of them runs. The module's one entry takes the tool's argc
// and argv, with the command in argv[1], makes its own application object
// and returns the exit status. Nothing else passes between the two: the
// static libraries in both have a copy each of their state.

#include <QString>
#include <QtGlobal>

#include <cstring>

extern "C" {
using WindowModuleEntry = int(int argc, char* argv[]);
// The module's entry (cli/WindowModuleEntry.cpp), exported under the name
// kWindowModuleEntry.
Q_DECL_EXPORT WindowModuleEntry tarpenCliWindowMain;
}
inline constexpr char kWindowModuleEntry[] = "tarpenCliWindowMain";

inline bool isWindowCommand(const char* command)
{
    for (const char* drawing : {"report", "export-worker"}) {
        if (std::strcmp(command, drawing) == 0)
            return true;
    }
    return false;
}

// The tool's side: loads the module from its place beside the tool and runs
// the command, before the tool has made any application object. A module
// that cannot be loaded is reported with exit status 1.
int runWindowModule(int argc, char* argv[]);

// The module's file; needs the application object. The module's own place
// in the build tree relative to the tool is the same as when installed
// (TARPEN_CLI_WINDOW_MODULE, set by cli/CMakeLists.txt): in the library
// folder's tarpen/, or beside the tool on Windows.
QString windowModulePath();
// The message for a module that cannot be loaded, for the loader's reason why.
QString windowModuleError(const QString& path, const QString& why);
