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
// name, a link included, is ever written to or replaced. Committing syncs
// the temporary's data to the disk and gives it the target's name, then
// syncs the folder, so that the new name is on the disk too.
//
// A symbolic link at the target's name is followed for a name the user
// chose, and replaced itself (never what it points to) for a name chosen
// from a file's content, so that a link planted in a shared folder cannot
// lead the save to another file.
//
// What is at the target's name is looked at only when the commit finds the
// name taken: an unnamed temporary is linked in under the name, which fails
// when anything is there, so that a new file costs the folder one change
// and no lookup of a name it does not hold yet (in a folder where many
// files are saved at once, those lookups and the changes wait for each
// other). A taken name is replaced only when it is a regular file that may
// be written: the temporary gets that file's mode bits and is renamed over
// it. A new file gets the mode bits of a file newly created there.

#include <filesystem>
#include <memory>
#include <ostream>

class NativeTemporary;

// What a save does with a symbolic link at the target's name.
enum class LinkAtName {
    Follow, // the file it points to is replaced and the link stays
    Replace, // the link itself is replaced by the file
};

class SaveFile
{
public:
    // Creates the temporary file beside fileName. Throws CreateFileError
    // with fileName as given when its folder does not exist or the
    // temporary cannot be created.
    explicit SaveFile(const std::filesystem::path& fileName, LinkAtName links = LinkAtName::Follow);
    // Removes the temporary file unless commit succeeded.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    std::ostream& stream();

    // Writes out what the stream holds (FileWriteError, naming the file and
    // the cause, when any write failed or the data cannot be synced) and
    // gives the temporary the target's name. CreateFileError when that
    // fails, or when fileName names a folder, a device, a pipe or a
    // read-only file. A symbolic link is followed or replaced as the save
    // was told. On failure the target is as it was and the temporary is gone.
    void commit();

private:
    class Buffer;

    // What fileName stands for: the file that a followed link there points
    // to, or fileName itself. CreateFileError unless that is a regular file
    // that may be written, a link to be replaced, or nothing.
    std::filesystem::path checkedDestination() const;
    void retarget(const std::filesystem::path& destination);
    [[noreturn]] void failWrite();

    std::filesystem::path m_fileName; // as given, for messages
    LinkAtName m_links;
    // The file replaced, once the save has looked at what is at fileName;
    // empty while the temporary is meant for fileName itself.
    std::filesystem::path m_destination;
    std::unique_ptr<NativeTemporary> m_temporary;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};
