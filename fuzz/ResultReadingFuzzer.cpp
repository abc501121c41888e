// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzing the reading of a result file, as Open does it without the window:
// the bytes are unscrambled with a key, divided into lines and loaded into a
// sink. Loading either completes or raises ConversionError; any other way out
// is a fault. The line store must also give back exactly the text it was
// given, and the key setting's INI and key parsers read the same bytes. The
// test person's name and age and the level's word, read from the lines as
// the results list reads them, are in their forms or empty.
//
// Input: one byte whose lowest bit picks the decimal separator (0 full stop,
// 1 comma) and whose next four bits are the key's length less one, then the
// key bytes, then the scrambled file.

#include "result/Conversions.h"
#include "result/ResultKey.h"
#include "result/ResultLoader.h"
#include "result/ResultText.h"
#include "result/Scrambling.h"
#include "result/StudyValues.h"
#include "result/Windows1251.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Copies every text it is told, so that a view past its buffer is read here.
class CopyingSink : public ResultSink
{
public:
    void clearSeries() override { points = 0; }
    void setFileStem(std::string_view line) override { m_texts.emplace_back(line); }
    void setSubjectLine(std::string_view line) override { m_texts.emplace_back(line); }
    void setAnalysis(const AnalysisLines& analysis) override { keep(analysis.lines()); }
    void addPoint(TaskSeries, double, double, std::string_view label) override
    {
        ++points;
        m_texts.emplace_back(label);
    }
    void setTitle(const std::vector<std::string_view>& lines) override { keep(lines); }
    void setFoot(std::string_view line) override
    {
        m_texts.emplace_back(line);
        finished = true;
    }

    int points = 0;
    bool finished = false;

private:
    void keep(const std::vector<std::string_view>& lines)
    {
        for (const std::string_view line : lines)
            m_texts.emplace_back(line);
    }

    std::vector<std::string> m_texts;
};

// The indexed lines and the rest of the text joined by CR LF give the text
// back whenever no indexed line was cut short, and the rest holds as many
// lines as are counted past them.
void checkLines(const ResultText& text)
{
    const int indexed = std::min(text.lineCount(), ResultText::kIndexedLines);
    std::string joined;
    for (int i = 0; i < indexed; ++i) {
        const std::string_view line = text.line(i);
        if (line.size() > ResultText::kMaxLineLength)
            fail("a line is longer than the store shows");
        if (line.find("\r\n") != std::string_view::npos)
            fail("a line holds a CR LF");
        if (line.size() == ResultText::kMaxLineLength)
            return;
        if (i > 0)
            joined += "\r\n";
        joined += line;
    }
    if (text.lineCount() > indexed) {
        const std::string_view rest = text.linesFrom(indexed);
        int lines = 1;
        for (std::size_t at = rest.find("\r\n"); at != std::string_view::npos; at = rest.find("\r\n", at + 2))
            ++lines;
        if (lines != text.lineCount() - indexed)
            fail("the lines past the indexed ones are not as many as counted");
        const std::string_view last
            = rest.substr(rest.rfind("\r\n") == std::string_view::npos ? 0 : rest.rfind("\r\n") + 2);
        if (text.line(text.lineCount() - 1) != last.substr(0, ResultText::kMaxLineLength))
            fail("the last line is not the end of the rest");
        joined += "\r\n";
        joined += rest;
    }
    if (text.text().ends_with("\r\n"))
        joined += "\r\n";
    if (joined != text.text())
        fail("the lines do not give back the text");
    if (!text.line(-1).empty() || !text.line(text.lineCount()).empty())
        fail("a line outside the text is not empty");
}

void checkLoading(const ResultText& text, char separator)
{
    CopyingSink sink;
    try {
        loadResult(text, separator, sink);
    } catch (const ConversionError&) {
        return;
    }
    if (!sink.finished || sink.points != 7 * ResultLayout::kTaskCount)
        fail("a loaded result lacks some of its parts");
}

// No blank at either end or twice in a row, and no digit in a name.
bool isCollapsed(std::string_view text, bool digitsAllowed)
{
    if (text.starts_with(' ') || text.ends_with(' ') || text.find("  ") != std::string_view::npos)
        return false;
    for (const char character : text) {
        if (static_cast<unsigned char>(character) < ' ' || (!digitsAllowed && character >= '0' && character <= '9'))
            return false;
    }
    return true;
}

void checkStudyValues(const ResultText& text)
{
    const TestPerson person = parseTestPerson(Windows1251::toUtf8(text.line(3)));
    if (!isCollapsed(person.name, false))
        fail("a name is not in its form");
    if (person.age && (*person.age < 0 || *person.age > 150))
        fail("an age is out of its range");
    if (!isCollapsed(parseLevelWord(Windows1251::toUtf8(text.line(8))), true))
        fail("a level word is not in its form");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::size_t keyLength = std::size_t{1} + (data[0] >> 1 & 0x0F);
    if (size < 1 + keyLength)
        return 0;
    const std::string_view key(reinterpret_cast<const char*>(data) + 1, keyLength);
    const std::string_view file(reinterpret_cast<const char*>(data) + 1 + keyLength, size - 1 - keyLength);

    // The same bytes as a tarpen.ini and as a key's text: parsing them never
    // fails other than by giving nothing.
    if (const auto value = findIniValue(file, "General", "ResultKey"))
        parseResultKey(*value);
    parseResultKey(file);

    std::string bytes(file);
    scramble(bytes, key);
    ResultText text;
    text.setText(std::move(bytes));
    checkLines(text);
    checkLoading(text, separator);
    checkStudyValues(text);
    return 0;
}
