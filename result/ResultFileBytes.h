// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading a result file whole, as bytes: the rule that Open and the results
// index share. Only a regular file is read, up to kMaxResultFileSize bytes;
// the messages name the file with the platform's own separators.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// "Cannot open file %s": missing, unreadable, or not a regular file (a
// folder, a pipe, a device).
class OpenFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Far larger than any result: refused before it is read into memory.
class ResultTooLargeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr std::int64_t kMaxResultFileSize = 16 * 1024 * 1024;

// The file's name as messages show it: UTF-8, with the platform's separators.
std::string shownFileName(std::filesystem::path fileName);

std::string readResultFileBytes(const std::filesystem::path& fileName);

// Any file read by the same rule, with a limit of its own: OpenFileError as
// above; nothing for a file larger than mostBytes, which is not read.
std::optional<std::string> readRegularFileBytes(const std::filesystem::path& fileName, std::int64_t mostBytes);
