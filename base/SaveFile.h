#pragma once

// A file that is written under a temporary name in its own folder and takes
// its real name only when it has been written completely, so that a failed
// save never leaves an existing file half written or empty.
//
//     SaveFile file(fileName);     // CreateFileError if it cannot be made
//     Write(file.Stream());         // any error: the temporary is removed
//     file.Commit();                // WriteError / CreateFileError

#include <filesystem>
#include <fstream>
#include <ostream>

class SaveFile
{
public:
    // Creates the temporary file beside fileName. Throws CreateFileError with
    // fileName as given when its folder does not exist, the temporary cannot
    // be created, or fileName names a folder, a device, a pipe or a read-only file.
    explicit SaveFile(const std::filesystem::path& fileName);
    // Removes the temporary file unless Commit succeeded.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    std::ostream& stream() { return m_file; }

    // Flushes and closes the temporary file (WriteError when that fails)
    // and renames it over the target, which keeps its permissions
    // (CreateFileError when the rename fails).
    void commit();

private:
    std::filesystem::path m_fileName; // as given, for messages
    std::filesystem::path m_destination; // the file replaced, symbolic links followed
    std::filesystem::path m_temporary;
    std::ofstream m_file;
    bool m_committed = false;
};
