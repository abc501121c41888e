// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFileBytes.h"

#include <utility>

namespace {

[[noreturn]] void failTooLarge(const std::filesystem::path& fileName)
{
    throw ResultTooLargeError("Файл " + shownFileName(fileName)
                              + " слишком велик для файла результатов (больше 16 МиБ)");
}

} // namespace

// Taken by value because make_preferred changes the path in place.
std::string shownFileName(std::filesystem::path fileName)
{
    const std::u8string name = fileName.make_preferred().u8string();
    return std::string(name.begin(), name.end());
}

std::string readResultFileBytes(const std::filesystem::path& fileName)
{
    std::optional<std::string> bytes = readRegularFileBytes(fileName, kMaxResultFileSize);
    // No value means over the limit; an empty file gives an empty string and passes.
    if (!bytes)
        failTooLarge(fileName);
    // Moved out so that up to 16 MiB are not copied.
    return std::move(*bytes);
}
