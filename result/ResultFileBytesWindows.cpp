// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file whole on Windows, through the standard library.

#include "ResultFileBytes.h"

#include <fstream>

namespace {

// Reads a regular file whole, up to the caller's byte limit, and keeps three outcomes apart: the
// bytes, nothing for a file above the limit, and OpenFileError for one that cannot be opened or
// read.
[[noreturn]] void failOpen(const std::filesystem::path& fileName)
{
    throw OpenFileError("Cannot open file " + shownFileName(fileName));
}

} // namespace

std::optional<std::string> readRegularFileBytes(const std::filesystem::path& fileName, std::int64_t mostBytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        failOpen(fileName);
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        failOpen(fileName);
    const auto size = std::filesystem::file_size(fileName, error);
    if (error)
        failOpen(fileName);
    if (size > static_cast<std::uintmax_t>(mostBytes))
        return std::nullopt;

    // Asks for one byte beyond the reported size, so that growth at the limit still shows: with
    // limit and size both 10, an 11th byte makes gcount() 11 and the result is nothing.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets eofbit and failbit, which is the normal case here; only badbit
    // means that reading failed.
    if (file.bad())
        failOpen(fileName);
    if (file.gcount() > mostBytes)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}
