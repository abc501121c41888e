// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The date of a result, read from its date line (line 4, "Дата обследования:
// 12.03.2004"): the first dd.mm.yyyy in the line that stands apart from other
// digits and names a real day. Nothing when there is none.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::chrono::year_month_day> parseResultDate(std::string_view line);

// dd.mm.yyyy, as results write dates.
std::string formatResultDate(const std::chrono::year_month_day& date);
// yyyy-mm-dd, for tables that other programs read.
std::string formatIsoDate(const std::chrono::year_month_day& date);
