#pragma once

// A file that is written under a temporary name in its own folder and takes
// its real name only when it has been written completely, so that a failed
// save never leaves an existing file half written or empty.
//
//     TSaveFile file(fileName);     // EFCreateError if it cannot be made
//     Write(file.Stream());         // any error: the temporary is removed
//     file.Commit();                // EWriteError / EFCreateError

#include <filesystem>
#include <fstream>
#include <ostream>

class TSaveFile
{
public:
    // Creates the temporary file beside fileName. Throws EFCreateError with
    // fileName as given when its folder does not exist, the temporary cannot
    // be created, or fileName names a folder, a device, a pipe or a read-only file.
    explicit TSaveFile(const std::filesystem::path& fileName);
    // Removes the temporary file unless Commit succeeded.
    ~TSaveFile();
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    std::ostream& Stream() { return File; }

    // Flushes and closes the temporary file (EWriteError when that fails)
    // and renames it over the target, which keeps its permissions
    // (EFCreateError when the rename fails).
    void Commit();

private:
    std::filesystem::path FileName;    // as given, for messages
    std::filesystem::path Destination; // the file replaced, symbolic links followed
    std::filesystem::path Temporary;
    std::ofstream File;
    bool Committed = false;
};
