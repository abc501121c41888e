// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The start of tarpen-cli, in two steps around the application object it
// makes.

// Before the application object: a Qt platform that needs no display (see
// ToolPlatform.h), only Qt's critical messages on standard error, and no
// runtime folder made where XDG_RUNTIME_DIR is not set.
void prepareToolStart();

// After it: the program's name and version, the user's regional settings,
// and Qt's own texts (the command-line parser's errors) in their language.
void setUpToolApplication();
