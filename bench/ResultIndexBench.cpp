// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the results index: 10,000 generated results in a fresh folder,
// indexed on all cores with the page cache dropped (cold) and again with
// nothing changed (warm), against `cat` of the same files in the same run.
//
//   tarpen_index_bench [COUNT [FOLDER]]
//
// Dropping the page cache needs root (writing /proc/sys/vm/drop_caches);
// without it the cold figures are not measured and the bench says so.

#include "base/UsableCores.h"
#include "result/ResultIndex.h"
#include "result/Scrambling.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Writes generated, scrambled results into a folder, then times cat and ResultIndex::scan() over
// them in several rounds and prints the medians. Each round takes its cold figures first, if the
// cache can be dropped, then the warm ones, and last a second scan by the same index, which must
// read no file. Wrong row counts, refused rows or a rescan that reads files end the run with an
// error, so printed figures come from complete scans.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Used both to scramble the files and in the index's options; the two must agree for the index to
// read the results.
const std::string kKey = "\xDE";

// Pads each field to a fixed column width, 32 characters in all for the values used here; the
// first row of result(0) has 1 correct, 0 wrong, time 11.5 and 1 extra.
std::string taskRow(int task, int correct, int wrong, const std::string& time, int extra)
{
    char row[64];
    std::snprintf(row, sizeof row, "Task %-5d%5d%5d%7s%5d", task, correct, wrong, time.c_str(), extra);
    return row;
}

// A result in the samples' layout, with numbers that vary from file to file.
std::string result(int i)
{
    char line[128];
    std::string text;
    const auto add = [&text](const std::string& l) { text += l + "\r\n"; };
    add("Benchmark result " + std::to_string(i));
    // The remainders keep every date real: day 1 to 28, month 1 to 12, year 2000 to 2024. For i =
    // 27 it is 28.04.2002.
    std::snprintf(line, sizeof line, "%d. Bench B.B. %02d.%02d.20%02d", i, 1 + i % 28, 1 + i % 12, i % 25);
    add(line);
    std::snprintf(line, sizeof line, "bench%05d", i);
    add(line);
    add("Subject " + std::to_string(i % 500));
    std::snprintf(line, sizeof line, "Date: %02d.%02d.20%02d", 1 + i % 28, 1 + i % 12, i % 25);
    add(line);
    for (int l = 5; l <= 8; ++l)
        add("line " + std::to_string(l));
    add(std::to_string(10 + i % 9) + "." + std::to_string(i % 10));
    add(std::to_string(1 + i % 4) + "." + std::to_string(i % 7));
    for (int l = 11; l <= 13; ++l)
        add("line " + std::to_string(l));
    for (int task = 1; task <= 5; ++task)
        add(taskRow(task, (i + task) % 9, (i * task) % 5, std::to_string(8 + (i + task * 3) % 15) + ".5", task % 3));
    add("Psychologist: ____________________");
    return text;
}

// Only clean pages can be dropped, so sync() must first write out the files just made. Returns
// false where the control file cannot be opened or written.
bool dropCaches()
{
    ::sync();
    std::ofstream control("/proc/sys/vm/drop_caches");
    control << "3\n";
    // The stream buffers the text, so a refused write shows in its state only after this flush.
    control.flush();
    return static_cast<bool>(control);
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// cat FILE... > /dev/null, timed from the spawn to the exit.
double timeCat(const std::vector<std::string>& files)
{
    // The array borrows the strings of files, which must stay unchanged until the spawn. All names
    // go into one command line, so the system's limit on arguments bounds the count.
    std::vector<char*> argv{const_cast<char*>("cat")};
    for (const std::string& file : files)
        argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("cat");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return seconds(end - start);
}

double timeScan(ResultIndex& index, const fs::path& folder, std::size_t expected)
{
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ResultRow> rows = index.scan(folder);
    const auto end = std::chrono::steady_clock::now();
    // Checked after the clock has stopped, so the check does not count as scan time.
    const auto refused = std::ranges::count_if(rows, [](const ResultRow& row) { return row.refused; });
    if (rows.size() != expected || refused != 0) {
        std::fprintf(stderr, "unexpected rows: %zu, %td refused\n", rows.size(), refused);
        std::exit(1);
    }
    return seconds(end - start);
}

// Sorts its own copy and needs at least one value; of five it returns the third smallest.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tarpen-index-bench";
    constexpr int kRounds = 5;

    // Deletes whatever the folder held, also one named on the command line, so that the scan finds
    // exactly the files written below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        std::string text = result(i);
        scramble(text, kKey);
        char name[32];
        std::snprintf(name, sizeof name, "r%05d.txt", i);
        files.push_back((folder / name).string());
        // The temporary stream closes at the end of the statement, so each file is complete before
        // anything reads it.
        std::ofstream(files.back(), std::ios::binary) << text;
        bytes += text.size();
    }
    const ResultIndex::Options options{kKey, '.', 0};
    std::printf("%d results, %.1f MB in %s; index on %u threads\n", count, bytes / 1e6, folder.c_str(), usableCores());

    std::vector<double> coldCat, coldIndex, warmCat, warmFresh, warmRescan;
    // This first attempt decides for the whole run whether the cold figures are taken.
    const bool canDrop = dropCaches();
    for (int round = 0; round < kRounds; ++round) {
        if (canDrop) {
            dropCaches();
            coldCat.push_back(timeCat(files));
            // Dropped again because cat has just brought every file into the cache.
            dropCaches();
            ResultIndex cold(options);
            coldIndex.push_back(timeScan(cold, folder, files.size()));
        }
        warmCat.push_back(timeCat(files));
        // A new index knows no files yet, so its first scan reads them; the same object must do
        // the rescan, which relies on what it remembers.
        ResultIndex index(options);
        warmFresh.push_back(timeScan(index, folder, files.size()));
        warmRescan.push_back(timeScan(index, folder, files.size()));
        if (index.filesReadByLastScan() != 0) {
            std::fprintf(stderr, "the rescan read %zu files\n", index.filesReadByLastScan());
            return 1;
        }
    }

    std::printf("median of %d rounds, seconds:\n", kRounds);
    if (canDrop) {
        // The ratio divides the two medians; it is not the median of the rounds' own ratios.
        std::printf("  cold  cat %.3f   index %.3f   index/cat %.2f   (goal <= 3)\n", median(coldCat),
                    median(coldIndex), median(coldIndex) / median(coldCat));
    } else {
        std::printf("  cold  not measured: the page cache cannot be dropped (needs root)\n");
    }
    std::printf("  warm  cat %.3f   fresh index %.3f   index/cat %.2f\n", median(warmCat), median(warmFresh),
                median(warmFresh) / median(warmCat));
    // The 0 can be fixed text, since a rescan that read a file has already ended the run.
    std::printf("  warm  rescan, nothing changed %.3f   (goal < 0.2), files read again: 0\n", median(warmRescan));
    fs::remove_all(folder);
    return 0;
}
