// SPDX-License-Identifier: GPL-3.0-or-later

// The save file's temporary on POSIX systems.

#include "base/NativeTemporary.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool g_unnamedAllowed = true;
std::function<void()> g_beforeRename;

int renameOver(const fs::path& from, const fs::path& to)
{
    if (g_beforeRename)
        g_beforeRename();
    return std::rename(from.c_str(), to.c_str());
}

// The process's umask, without changing it: umask() can only be read by
// setting it, which would give a file that another thread creates meanwhile
// the wrong mode. Linux shows it in /proc; elsewhere it is set and restored.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The mode bits of a file newly created with the usual 0666.
mode_t newFileMode()
{
    return 0666 & ~currentUmask();
}

// The name through which an open file is linked in.
std::string descriptorPath(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

int syncedClose(int descriptor)
{
    const int synced = fsync(descriptor);
    const int closed = close(descriptor);
    return synced != 0 ? synced : closed;
}

} // namespace

void SaveFileTesting::setUnnamedTemporaries(bool allowed)
{
    g_unnamedAllowed = allowed;
}

void SaveFileTesting::setBeforeRename(std::function<void()> hook)
{
    g_beforeRename = std::move(hook);
}

NativeTemporary::~NativeTemporary()
{
    discard();
}

bool NativeTemporary::create(const fs::path& folder, const fs::path& targetName)
{
    m_folder = folder.empty() ? fs::path(".") : folder;
    m_targetName = targetName;
#ifdef O_TMPFILE
    // Linking an unnamed file in goes through /proc/self/fd; without /proc
    // the temporary gets its name at once.
    if (g_unnamedAllowed && access("/proc/self/fd", X_OK) == 0) {
        m_descriptor = open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (m_descriptor >= 0) {
            m_unnamed = true;
            return true;
        }
        // The file system cannot (EOPNOTSUPP, or EISDIR from kernels that
        // do not know the flag): a named temporary instead.
    }
#endif
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
        const fs::path candidate = TemporaryNames::make(m_folder, m_targetName);
        // O_EXCL: fails on anything at that name, a dangling link included.
        m_descriptor = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_descriptor >= 0) {
            m_path = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::error_code NativeTemporary::lastError()
{
    return {errno, std::generic_category()};
}

bool NativeTemporary::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = lastError();
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool NativeTemporary::copyInto(NativeTemporary& other) const
{
    std::vector<char> buffer(64 * 1024);
    for (off_t offset = 0;;) {
        const ssize_t got = pread(m_descriptor, buffer.data(), buffer.size(), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!other.write(buffer.data(), static_cast<std::size_t>(got)))
            return false;
        offset += got;
    }
}

bool NativeTemporary::syncWithMode(unsigned mode)
{
    if (m_syncedMode == static_cast<int>(mode))
        return true;
    // A file system without modes (FAT) refuses; the file keeps what it has.
    fchmod(m_descriptor, static_cast<mode_t>(mode));
    // The data must be on the disk before the name is: otherwise a power
    // loss can leave the new name on an empty file.
    if (fsync(m_descriptor) != 0) {
        m_error = lastError();
        return false;
    }
    m_syncedMode = static_cast<int>(mode);
    return true;
}

NativeTemporary::CommitResult NativeTemporary::linkIn(const fs::path& destination)
{
    if (linkat(AT_FDCWD, descriptorPath(m_descriptor).c_str(), AT_FDCWD, destination.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return CommitResult::NameTaken;
    const int closed = close(m_descriptor);
    m_descriptor = -1;
    if (closed != 0) {
        m_error = lastError();
        unlink(destination.c_str());
        return CommitResult::WriteFailed;
    }
    syncFolder();
    return CommitResult::Done;
}

NativeTemporary::CommitResult NativeTemporary::commitNew(const fs::path& destination)
{
    if (!m_unnamed) {
        // A rename would replace what is there: the name is looked at first.
        struct stat existing
        { };
        return lstat(destination.c_str(), &existing) == 0 ? CommitResult::NameTaken : commit(destination);
    }
    if (!syncWithMode(newFileMode())) {
        discard();
        return CommitResult::WriteFailed;
    }
    return linkIn(destination);
}

NativeTemporary::CommitResult NativeTemporary::commit(const fs::path& destination)
{
    // A link at the name is there to be replaced (SaveFile resolves one that
    // it follows): the new file gets a new file's mode, not its target's.
    struct stat target
    { };
    const bool replacing = lstat(destination.c_str(), &target) == 0;
    const bool regular = replacing && S_ISREG(target.st_mode);
    if (!syncWithMode(regular ? target.st_mode & 07777 : newFileMode())) {
        discard();
        return CommitResult::WriteFailed;
    }
    if (m_unnamed) {
        // A new file is linked in under its own name: one change to the
        // folder, not two. linkat never replaces anything, so when a file
        // has appeared there meanwhile, the temporary name and the rename
        // take over as for a file that is replaced.
        if (!replacing) {
            const CommitResult linked = linkIn(destination);
            if (linked != CommitResult::NameTaken)
                return linked;
        }
        return replaceWithUnnamed(destination);
    }
    const int closed = close(m_descriptor);
    m_descriptor = -1;
    if (closed != 0) {
        m_error = lastError();
        discard();
        return CommitResult::WriteFailed;
    }
    if (renameOver(m_path, destination) != 0) {
        discard();
        return CommitResult::RenameFailed;
    }
    m_path.clear();
    syncFolder();
    return CommitResult::Done;
}

NativeTemporary::CommitResult NativeTemporary::replaceWithUnnamed(const fs::path& destination)
{
    // The finished file needs a name for the rename, for a moment. It is the
    // target's own temporary name, so that a save killed in that moment
    // leaves a name that this step, in the next save of the target, removes.
    // Another save of the same target at the same moment may take that name
    // between our link and our rename: the open file then tells whether our
    // data reached the target, and the step is done again until it did.
    const std::string self = descriptorPath(m_descriptor);
    const fs::path staging = TemporaryNames::forTarget(m_folder, m_targetName);
    struct stat own
    { };
    if (fstat(m_descriptor, &own) != 0) {
        m_error = lastError();
        discard();
        return CommitResult::WriteFailed;
    }
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staging.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            // unlink removes a link itself, never what it points to.
            if (errno != EEXIST || (unlink(staging.c_str()) != 0 && errno != ENOENT))
                break;
            continue;
        }
        if (renameOver(staging, destination) != 0) {
            if (errno == ENOENT)
                continue;
            unlink(staging.c_str());
            break;
        }
        struct stat placed
        { };
        if (lstat(destination.c_str(), &placed) == 0 && placed.st_dev == own.st_dev && placed.st_ino == own.st_ino) {
            const int closed = close(m_descriptor);
            m_descriptor = -1;
            if (closed != 0)
                m_error = lastError();
            syncFolder();
            return CommitResult::Done;
        }
    }
    discard();
    return CommitResult::RenameFailed;
}

void NativeTemporary::syncFolder() const
{
    // The new name is an entry of the folder: on the disk once the folder
    // is synced. The file is in place either way; file systems that cannot
    // sync a folder say so with an error that changes nothing for the save.
    const int folder = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
        syncedClose(folder);
}

void NativeTemporary::discard()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    if (!m_path.empty())
        unlink(m_path.c_str());
    m_path.clear();
}
