// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results list of a folder: one row per result file in it (the names
// that the Open dialog lists) and per folder in it, read in parallel over
// the cores by Open's own rules (ResultRowReader.h). The index remembers each
// file's size and modification time with its row, so scanning the folder
// again reads only the files that changed, appeared or could not be read
// before. The files are not watched between scans.

#include "ResultRow.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// "Cannot open folder %s": the folder cannot be listed.
class FolderListingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ResultIndex
{
public:
    // Told of each row as soon as it is ready, from the reading threads but
    // one call at a time; done counts the rows told so far, of total.
    using RowObserver = std::function<void(const ResultRow& row, std::size_t done, std::size_t total)>;

    struct Options
    {
        std::string key; // the scrambling key, not empty
        char decimalSeparator = '.';
        unsigned threadCount = 0; // 0: one per core this process may use
    };

    explicit ResultIndex(Options options);

    // The rows of the folder, ordered by file name. A row whose file cannot
    // be read is a refused row like any other; only a folder that cannot be
    // listed throws FolderListingError. Setting cancel stops the scan soon:
    // the rows read so far are returned and remembered.
    std::vector<ResultRow> scan(const std::filesystem::path& folder, const RowObserver& observer = {},
                                const std::atomic<bool>* cancel = nullptr);

    // How many files the last scan read (for the rescan's promise).
    std::size_t filesReadByLastScan() const { return m_filesRead; }

private:
    struct Remembered
    {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        ResultRow row;
    };

    Options m_options;
    std::filesystem::path m_folder;
    std::map<std::filesystem::path, Remembered> m_remembered;
    std::size_t m_filesRead = 0;
};
