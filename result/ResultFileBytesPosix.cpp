// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file whole on POSIX systems, by its descriptor.

#include "ResultFileBytes.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failOpen(const std::filesystem::path& fileName)
{
    throw OpenFileError("Cannot open file " + shownFileName(fileName));
}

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

} // namespace

std::optional<std::string> readRegularFileBytes(const std::filesystem::path& fileName, std::int64_t mostBytes)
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
