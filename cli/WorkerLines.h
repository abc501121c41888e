// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines between the batch export and its worker processes, one JSON
// object each. A job goes to a worker's standard input; the worker answers
// on its standard output with the file it begins, the outcome of each file,
// and that it is ready for the next job: it has begun every file of its
// jobs, though their saves may still run. The outcomes of a worker's files
// are all told before it ends, once its input has ended.

#include "ExportJob.h"

#include <QByteArray>

#include <optional>

QByteArray jobLine(const ExportJob& job);
ExportJob jobOf(const QByteArray& line);

QByteArray beginLine(int index);
QByteArray outcomeLine(const ExportOutcome& outcome);
inline const QByteArray kReadyLine = "{\"ready\":true}\n";

// A line of the worker's other than kReadyLine.
struct WorkerReport
{
    std::optional<int> begun; // the file it begins
    ExportOutcome outcome; // or else the outcome of a file
};
WorkerReport reportOf(const QByteArray& line);
