// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform's part of SaveFile: a temporary file created exclusively in
// the target's folder, written, made durable and moved over the target.
// NativeTemporaryPosix.cpp and NativeTemporaryWindows.cpp implement it.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

class NativeTemporary
{
public:
    enum class CommitResult { Done, NameTaken, WriteFailed, RenameFailed };

    NativeTemporary() = default;
    // Closes and removes a temporary that was not committed.
    ~NativeTemporary();
    NativeTemporary(const NativeTemporary&) = delete;
    NativeTemporary& operator=(const NativeTemporary&) = delete;

    // Creates the temporary for a file in folder whose name is targetName,
    // readable and writable by the owner only, never opening anything that
    // exists. False when it cannot be created.
    bool create(const std::filesystem::path& folder, const std::filesystem::path& targetName);
    // The system's reason for the failure of the call just made.
    static std::error_code lastError();
    // Writes all of data; false when the file takes less.
    bool write(const char* data, std::size_t size);
    // Gives the temporary the mode bits of a new file, syncs its data and
    // gives it the name destination, in its folder, unless something is
    // there: then NameTaken, and the temporary stays for commit or copyInto.
    // An unnamed temporary is linked in, which fails on a taken name, so
    // that the name is not looked up first.
    CommitResult commitNew(const std::filesystem::path& destination);
    // Gives the temporary the mode bits of destination (those of a new file
    // when there is none), syncs its data, closes it, renames it over
    // destination (or, unnamed and with no destination yet, links it in at
    // that name) and syncs the folder. Unless Done, destination is as it
    // was and the temporary is removed. Never NameTaken.
    CommitResult commit(const std::filesystem::path& destination);
    // Writes everything written to this temporary so far into other.
    bool copyInto(NativeTemporary& other) const;
    // Why the last write, sync or close failed, as the system said.
    std::error_code error() const { return m_error; }

private:
    void discard();
#ifndef _WIN32
    // Gives the temporary these mode bits and syncs it, unless it was synced
    // with them already.
    bool syncWithMode(unsigned mode);
    // Links an unnamed temporary in at destination; NameTaken when that fails.
    CommitResult linkIn(const std::filesystem::path& destination);
    // Renames an unnamed temporary over what is at destination.
    CommitResult replaceWithUnnamed(const std::filesystem::path& destination);
    void syncFolder() const;
#endif

#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_descriptor = -1;
    bool m_unnamed = false; // O_TMPFILE: no name until commit links it in
    int m_syncedMode = -1; // the mode bits the data was last synced with
#endif
    std::filesystem::path m_folder;
    std::filesystem::path m_targetName;
    std::filesystem::path m_path; // the temporary's name, once it has one
    std::error_code m_error;
};

// Names of temporaries: ".NAME.<16 hex digits>.tmp" beside the target, NAME
// cut so that the whole stays within the 255 bytes of a name.
namespace TemporaryNames {
constexpr std::size_t kMaxNameBytes = 255;
// With random digits: for a temporary that is written under its name.
std::filesystem::path make(const std::filesystem::path& folder, const std::filesystem::path& targetName);
// With digits that depend on the target's name alone: for the moment in
// which a finished unnamed temporary has a name before it is renamed over
// the target. What a save cut short leaves there, the next save of the
// same target recognises and removes.
std::filesystem::path forTarget(const std::filesystem::path& folder, const std::filesystem::path& targetName);
std::filesystem::path withSuffix(const std::filesystem::path& folder, const std::filesystem::path& targetName,
                                 const std::string& suffix);
constexpr int kAttempts = 16;
} // namespace TemporaryNames

// For tests only: the random part of the names comes from source (back to
// random with an empty function), and unnamed temporaries can be turned off
// to test the named ones where O_TMPFILE works.
namespace SaveFileTesting {
void setNameSource(std::function<std::string()> source);
void setUnnamedTemporaries(bool allowed);
// Called when a finished temporary has its name and is about to be renamed
// over the target (back to nothing with an empty function), so that a test
// can stop the process right there.
void setBeforeRename(std::function<void()> hook);
} // namespace SaveFileTesting
