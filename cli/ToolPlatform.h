// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tool asks of the platform before its application object exists.
// ToolPlatformPosix.cpp and ToolPlatformWindows.cpp implement it.

// A Qt platform that draws without a display, and standard output and error
// that carry the tool's bytes unchanged and its UTF-8 texts readably.
void prepareToolPlatform();
