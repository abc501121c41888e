// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which names are result files: those that the Open dialog's filter lists,
// "*.TXT" and "*CRY" in any letter case.

#include <string_view>

bool isResultFileName(std::string_view fileName);
