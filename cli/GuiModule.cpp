// SPDX-License-Identifier: GPL-3.0-or-later

#include "GuiModule.h"

#include "CommandLine.h"

namespace {

// Turns a command name into a call through a module loaded at run time.
const CommandModule kGuiModule{TARPEN_CLI_GUI_MODULE, "tarpenCliGuiCommand", "модуль команд графики"};

} // namespace

int runGuiModule(const QString& command, const QStringList& arguments)
{
    // The cast is unchecked, so GuiModuleEntry must match the function the module exports.
    const auto entry = reinterpret_cast<GuiModuleEntry*>(loadCommandModule(kGuiModule));
    return entry != nullptr ? entry(command, arguments) : kFailure;
}
