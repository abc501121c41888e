// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The analysis file: the memo's text as stored (not as wrapped on screen),
// every line followed by CR LF but a last line without a line break, one
// Windows-1251 byte per character. Bytes taken from a result come back
// exactly as they were read.

#include <QByteArray>
#include <QStringList>

#include <limits>
#include <stdexcept>

class QTextDocument;

// A character typed into the memo that Windows-1251 cannot store.
class UnencodableTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QByteArray analysisFileBytes(const QTextDocument& memo);

// The memo's lines as stored, as the analysis file holds them: the empty
// end after a last line break is no line of its own. At most mostLines of
// them; how many more there are goes into omittedLines when given.
QStringList analysisLines(const QTextDocument& memo, qsizetype mostLines = std::numeric_limits<qsizetype>::max(),
                          qsizetype* omittedLines = nullptr);
