#include "base/SaveFile.h"

#include "base/StreamErrors.h"

#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 16;
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

std::string randomSuffix()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::uint64_t value = (std::uint64_t{source()} << 32) ^ source();
    std::string suffix;
    for (int i = 0; i < 16; ++i, value >>= 4)
        suffix += kDigits[value & 0x0F];
    return suffix;
}

} // namespace

SaveFile::SaveFile(const fs::path& fileName)
    : m_fileName(fileName)
    , m_destination(fileName)
{
    // A missing file is no error here. Only a regular file that may be
    // written is replaced: renaming over a folder, a device or a pipe would
    // destroy it instead of writing to it.
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(fileName, error))) {
        m_destination = fs::weakly_canonical(fileName, error);
        if (error)
            throw CreateFileError(m_fileName);
    }
    const fs::file_status target = fs::status(m_destination, error);
    if (m_destination.filename().empty()
        || (fs::exists(target)
            && (!fs::is_regular_file(target) || (target.permissions() & kWriteBits) == fs::perms::none)))
        throw CreateFileError(m_fileName);

    const fs::path folder = m_destination.parent_path();
    const std::u8string stem = u8"." + m_destination.filename().u8string() + u8".";
    for (int attempt = 0; attempt < kNameAttempts && !m_file.is_open(); ++attempt) {
        const std::string suffix = randomSuffix();
        const fs::path candidate = folder / fs::path(stem + std::u8string(suffix.begin(), suffix.end()) + u8".tmp");
        if (fs::exists(candidate, error) || error)
            continue;
        m_file.open(candidate, std::ios::binary | std::ios::trunc);
        if (m_file.is_open())
            m_temporary = candidate;
    }
    if (!m_file.is_open())
        throw CreateFileError(m_fileName);
}

SaveFile::~SaveFile()
{
    if (m_committed)
        return;
    m_file.close();
    std::error_code ignored;
    fs::remove(m_temporary, ignored);
}

void SaveFile::commit()
{
    m_file.flush();
    m_file.close();
    if (m_file.fail())
        throw WriteError();
    std::error_code error;
    const fs::file_status target = fs::status(m_destination, error);
    if (fs::exists(target))
        fs::permissions(m_temporary, target.permissions(), error);
    fs::rename(m_temporary, m_destination, error);
    if (error)
        throw CreateFileError(m_fileName);
    m_committed = true;
}
