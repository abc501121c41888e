#pragma once

// Reading a result file whole, as bytes.

#include <QString>

#include <stdexcept>
#include <string>

// "Cannot open file %s": missing, unreadable, or not a regular file (a
// folder, a pipe, a device).
class EFOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Far larger than any result: refused before it is read into memory.
class EResultTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr qint64 kMaxResultFileSize = 16 * 1024 * 1024;

std::string ReadResultFile(const QString& fileName);
