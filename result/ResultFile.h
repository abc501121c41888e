#pragma once

// Reading a result file whole, as bytes, and as the unscrambled lines that
// Open reads.

#include "ResultText.h"

#include <QString>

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

constexpr qint64 kMaxResultFileSize = 16 * 1024 * 1024;

std::string readResultFile(const QString& fileName);

// The result's lines: the file read whole and unscrambled with the key.
ResultText readResultLines(const QString& fileName, const std::string& key);
