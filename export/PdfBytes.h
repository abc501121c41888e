// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// PDF files that are the same bytes for the same input: the objects in a
// fixed order and the creation time taken from SOURCE_DATE_EPOCH when it is
// set, so that a protocol filed twice, or built on another machine, compares
// equal.

#include <QByteArray>
#include <QDateTime>

#include <functional>

class QPdfWriter;

// SOURCE_DATE_EPOCH (seconds since 1970-01-01 UTC) when it is set to a
// whole number, else the current time.
QDateTime documentTime();

// The bytes that draw writes through a PDF writer, in a fixed object order,
// with documentTime() as the file's creation date.
QByteArray reproduciblePdf(const std::function<void(QPdfWriter& writer)>& draw);
