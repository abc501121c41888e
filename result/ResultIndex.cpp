// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultIndex.h"

#include "ResultFileBytes.h"
#include "ResultFilePattern.h"
#include "ResultRowReader.h"
#include "base/UsableCores.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Lists a folder, turns its entries into rows on several threads and keeps rows between scans for
// files whose size and time are unchanged. The sorted entries fix one slot each; workers claim
// indexes from a shared counter and write only to the slot they claimed, so just the observer call
// needs a lock. The remembered rows are only looked up while workers run, and updated by the
// calling thread once they have ended. Since scan changes members without a lock, two scans of one
// index must not overlap.
struct Entry
{
    fs::path name;
    bool isFolder = false;
};

std::vector<Entry> listFolder(const fs::path& folder)
{
    std::vector<Entry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        throw FolderListingError("Cannot open folder " + shownFileName(folder));
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw FolderListingError("Cannot open folder " + shownFileName(folder));
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        const fs::path name = it->path().filename();
        const std::u8string utf8 = name.u8string();
        if (isFolder || isResultFileName(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())))
            entries.push_back({name, isFolder});
    }
    // An increment that fails leaves the iterator equal to end, so the loop stops before its own
    // test is reached. Without this one a partly listed folder would pass for a complete one.
    if (error)
        throw FolderListingError("Cannot open folder " + shownFileName(folder));
    // Directory order is unspecified; sorting here fixes the order of the slots and so of the
    // returned rows, whichever thread finishes first.
    std::ranges::sort(entries, {}, &Entry::name);
    return entries;
}

// A row whose outcome depends only on the file's bytes can be kept until the
// file changes; one that says the file could not be opened is tried again.
bool dependsOnlyOnContent(const ResultRow& row)
{
    // The prefix must match the start of the message that a failed open produces. If that wording
    // changed alone, a file that could not be opened would be remembered as refused until its size
    // or time changed.
    return !row.refused || row.message.rfind("Cannot open file ", 0) != 0;
}

} // namespace

ResultIndex::ResultIndex(Options options)
    : m_options(std::move(options))
{
    if (m_options.key.empty())
        throw std::invalid_argument("ResultIndex: empty key");
}

std::vector<ResultRow> ResultIndex::scan(const fs::path& folder, const RowObserver& observer,
                                         const std::atomic<bool>* cancel)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error).lexically_normal();
    // An empty name has no absolute form (and would be the current folder).
    if (error || folder.empty())
        throw FolderListingError(folder.empty() ? std::string("Cannot open folder ''.")
                                                : "Cannot open folder " + shownFileName(folder));
    // Remembered rows are keyed by bare file name, so they hold for one folder only: a file of the
    // same name elsewhere might agree in size and time.
    if (absolute != m_folder) {
        m_remembered.clear();
        m_folder = absolute;
    }
    m_filesRead = 0;
    const std::vector<Entry> entries = listFolder(absolute);

    // What one worker leaves for one entry; row stays empty when a cancelled scan never reached
    // the entry.
    struct Slot
    {
        std::optional<ResultRow> row;
        std::optional<Remembered> remember;
        bool read = false;
    };
    std::vector<Slot> slots(entries.size());
    std::atomic<std::size_t> next{0};
    std::mutex observerMutex;
    std::size_t done = 0;

    const auto work = [&] {
        for (;;) {
            // Tested before an index is claimed, so an entry once claimed is still finished and
            // told to the observer.
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            const std::size_t index = next.fetch_add(1);
            if (index >= entries.size())
                return;
            const Entry& entry = entries[index];
            const fs::path path = absolute / entry.name;
            Slot& slot = slots[index];

            if (entry.isFolder) {
                slot.row = refusedResultRow(path);
            } else {
                // Size and time are taken before reading: a file that changes
                // while it is read looks changed at the next scan.
                std::error_code error;
                const auto size = fs::file_size(path, error);
                const auto modified = error ? fs::file_time_type() : fs::last_write_time(path, error);
                // A file whose size cannot be had is looked up as absent, so it goes to
                // readResultRow, which words the refusal.
                const auto remembered = error ? m_remembered.end() : m_remembered.find(entry.name);
                if (remembered != m_remembered.end() && remembered->second.size == size
                    && remembered->second.modified == modified) {
                    slot.row = remembered->second.row;
                } else {
                    slot.row = readResultRow(path, m_options.key, m_options.decimalSeparator);
                    slot.read = true;
                }
                // The row is left empty here and copied in after the threads have ended. Size and
                // time are those taken before reading, never newer ones.
                if (!error && dependsOnlyOnContent(*slot.row))
                    slot.remember = Remembered{size, modified, {}};
            }
            // Set for remembered rows too: the same absolute folder may be named differently this
            // time, say "data" first and "./data" now.
            const std::u8string folderName = (folder / entry.name).u8string();
            slot.row->file.assign(folderName.begin(), folderName.end());

            if (observer) {
                const std::lock_guard lock(observerMutex);
                // done is raised under the same lock as the call, so the observer sees 1, 2, 3 and
                // so on without gaps or reversals.
                observer(*slot.row, ++done, entries.size());
            }
        }
    };

    const unsigned cores = usableCores();
    // No more threads than entries: 3 entries on 8 cores take 3 threads. An empty folder gives 0,
    // and work() then returns at once on the calling thread.
    const std::size_t threadCount
        = std::min<std::size_t>(m_options.threadCount ? m_options.threadCount : cores, entries.size());
    if (threadCount <= 1) {
        work();
    } else {
        // The jthreads join when this vector is destroyed at the end of the block; the code below
        // relies on that to read the slots without a lock.
        std::vector<std::jthread> threads;
        threads.reserve(threadCount);
        for (std::size_t i = 0; i < threadCount; ++i)
            threads.emplace_back(work);
    }

    // A cancel that comes after the last index was claimed does not count, as every row is then
    // still made.
    const bool cancelled
        = next.load() < entries.size() || std::ranges::any_of(slots, [](const Slot& slot) { return !slot.row; });
    // After a cancelled scan the old rows stay for the entries not reached; the next scan checks
    // them against size and time as usual.
    if (!cancelled) {
        // Files that went away are forgotten with the rest.
        m_remembered.clear();
    }
    std::vector<ResultRow> rows;
    rows.reserve(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        Slot& slot = slots[index];
        if (!slot.row)
            continue;
        m_filesRead += slot.read ? 1 : 0;
        if (slot.remember) {
            slot.remember->row = *slot.row;
            m_remembered[entries[index].name] = std::move(*slot.remember);
        } else {
            // Matters after a cancelled scan, where the map was not cleared: a file that can no
            // longer be opened, or a name that is now a folder, must lose its older row.
            m_remembered.erase(entries[index].name);
        }
        rows.push_back(std::move(*slot.row));
    }
    return rows;
}
