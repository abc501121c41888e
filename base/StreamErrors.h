// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Failures of writing a file or a stream. what() is the message the user
// sees, in UTF-8.

#include "base/ErrorHint.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The file cannot be created where it was asked for. The system's reason,
// when known, is the hint under the message.
class CreateFileError : public std::runtime_error, public ErrorHint
{
public:
    explicit CreateFileError(const std::filesystem::path& fileName, std::error_code reason = {})
        : std::runtime_error("Cannot create file " + utf8Name(fileName))
        , ErrorHint(sentence(reason))
    { }

private:
    // The system's text as one sentence: Windows ends its own with ".\r\n".
    static std::string sentence(std::error_code reason)
    {
        if (!reason)
            return {};
        std::string text = reason.message();
        while (!text.empty() && (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' '))
            text.pop_back();
        return text.empty() ? text : text + '.';
    }

    static std::string utf8Name(const std::filesystem::path& fileName)
    {
        const std::u8string name = fileName.u8string();
        return std::string(name.begin(), name.end());
    }
};

// Fewer bytes reached the stream than were written to it.
class WriteError : public std::runtime_error
{
public:
    WriteError()
        : std::runtime_error("Stream write error")
    { }
};
