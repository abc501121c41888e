// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// tarpen-cli's run from its command line to its exit status: main() of the
// tool, and of the tests' copy of it that makes workers fail on purpose.
int runTool(int argc, char* argv[]);
