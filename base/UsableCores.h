// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The number of cores this process may run on: those of its affinity mask
// (taskset, a container's CPU set, Windows' process affinity), at least one.
// UsableCoresPosix.cpp and UsableCoresWindows.cpp implement it.

unsigned usableCores();
