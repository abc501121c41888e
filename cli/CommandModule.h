// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tarpen-cli starts with Qt's core library alone. Its commands that need
// more of Qt live in modules of their own, which the tool loads only when one
// of them runs: loading Qt's GUI library would cost every start more than a
// light command's own work, and its widgets more again.
// - tarpen-cli-gui, with Qt's GUI library (text documents, image readers):
//   analysis, and gif for a picture that is not a binary PPM (GuiModule.h).
// - tarpen-cli-window, with the widgets: report and the worker processes of
//   export (WindowModule.h).
// A module's place in the build tree relative to the tool is the same as
// when installed: in the library folder's tarpen/, or beside the tool on
// Windows (cli/CMakeLists.txt). Each module exports its one entry, and
// nothing else passes between it and the tool: the static libraries in both
// have a copy each of their state.

#include <QString>
#include <QtGlobal>

struct CommandModule
{
    // The module's file, relative to the tool's folder.
    const char* file;
    // The name its entry is exported under.
    const char* entry;
    // What the module is, as its error message names it.
    const char* what;
};

// The reason given for a module whose file is not there.
inline constexpr char kModuleFileMissing[] = "файл не найден";

// The module's file; needs the application object.
QString commandModulePath(const CommandModule& module);
// The message for a module that cannot be loaded from path, for the
// loader's reason why.
QString commandModuleError(const CommandModule& module, const QString& path, const QString& why);
// The module's entry, or null once the reason has been reported on standard
// error. The module stays loaded until the process ends, when its static
// objects are destroyed after the entry has returned. Needs the
// application object.
QFunctionPointer loadCommandModule(const CommandModule& module);
