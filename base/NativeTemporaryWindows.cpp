// SPDX-License-Identifier: GPL-3.0-or-later

// The save file's temporary on Windows.

#include "base/NativeTemporary.h"

#include <vector>
#include <windows.h>

namespace fs = std::filesystem;

void SaveFileTesting::setUnnamedTemporaries(bool)
{
    // Windows has no unnamed files: every temporary is named.
}

void SaveFileTesting::setBeforeRename(std::function<void()>)
{
    // Tested on Linux, where a save can be killed in that moment.
}

NativeTemporary::~NativeTemporary()
{
    discard();
}

bool NativeTemporary::create(const fs::path& folder, const fs::path& targetName)
{
    // A bare file name has an empty parent path; the temporary then goes into the current folder.
    m_folder = folder.empty() ? fs::path(L".") : folder;
    m_targetName = targetName;
    for (int attempt = 0; attempt < TemporaryNames::kAttempts; ++attempt) {
        const fs::path candidate = TemporaryNames::make(m_folder, m_targetName);
        // CREATE_NEW fails on anything at that name; no sharing while it is written.
        const HANDLE handle = CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, while m_handle uses null for
        // "none", so only a valid handle is stored.
        if (handle != INVALID_HANDLE_VALUE) {
            m_handle = handle;
            m_path = candidate;
            return true;
        }
        // Only a taken name is worth another random one. Other errors, such as a missing folder,
        // would just come back.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

std::error_code NativeTemporary::lastError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

bool NativeTemporary::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(m_handle, data, chunk, &written, nullptr) || written == 0) {
            m_error = lastError();
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool NativeTemporary::copyInto(NativeTemporary& other) const
{
    // Reads and writes share one file position, which stands at the end after writing, so it is
    // rewound first.
    if (!SetFilePointerEx(m_handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(m_handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return false;
        // A successful read of zero bytes is the end of the file.
        if (got == 0)
            return true;
        if (!other.write(buffer.data(), got))
            return false;
    }
}

NativeTemporary::CommitResult NativeTemporary::commitNew(const fs::path& destination)
{
    // The move would replace what is there: the name is looked at first.
    if (GetFileAttributesW(destination.c_str()) != INVALID_FILE_ATTRIBUTES)
        return CommitResult::NameTaken;
    // NameTaken returns before this call, so the handle is still open for copyInto.
    return commit(destination);
}

NativeTemporary::CommitResult NativeTemporary::commit(const fs::path& destination)
{
    // The data on the disk before the name, and the move written through.
    const bool flushed = FlushFileBuffers(m_handle) != 0;
    const bool closed = CloseHandle(m_handle) != 0;
    m_handle = nullptr;
    if (!flushed || !closed) {
        m_error = lastError();
        discard();
        return CommitResult::WriteFailed;
    }
    if (!MoveFileExW(m_path.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        discard();
        return CommitResult::RenameFailed;
    }
    m_path.clear();
    return CommitResult::Done;
}

void NativeTemporary::discard()
{
    // Closing comes before deleting, because the unshared handle would block the deletion.
    // Clearing both members makes a second call harmless, as when the destructor follows a failed
    // commit.
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
    if (!m_path.empty())
        DeleteFileW(m_path.c_str());
    m_path.clear();
}
