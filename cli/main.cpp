// SPDX-License-Identifier: GPL-3.0-or-later

#include "Tool.h"

// Passes the command line on and returns runTool's result as exit status.
int main(int argc, char* argv[])
{
    return runTool(argc, argv);
}
