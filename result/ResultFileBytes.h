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

// The bytes of a regular file, opened without waiting (a pipe would block
// the open until a writer comes); nothing when it holds more than limit
// bytes, of which at most one more is read. OpenFileError when the file is
// missing, unreadable or not a regular file.
std::optional<std::string> readRegularFileBytes(const std::filesystem::path& fileName, std::size_t limit);
