// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowModule.h"

#include "CommandLine.h"

#include <QCoreApplication>

const CommandModule kWindowModule{TARPEN_CLI_WINDOW_MODULE, "tarpenCliWindowMain", "модуль команд окна"};

int runWindowModule(int argc, char* argv[])
{
    const auto entry = [&] {
        // The program's folder is known to an application object only. This
        // one lives just long enough to load the module, which makes its own.
        int probeArgc = 1;
        char* probeArgv[] = {argv[0], nullptr};
        const QCoreApplication probe(probeArgc, probeArgv);
        return reinterpret_cast<WindowModuleEntry*>(loadCommandModule(kWindowModule));
    }();
    return entry != nullptr ? entry(argc, argv) : kFailure;
}
