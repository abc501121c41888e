// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFileBytes.h"

#include <cerrno>
#include <utility>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void failOpen(const std::filesystem::path& fileName)
{
    throw OpenFileError("Cannot open file " + shownFileName(fileName));
}

[[noreturn]] void failTooLarge(const std::filesystem::path& fileName)
{
    throw ResultTooLargeError("Файл " + shownFileName(fileName)
                              + " слишком велик для файла результатов (больше 16 МиБ)");
}

#ifdef _WIN32

std::optional<std::string> readBytes(const std::filesystem::path& fileName, std::int64_t mostBytes)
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

    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad())
        failOpen(fileName);
    if (file.gcount() > mostBytes)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

#else

class FileDescriptor
{
public:
    explicit FileDescriptor(int descriptor)
        : m_descriptor(descriptor)
    { }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

std::optional<std::string> readBytes(const std::filesystem::path& fileName, std::int64_t mostBytes)
{
    // Opened without waiting, then checked on the open file itself: a pipe
    // would otherwise block the open until a writer comes, and a name that
    // changes from a file to a pipe between a check and the open could not
    // catch us out.
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status
    { };
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        failOpen(fileName);
    if (status.st_size > mostBytes)
        return std::nullopt;

    // At most one byte beyond the limit is read, so a file that grows while
    // it is read cannot make us take it all into memory.
    const auto limit = static_cast<std::size_t>(mostBytes) + 1;
    std::string bytes(std::min(limit, static_cast<std::size_t>(status.st_size) + 1), '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() == limit)
                break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t count = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failOpen(fileName);
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > static_cast<std::size_t>(mostBytes))
        return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

#endif

} // namespace

std::string shownFileName(std::filesystem::path fileName)
{
    const std::u8string name = fileName.make_preferred().u8string();
    return std::string(name.begin(), name.end());
}

std::optional<std::string> readRegularFileBytes(const std::filesystem::path& fileName, std::int64_t mostBytes)
{
    return readBytes(fileName, mostBytes);
}

std::string readResultFileBytes(const std::filesystem::path& fileName)
{
    std::optional<std::string> bytes = readBytes(fileName, kMaxResultFileSize);
    if (!bytes)
        failTooLarge(fileName);
    return std::move(*bytes);
}
