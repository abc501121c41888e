// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The lines between the batch export and its worker processes, one JSON
// object each. A job goes to a worker's standard input; the worker answers
// on its standard output with the file it begins, the outcome of each file,
// and that it is ready for the next job once every file of its job is told.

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
