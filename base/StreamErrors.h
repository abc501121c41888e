// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Failures of writing a file or a stream. what() is the message the user
// sees, in UTF-8.

#include "base/ErrorHint.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// A file's name in UTF-8, for messages.
inline std::string utf8Name(const std::filesystem::path& fileName)
{
    const std::u8string name = fileName.u8string();
    return std::string(name.begin(), name.end());
}

// The system's text for an error as one sentence (Windows ends its own with
// ".\r\n"); empty for no error.
inline std::string systemSentence(std::error_code reason)
{
    if (!reason)
        return {};
    std::string text = reason.message();
    while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' '))
        text.pop_back();
    return text.empty() ? text : text + '.';
}

// The file cannot be created where it was asked for. The system's reason,
// when known, is the hint under the message.
class CreateFileError : public std::runtime_error, public ErrorHint
{
public:
    explicit CreateFileError(const std::filesystem::path& fileName, std::error_code reason = {})
        : std::runtime_error("Cannot create file " + utf8Name(fileName))
        , ErrorHint(systemSentence(reason))
    { }
};

// Fewer bytes reached the stream than were written to it.
class WriteError : public std::runtime_error
{
public:
    WriteError()
        : std::runtime_error("Stream write error")
    { }
};

// Writing a file stopped short: the same message, with a second line that
// names the file and the cause the system gave (a full disk, a quota).
class FileWriteError : public WriteError, public ErrorHint
{
public:
    FileWriteError(const std::filesystem::path& fileName, const std::error_code& cause)
        : ErrorHint("Файл " + utf8Name(fileName) + " не записан" + (cause ? ": " + systemSentence(cause) : "."))
    { }
};
