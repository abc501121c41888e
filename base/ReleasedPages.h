// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Giving memory that a program still owns, but will not read again, back to
// the system: the part of a large buffer that has been consumed. The pages
// stay the buffer's and are freed with it; what they hold afterwards is
// unspecified (zeros on Linux).

// Releases the whole pages in [begin, end) and returns the end of the last
// one released, from which a later call for the same buffer goes on (begin
// when none is whole).
const char* releasePages(const char* begin, const char* end);
