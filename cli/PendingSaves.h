// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The saves of a batch that run beside the window: once the window has
// opened a result and drawn its chart, encoding the picture and writing the
// files (with the waits for the disk) go to a thread of their own, and the
// window goes on with the next result.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PendingSaves
{
public:
    struct Ended
    {
        int index;
        std::exception_ptr error; // null when the save succeeded
    };

    explicit PendingSaves(int threads);
    // Waits for the saves still running.
    ~PendingSaves();
    PendingSaves(const PendingSaves&) = delete;
    PendingSaves& operator=(const PendingSaves&) = delete;

    // Runs save for the file of this index on the next free thread; waits
    // while every thread has a save already.
    void add(int index, std::function<void()> save);
    // The saves that have ended since the last call, in the order they
    // ended; with waiting, only once every save has.
    std::vector<Ended> takeEnded(bool waiting);

private:
    void serve();

    const std::size_t m_threadCount;
    std::mutex m_mutex;
    // Each wakes only the threads that wait for it: the save threads for a
    // save to run, the window's thread for a save to end.
    std::condition_variable m_work;
    std::condition_variable m_progress;
    std::deque<std::pair<int, std::function<void()>>> m_waiting;
    std::vector<Ended> m_ended;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
