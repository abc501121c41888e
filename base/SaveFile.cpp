// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/SaveFile.h"

#include "base/NativeTemporary.h"
#include "base/StreamErrors.h"

#include <cstdint>
#include <functional>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

std::function<std::string()>& nameSource()
{
    static std::function<std::string()> source;
    return source;
}

std::string randomSuffix()
{
    if (nameSource())
        return nameSource()();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::uint64_t value = (std::uint64_t{random()} << 32) ^ random();
    std::string suffix;
    for (int i = 0; i < 16; ++i, value >>= 4)
        suffix += kDigits[value & 0x0F];
    return suffix;
}

// The error of a commit that was not done.
void throwUnlessDone(NativeTemporary::CommitResult result, const fs::path& fileName)
{
    switch (result) {
    case NativeTemporary::CommitResult::Done: return;
    case NativeTemporary::CommitResult::WriteFailed: throw WriteError();
    case NativeTemporary::CommitResult::NameTaken: // only commitNew gives it, and it is looked at
    case NativeTemporary::CommitResult::RenameFailed: throw CreateFileError(fileName);
    }
}

} // namespace

fs::path TemporaryNames::make(const fs::path& folder, const fs::path& targetName)
{
    const std::string suffix = randomSuffix();
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain
    // of + at -O3.
    std::u8string name = u8".";
    name += targetName.u8string();
    name += u8'.';
    name.append(suffix.begin(), suffix.end());
    name += u8".tmp";
    return folder / fs::path(name);
}

void SaveFileTesting::setNameSource(std::function<std::string()> source)
{
    nameSource() = std::move(source);
}

// The stream's buffer: bytes go to the temporary in large writes; the first
// failed write makes the stream fail and the commit refuse.
class SaveFile::Buffer : public std::streambuf
{
public:
    explicit Buffer(NativeTemporary& file)
        : m_file(file)
        , m_bytes(kSize)
    {
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

    bool failed() const { return m_failed; }

protected:
    int_type overflow(int_type c) override
    {
        if (!writeOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        if (size < epptr() - pptr()) {
            traits_type::copy(pptr(), data, static_cast<std::size_t>(size));
            pbump(static_cast<int>(size));
            return size;
        }
        if (!writeOut() || !write(data, static_cast<std::size_t>(size)))
            return 0;
        return size;
    }

    int sync() override { return writeOut() ? 0 : -1; }

private:
    static constexpr std::size_t kSize = 64 * 1024;

    bool writeOut()
    {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
        return write(m_bytes.data(), size);
    }

    bool write(const char* data, std::size_t size)
    {
        if (!m_failed && size > 0 && !m_file.write(data, size))
            m_failed = true;
        return !m_failed;
    }

    NativeTemporary& m_file;
    std::vector<char> m_bytes;
    bool m_failed = false;
};

SaveFile::SaveFile(const fs::path& fileName)
    : m_fileName(fileName)
    , m_temporary(std::make_unique<NativeTemporary>())
{
    if (m_fileName.filename().empty())
        throw CreateFileError(m_fileName);
    if (!m_temporary->create(m_fileName.parent_path(), m_fileName.filename())) {
        const std::error_code reason = NativeTemporary::lastError();
        // The folder of a link may refuse where that of its file would not.
        m_destination = checkedDestination();
        if (m_destination == m_fileName)
            throw CreateFileError(m_fileName, reason);
        if (!m_temporary->create(m_destination.parent_path(), m_destination.filename()))
            throw CreateFileError(m_fileName, NativeTemporary::lastError());
    }
    m_buffer = std::make_unique<Buffer>(*m_temporary);
    m_stream = std::make_unique<std::ostream>(m_buffer.get());
}

fs::path SaveFile::checkedDestination() const
{
    std::error_code error;
    fs::path destination = m_fileName;
    if (fs::is_symlink(fs::symlink_status(m_fileName, error))) {
        destination = fs::weakly_canonical(m_fileName, error);
        if (error)
            throw CreateFileError(m_fileName);
    }
    // Renaming over a folder, a device or a pipe would destroy it instead of
    // writing to it.
    const fs::file_status target = fs::status(destination, error);
    if (destination.filename().empty() || (fs::exists(target) && !fs::is_regular_file(target)))
        throw CreateFileError(m_fileName);
    if (fs::exists(target) && (target.permissions() & kWriteBits) == fs::perms::none)
        throw CreateFileError(m_fileName, std::make_error_code(std::errc::permission_denied));
    return destination;
}

// From now on the temporary is for destination. When that is the file a
// link points to, the data written so far goes to a new temporary beside
// it: a rename cannot leave the file system of the link's folder.
void SaveFile::retarget(const fs::path& destination)
{
    m_destination = destination;
    if (destination == m_fileName)
        return;
    auto moved = std::make_unique<NativeTemporary>();
    if (!moved->create(destination.parent_path(), destination.filename()))
        throw CreateFileError(m_fileName);
    if (!m_temporary->copyInto(*moved))
        throw WriteError();
    m_temporary = std::move(moved);
}

SaveFile::~SaveFile() = default;

std::ostream& SaveFile::stream()
{
    return *m_stream;
}

void SaveFile::commit()
{
    m_stream->flush();
    if (m_buffer->failed() || m_stream->fail()) {
        m_temporary.reset();
        throw WriteError();
    }
    using Result = NativeTemporary::CommitResult;
    if (m_destination.empty()) {
        // Nothing at the name is the usual case, and needs no look at it.
        const Result result = m_temporary->commitNew(m_fileName);
        if (result != Result::NameTaken) {
            throwUnlessDone(result, m_fileName);
            return;
        }
        retarget(checkedDestination());
    }
    throwUnlessDone(m_temporary->commit(m_destination), m_fileName);
}
