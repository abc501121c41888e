// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The analysis memo's text for the lines that Open shows (Windows-1251 bytes
// of the result): one character a byte, each line ended by its line break.

#include <QString>

#include <string_view>
#include <vector>

QString analysisMemoText(const std::vector<std::string_view>& lines);
