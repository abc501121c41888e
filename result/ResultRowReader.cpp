// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultRowReader.h"

#include "OpenFailureHint.h"
#include "ResultDate.h"
#include "ResultFileBytes.h"
#include "ResultValuesSink.h"
#include "Scrambling.h"
#include "Windows1251.h"

#include <exception>

namespace {

// The lines that only the results list reads.
constexpr int kSubjectNameLine = 3;
constexpr int kDateLine = 4;

ResultRow namedRow(const std::filesystem::path& path)
{
    ResultRow row;
    row.path = path;
    const std::u8string name = path.filename().u8string();
    row.fileName.assign(name.begin(), name.end());
    return row;
}

void refuse(ResultRow& row, const std::exception& error)
{
    // Starts again from the path alone, so that nothing filled in before the failure stays beside
    // the message.
    row = namedRow(row.path);
    row.refused = true;
    row.message = messageWithFullStop(error.what());
    // The pointer form of dynamic_cast gives null for an exception that carries no hint, and the
    // message then stays on one line.
    if (const auto* hint = dynamic_cast<const ErrorHint*>(&error); hint && !hint->hint().empty())
        row.message += '\n' + hint->hint();
}

} // namespace

// Compares codes and does not look for punctuation: "abc" becomes "abc." and "why?" becomes
// "why?.", but a message ending in ')' or '!' is left alone, as both lie below '.'.
std::string messageWithFullStop(std::string message)
{
    // In UTF-8 every byte of a character beyond ASCII is above '.', as is
    // the character itself, so testing the last byte is the box's rule.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        message += '.';
    return message;
}

ResultRow readResultRow(const std::filesystem::path& path, std::string_view key, char decimalSeparator)
{
    // Made outside the try block, since refuse() takes the path from this row.
    ResultRow row = namedRow(path);
    try {
        std::string bytes = readResultFileBytes(path);
        // Unscrambles in place, and must come before setText, which looks for line breaks in the
        // plain bytes.
        scramble(bytes, key);
        ResultText text;
        text.setText(std::move(bytes));

        ResultValuesSink sink(row.values);
        loadResultExplained(text, key, decimalSeparator, sink);

        // Reached only when the whole load succeeded; a failing conversion has jumped to the
        // handler by now.
        row.fileStem = Windows1251::toUtf8(sink.fileStem());
        row.subjectLine = Windows1251::toUtf8(sink.subjectLine());
        row.subject = Windows1251::toUtf8(text.line(kSubjectNameLine));
        row.dateLine = Windows1251::toUtf8(text.line(kDateLine));
        // The date is parsed from the raw Windows-1251 line, whereas the person and level word
        // below are parsed from the UTF-8 copies, which must therefore be set first.
        row.date = parseResultDate(text.line(kDateLine));
        row.level = Windows1251::toUtf8(text.line(ResultLayout::kSubtitleLine));
        row.person = parseTestPerson(row.subject);
        row.levelWord = parseLevelWord(row.level);
    } catch (const std::exception& error) {
        // One bad file ends as a refused row here, so it does not stop a scan over many files.
        refuse(row, error);
    }
    return row;
}

ResultRow refusedResultRow(const std::filesystem::path& path)
{
    ResultRow row = namedRow(path);
    row.refused = true;
    row.message = messageWithFullStop("Cannot open file " + shownFileName(path));
    return row;
}
