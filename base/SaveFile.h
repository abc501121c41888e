// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file that is written under a temporary name in its own folder and takes
// its real name only when it has been written completely and reached the
// disk, so that neither a failed save nor a crash or a power loss during it
// leaves the file half written or empty.
//
//     SaveFile file(fileName);      // CreateFileError if it cannot be made
//     write(file.stream());         // any error: the temporary is removed
//     file.commit();                // WriteError / CreateFileError
//
// The temporary is created exclusively, readable and writable by its owner
// only: on Linux as an unnamed file (O_TMPFILE) that gets a name only at the
// commit, elsewhere (or where the file system cannot) under an unpredictable
// name that must not exist yet. Nothing that another program puts at that
// name, a link included, is ever written to or replaced. Committing gives
// the temporary the target's mode bits (those of a new file when there is
// no target), syncs its data to the disk, renames it over the target (an
// unnamed temporary with no target yet is linked in under the target's name
// instead) and then syncs the folder, so that the new name is on the disk
// too.

#include <filesystem>
#include <memory>
#include <ostream>

class NativeTemporary;

class SaveFile
{
public:
    // Creates the temporary file beside fileName. Throws CreateFileError
    // with fileName as given when its folder does not exist, the temporary
    // cannot be created, or fileName names a folder, a device, a pipe or a
    // read-only file. A symbolic link is followed: the file it points to is
    // replaced and the link stays.
    explicit SaveFile(const std::filesystem::path& fileName);
    // Removes the temporary file unless commit succeeded.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    std::ostream& stream();

    // Writes out what the stream holds (WriteError when any write failed or
    // the data cannot be synced) and renames the temporary over the target
    // (CreateFileError when that fails). On failure the target is as it was
    // and the temporary is gone.
    void commit();

private:
    class Buffer;

    std::filesystem::path m_fileName; // as given, for messages
    std::filesystem::path m_destination; // the file replaced, symbolic links followed
    std::unique_ptr<NativeTemporary> m_temporary;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};
