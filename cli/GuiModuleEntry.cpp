// SPDX-License-Identifier: GPL-3.0-or-later

// The entry of the module tarpen-cli-gui (GuiModule.h).

#include "CommandLine.h"
#include "GuiCommands.h"
#include "GuiModule.h"

#include <map>

// Looks command up by exact name in a table and returns the found function's exit status, or
// kUsageError for an unknown name.
extern "C" Q_DECL_EXPORT int tarpenCliGuiCommand(const QString& command, const QStringList& arguments)
{
    // These keys must equal the strings given to runGuiModule, such as "gif".
    const std::map<QString, int (*)(const QStringList&)> commands{{"analysis", runAnalysisCommand},
                                                                  {"gif", runGifFromImageCommand}};
    const auto run = commands.find(command);
    return run != commands.end() ? run->second(arguments) : kUsageError;
}
