// Fuzzing the reading of a result file, as Open does it without the window:
// the bytes are unscrambled with a key, divided into lines and loaded into a
// sink. Loading either completes or raises EConvertError; any other way out
// is a fault. The line store must also give back exactly the text it was
// given, and the key setting's INI and key parsers read the same bytes.
//
// Input: one byte whose lowest bit picks the decimal separator (0 full stop,
// 1 comma) and whose next four bits are the key's length less one, then the
// key bytes, then the scrambled file.

#include "result/Conversions.h"
#include "result/ResultKey.h"
#include "result/ResultLoader.h"
#include "result/ResultText.h"
#include "result/Scrambling.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Copies every text it is told, so that a view past its buffer is read here.
class CopyingSink : public ResultSink
{
public:
    void ClearSeries() override { Points = 0; }
    void SetFileStem(std::string_view line) override { Texts.emplace_back(line); }
    void SetSubjectLine(std::string_view line) override { Texts.emplace_back(line); }
    void SetAnalysis(const std::vector<std::string_view>& lines) override { Keep(lines); }
    void AddPoint(TaskSeries, double, double, std::string_view label) override
    {
        ++Points;
        Texts.emplace_back(label);
    }
    void SetTitle(const std::vector<std::string_view>& lines) override { Keep(lines); }
    void SetFoot(std::string_view line) override
    {
        Texts.emplace_back(line);
        Finished = true;
    }

    int Points = 0;
    bool Finished = false;

private:
    void Keep(const std::vector<std::string_view>& lines)
    {
        for (const std::string_view line : lines)
            Texts.emplace_back(line);
    }

    std::vector<std::string> Texts;
};

// The lines joined by CR LF give the text back whenever none was cut short.
void CheckLines(const ResultText& text)
{
    std::string joined;
    for (int i = 0; i < text.LineCount(); ++i) {
        const std::string_view line = text.Line(i);
        if (line.size() > ResultText::kMaxLineLength)
            Fail("a line is longer than the store shows");
        if (line.find("\r\n") != std::string_view::npos)
            Fail("a line holds a CR LF");
        if (line.size() == ResultText::kMaxLineLength)
            return;
        if (i > 0)
            joined += "\r\n";
        joined += line;
    }
    if (text.Text().ends_with("\r\n"))
        joined += "\r\n";
    if (joined != text.Text())
        Fail("the lines do not give back the text");
    if (!text.Line(-1).empty() || !text.Line(text.LineCount()).empty())
        Fail("a line outside the text is not empty");
}

void CheckLoading(const ResultText& text, char separator)
{
    CopyingSink sink;
    try {
        LoadResult(text, separator, sink);
    } catch (const EConvertError&) {
        return;
    }
    if (!sink.Finished || sink.Points != 7 * ResultLayout::kTaskCount)
        Fail("a loaded result lacks some of its parts");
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
    if (const auto value = FindIniValue(file, "General", "ResultKey"))
        ParseResultKey(*value);
    ParseResultKey(file);

    std::string bytes(file);
    Scramble(bytes, key);
    ResultText text;
    text.SetText(std::move(bytes));
    CheckLines(text);
    CheckLoading(text, separator);
    return 0;
}
