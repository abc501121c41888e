// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultScanner.h"

#include "ErrorReport.h"
#include "result/LosslessFileName.h"

namespace {

// Scans a folder on a worker thread and brings the rows to the GUI thread. The worker only fills
// fields guarded by the mutex; a timer on the GUI thread has deliver() empty them and emit the
// signals. start() always goes through stop(), so one worker at most uses the index.
constexpr int kDeliveryMilliseconds = 100;

} // namespace

ResultScanner::ResultScanner(QObject* parent)
    : QObject(parent)
{
    m_deliveryTimer.setInterval(kDeliveryMilliseconds);
    connect(&m_deliveryTimer, &QTimer::timeout, this, &ResultScanner::deliver);
}

ResultScanner::~ResultScanner()
{
    stop();
}

void ResultScanner::stop()
{
    // Set before the join, which would otherwise wait for the whole scan.
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_deliveryTimer.stop();
    // The worker has ended by now; what it left is dropped, so that no old row reaches the next
    // scan. No finished() is emitted for a stopped scan.
    const std::lock_guard lock(m_mutex);
    m_arrived.clear();
    m_over = false;
}

void ResultScanner::start(const QString& folder, const std::string& key, char decimalSeparator)
{
    stop();
    // The index holds its key and separator, so a change of either needs a new one.
    if (!m_index || key != m_key || decimalSeparator != m_decimalSeparator) {
        m_index = std::make_unique<ResultIndex>(ResultIndex::Options{key, decimalSeparator, 0});
        m_key = key;
        m_decimalSeparator = decimalSeparator;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_done = 0;
        m_total = 0;
        m_failure.clear();
    }
    m_cancel = false;
    const std::filesystem::path path = fileSystemPath(folder);
    m_thread = std::thread([this, path] {
        std::string failure;
        // An exception that left the thread's function would end the program.
        try {
            m_index->scan(
                path,
                [this](const ResultRow& row, std::size_t done, std::size_t total) {
                    const std::lock_guard lock(m_mutex);
                    m_arrived.push_back(row);
                    m_done = done;
                    m_total = total;
                },
                &m_cancel);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const std::lock_guard lock(m_mutex);
        m_failure = std::move(failure);
        m_over = true;
    });
    m_deliveryTimer.start();
}

void ResultScanner::deliver()
{
    std::vector<ResultRow> rows;
    std::size_t done = 0;
    std::size_t total = 0;
    bool over = false;
    QString failure;
    {
        // The lock covers only the taking; the signals go out after it, so slots do not hold up
        // the worker.
        const std::lock_guard lock(m_mutex);
        rows.swap(m_arrived);
        done = m_done;
        total = m_total;
        over = m_over;
        if (!m_failure.empty())
            failure = withFullStop(QString::fromStdString(m_failure));
    }
    if (!rows.empty())
        emit rowsArrived(rows);
    emit progressed(static_cast<int>(done), static_cast<int>(total));
    // Read under the same lock as the rows, so the last batch has already been emitted. The join
    // makes isRunning() false before finished() goes out.
    if (over) {
        m_deliveryTimer.stop();
        if (m_thread.joinable())
            m_thread.join();
        {
            const std::lock_guard lock(m_mutex);
            m_over = false;
        }
        emit finished(failure);
    }
}
