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

// The target's name as far as it fits into a temporary's name of at most
// kMaxNameBytes bytes, cut where a UTF-8 character begins. The bytes of a
// name that is not UTF-8 (one from a Windows-1251 system) are kept as they are.
std::u8string fittingPart(const std::u8string& name, std::size_t room)
{
    if (name.size() <= room)
        return name;
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

// FNV-1a: a short fingerprint of the full name, so that names cut to the
// same part still get different temporaries.
std::string fingerprint(const std::u8string& name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char8_t byte : name) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    for (int i = 0; i < 16; ++i, hash >>= 4)
        digits += kDigits[hash & 0x0F];
    return digits;
}

} // namespace

fs::path TemporaryNames::make(const fs::path& folder, const fs::path& targetName)
{
    return withSuffix(folder, targetName, randomSuffix());
}

fs::path TemporaryNames::forTarget(const fs::path& folder, const fs::path& targetName)
{
    return withSuffix(folder, targetName, fingerprint(targetName.u8string()));
}

fs::path TemporaryNames::withSuffix(const fs::path& folder, const fs::path& targetName, const std::string& suffix)
{
    // "." NAME "." SUFFIX ".tmp" within the limit of one name.
    const std::size_t room = kMaxNameBytes - suffix.size() - 6;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain
    // of + at -O3.
    std::u8string name = u8".";
    name += fittingPart(targetName.u8string(), room);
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

SaveFile::SaveFile(const fs::path& fileName, LinkAtName links)
    : m_fileName(fileName)
    , m_links(links)
    , m_temporary(std::make_unique<NativeTemporary>())
{
    if (m_fileName.filename().empty())
        throw CreateFileError(m_fileName);
    if (!m_temporary->create(m_fileName.parent_path(), m_fileName.filename())) {
        const std::error_code reason = NativeTemporary::lastError();
        // The folder of a followed link may refuse where that of its file
        // would not.
        if (m_links == LinkAtName::Replace)
            throw CreateFileError(m_fileName, reason);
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
        // A rename replaces the link itself, wherever it points.
        if (m_links == LinkAtName::Replace)
            return destination;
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

void SaveFile::failWrite()
{
    const std::error_code cause = m_temporary->error();
    m_temporary.reset();
    throw FileWriteError(m_fileName, cause);
}

void SaveFile::commit()
{
    m_stream->flush();
    if (m_buffer->failed() || m_stream->fail())
        failWrite();
    using Result = NativeTemporary::CommitResult;
    Result result = Result::NameTaken;
    if (m_destination.empty()) {
        // Nothing at the name is the usual case, and needs no look at it.
        result = m_temporary->commitNew(m_fileName);
        if (result == Result::NameTaken)
            retarget(checkedDestination());
    }
    if (result == Result::NameTaken)
        result = m_temporary->commit(m_destination);
    switch (result) {
    case Result::Done: return;
    case Result::WriteFailed: failWrite();
    case Result::NameTaken: // commit never gives it
    case Result::RenameFailed: throw CreateFileError(m_fileName);
    }
}
