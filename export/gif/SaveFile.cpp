/*
 * The constructor settles which file is to be replaced and opens a hidden temporary in that file's
 * folder, the caller fills it through the stream, and Commit closes it and renames it over the
 * target. Committed links the two ends: while it is false, the destructor deletes the temporary.
 */
#include "SaveFile.h"

#include "StreamErrors.h"

#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 16;
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// Two 32-bit draws fill 64 bits, which are spent four at a time from the low end, giving 16 hex
// digits: a value ending in 0x2f starts the suffix with "f2".
std::string RandomSuffix()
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

TSaveFile::TSaveFile(const fs::path& fileName)
    : FileName(fileName)
    , Destination(fileName)
{
    // A missing file is no error here. Only a regular file that may be
    // written is replaced: renaming over a folder, a device or a pipe would
    // destroy it instead of writing to it.
    std::error_code error;
    // Renaming over a symbolic link would replace the link itself, so the file it points to
    // becomes the destination.
    if (fs::is_symlink(fs::symlink_status(fileName, error))) {
        Destination = fs::weakly_canonical(fileName, error);
        if (error)
            throw EFCreateError(FileName);
    }
    const fs::file_status target = fs::status(Destination, error);
    if (Destination.filename().empty()
        || (fs::exists(target)
            && (!fs::is_regular_file(target) || (target.permissions() & kWriteBits) == fs::perms::none)))
        throw EFCreateError(FileName);

    const fs::path folder = Destination.parent_path();
    const std::u8string stem = u8"." + Destination.filename().u8string() + u8".";
    for (int attempt = 0; attempt < kNameAttempts && !File.is_open(); ++attempt) {
        const std::string suffix = RandomSuffix();
        const fs::path candidate = folder / fs::path(stem + std::u8string(suffix.begin(), suffix.end()) + u8".tmp");
        // Opening with trunc would empty a file that already has this name, so a taken name costs
        // an attempt instead.
        if (fs::exists(candidate, error) || error)
            continue;
        File.open(candidate, std::ios::binary | std::ios::trunc);
        if (File.is_open())
            Temporary = candidate;
    }
    if (!File.is_open())
        throw EFCreateError(FileName);
}

TSaveFile::~TSaveFile()
{
    if (Committed)
        return;
    File.close();
    std::error_code ignored;
    fs::remove(Temporary, ignored);
}

void TSaveFile::Commit()
{
    File.flush();
    File.close();
    // Stream errors stick, so a write that failed earlier through Stream() is caught here too,
    // before the target is touched.
    if (File.fail())
        throw EWriteError();
    std::error_code error;
    const fs::file_status target = fs::status(Destination, error);
    if (fs::exists(target))
        fs::permissions(Temporary, target.permissions(), error);
    fs::rename(Temporary, Destination, error);
    if (error)
        throw EFCreateError(FileName);
    Committed = true;
}
