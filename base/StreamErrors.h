// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Failures of writing a file or a stream. what() is the message the user
// sees, in UTF-8.

#include <filesystem>
#include <stdexcept>
#include <string>

// The file cannot be created where it was asked for.
class CreateFileError : public std::runtime_error
{
public:
    explicit CreateFileError(const std::filesystem::path& fileName)
        : std::runtime_error("Cannot create file " + utf8Name(fileName))
    { }

private:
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
