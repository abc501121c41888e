// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading a result file whole, as bytes, and as the unscrambled lines that
// Open reads. The reading rule and its errors are those of ResultFileBytes.h.

#include "ResultFileBytes.h"
#include "ResultText.h"

#include <QString>

#include <string>

std::string readResultFile(const QString& fileName);

// The result's lines: the file read whole and unscrambled with the key.
ResultText readResultLines(const QString& fileName, const std::string& key);
