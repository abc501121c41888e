// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tool asks of the platform before its application object exists.
// ToolPlatformPosix.cpp and ToolPlatformWindows.cpp implement it.

#include <QString>

// A Qt platform that draws without a display, and standard output and error
// that carry the tool's bytes unchanged and its UTF-8 texts readably.
void prepareToolPlatform();

// What ended a crashed worker process, from its exit code: on Unix the
// signal, on Windows the exception (as 0xC0000005).
QString crashCause(int exitCode);
