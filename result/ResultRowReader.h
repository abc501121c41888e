// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads one result file into a row of the results list by Open's own rules:
// the file read whole as Open reads it, unscrambled with the key, and loaded
// step by step as Open loads it. Whatever Open would refuse the file for
// becomes the row's message, worded as Open's message box words it.

#include "ResultRow.h"

#include <filesystem>
#include <string_view>

// path is the name Open would be given; file and fileName are only shown.
ResultRow readResultRow(const std::filesystem::path& path, std::string_view key, char decimalSeparator);

// A row for a name that is not a file to read (a folder): Open's message
// for it, without touching the file system.
ResultRow refusedResultRow(const std::filesystem::path& path);

// The message as the window's message box shows it: a full stop is appended
// when the message is not empty and its last character's code is greater
// than that of ".".
std::string messageWithFullStop(std::string message);
