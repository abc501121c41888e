// SPDX-License-Identifier: GPL-3.0-or-later

#include "PendingSaves.h"

#include <algorithm>

// Runs saves on a fixed set of threads, at least one, and keeps each save's index and exception
// until the caller collects them. add queues a save, serve runs it outside the lock, and takeEnded
// hands over what has ended. One mutex guards the queue, the running count and the results; m_work
// wakes the threads, m_progress the callers.
PendingSaves::PendingSaves(int threads)
    : m_threadCount(static_cast<std::size_t>(std::max(threads, 1)))
{
    for (std::size_t i = 0; i < m_threadCount; ++i)
        m_threads.emplace_back([this] { serve(); });
}

PendingSaves::~PendingSaves()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void PendingSaves::add(int index, std::function<void()> save)
{
    std::unique_lock lock(m_mutex);
    // Waiting and running saves count together: with 2 threads and 2 saves in hand, a third add
    // blocks until one ends.
    m_progress.wait(lock, [this] { return m_waiting.size() + m_running < m_threadCount; });
    m_waiting.emplace_back(index, std::move(save));
    lock.unlock();
    m_work.notify_one();
}

std::vector<PendingSaves::Ended> PendingSaves::takeEnded(bool waiting)
{
    std::unique_lock lock(m_mutex);
    if (waiting)
        m_progress.wait(lock, [this] { return m_waiting.empty() && m_running == 0; });
    std::vector<Ended> ended;
    ended.swap(m_ended);
    return ended;
}

void PendingSaves::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Every save is run, even when stopping: a file is never left half done.
        m_work.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
        if (m_waiting.empty())
            return;
        auto [index, save] = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        lock.unlock();
        std::exception_ptr error;
        try {
            save();
        } catch (...) {
            error = std::current_exception();
        }
        save = nullptr; // its captured picture and bytes are freed here, not under the lock
        lock.lock();
        --m_running;
        m_ended.push_back({index, error});
        // Callers in add and takeEnded wait for different conditions, so waking just one could
        // miss the one able to go on.
        m_progress.notify_all();
    }
}
