// SPDX-License-Identifier: GPL-3.0-or-later

#include "OpenFailureHint.h"

#include "ResultValuesSink.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
// Line 18, the last task row, is the last line that Open converts.
constexpr int kConvertedLines = ResultLayout::kFirstTaskRow + ResultLayout::kTaskCount;

char otherSeparator(char decimalSeparator)
{
    return decimalSeparator == ',' ? '.' : ',';
}

bool opensWithEitherSeparator(const ResultText& lines, char decimalSeparator)
{
    return conversionsSucceed(lines, decimalSeparator) || conversionsSucceed(lines, otherSeparator(decimalSeparator));
}

} // namespace

HintedConversionError::HintedConversionError(const ConversionError& error, std::string hint)
    : ConversionError(error)
    , ErrorHint(std::move(hint))
{ }

bool conversionsSucceed(const ResultText& lines, char decimalSeparator)
{
    ResultValues values;
    ResultValuesSink sink(values);
    try {
        loadResult(lines, decimalSeparator, sink);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

bool anotherKeyOpens(std::string_view plain, std::string_view key, char decimalSeparator)
{
    if (key.empty() || plain.size() < 2)
        return false;
    // The file's own bytes: plain scrambled again with key.
    const auto fileByte = [&](std::size_t j) { return static_cast<std::uint8_t>(plain[j] ^ key[j % key.size()]); };

    // A CR LF under the one-character key k is a pair of file bytes b, c
    // with b ^ k == CR and c ^ k == LF: then b ^ c == CR ^ LF and k is b ^ CR.
    // One pass finds the first line ends of every such key at once.
    std::array<std::array<std::size_t, kConvertedLines>, 256> lineEnds{};
    std::array<int, 256> found{};
    constexpr std::uint8_t kPair = kCr ^ kLf;
    std::uint8_t current = fileByte(0);
    for (std::size_t j = 0; j + 1 < plain.size(); ++j) {
        const std::uint8_t next = fileByte(j + 1);
        if ((current ^ next) == kPair) {
            const std::uint8_t k = current ^ kCr;
            // A CR LF pair ends the line at j; the next pair of that key
            // cannot start at j + 1, whose byte is its LF.
            if (found[k] < kConvertedLines)
                lineEnds[k][static_cast<std::size_t>(found[k]++)] = j;
        }
        current = next;
    }

    for (int k = 1; k < 256; ++k) {
        if (key.size() == 1 && static_cast<std::uint8_t>(key.front()) == k)
            continue;
        // Line 18 ends at the 19th CR LF or at the end of the file.
        if (found[k] < kConvertedLines - 1)
            continue;
        // The lines up to 18, each as far as a line is seen, with their
        // CR LF: what Open converts, at most some 80 KB whatever the file.
        std::string text;
        std::size_t start = 0;
        for (int line = 0; line < kConvertedLines; ++line) {
            const std::size_t end = line < found[k] ? lineEnds[k][static_cast<std::size_t>(line)] : plain.size();
            const std::size_t seen = std::min(end, start + ResultText::kMaxLineLength);
            for (std::size_t j = start; j < seen; ++j)
                text += static_cast<char>(fileByte(j) ^ k);
            text += "\r\n";
            start = end + 2;
        }
        ResultText lines;
        lines.setText(std::move(text));
        if (opensWithEitherSeparator(lines, decimalSeparator))
            return true;
    }
    return false;
}

std::string openFailureHint(const ResultText& lines, std::string_view key, char decimalSeparator)
{
    if (lines.text().empty())
        return std::string(kEmptyFileHint);
    const char other = otherSeparator(decimalSeparator);
    if (conversionsSucceed(lines, other)) {
        return std::string("Дробная часть чисел в файле отделена знаком «") + other
               + "», а в региональных настройках десятичный разделитель — «" + decimalSeparator + "».";
    }
    if (anotherKeyOpens(lines.text(), key, decimalSeparator))
        return std::string(kWrongKeyHint);
    return {};
}

void loadResultExplained(const ResultText& lines, std::string_view key, char decimalSeparator, ResultSink& sink)
{
    try {
        loadResult(lines, decimalSeparator, sink);
    } catch (const ConversionError& error) {
        std::string hint = openFailureHint(lines, key, decimalSeparator);
        if (hint.empty())
            throw;
        throw HintedConversionError(error, std::move(hint));
    }
}
