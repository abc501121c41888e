// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the results index of a folder off the GUI thread. Rows are handed to
// the GUI thread in batches as they are read (a few times a second), with
// the progress; the index is kept between scans, so scanning the same folder
// again reads only what changed. Starting a scan stops the one running;
// destroying the scanner stops it too.

#include "result/ResultIndex.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ResultScanner : public QObject
{
    Q_OBJECT

public:
    explicit ResultScanner(QObject* parent = nullptr);
    ~ResultScanner() override;

    void start(const QString& folder, const std::string& key, char decimalSeparator);
    void stop();
    bool isRunning() const { return m_thread.joinable(); }

signals:
    void rowsArrived(const std::vector<ResultRow>& rows);
    void progressed(int done, int total);
    // The scan is over; message is empty, or why the folder could not be
    // listed (as the window's message box words it).
    void finished(const QString& message);

private:
    void deliver();

    std::unique_ptr<ResultIndex> m_index;
    std::string m_key;
    char m_decimalSeparator = '.';
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    QTimer m_deliveryTimer;

    std::mutex m_mutex; // guards what follows
    std::vector<ResultRow> m_arrived;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    bool m_over = false;
    std::string m_failure;
};
