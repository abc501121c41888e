// SPDX-License-Identifier: GPL-3.0-or-later

#include "LzwEncoder.h"

#include "CodePacker.h"
#include "LzwDictionary.h"
#include "base/GraphicErrors.h"

#include <bit>
#include <cstring>

namespace {

// The table is reset once this code has been assigned, so 4095 never is.
constexpr unsigned kResetCode = 4094;
constexpr int kLastPass = 3;

template <unsigned kIndexBits>
unsigned indexAt(const std::uint8_t* row, unsigned x)
{
    if constexpr (kIndexBits == 8)
        return row[x];
    else if constexpr (kIndexBits == 4)
        return (x & 1) != 0 ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4u;
    else
        return row[x >> 3] >> (7 - (x & 7)) & 1u;
}

// Eight pixels in a word, for comparing a row eight pixels at a time.
std::uint64_t eightPixels(const std::uint8_t* row)
{
    std::uint64_t eight;
    std::memcpy(&eight, row, sizeof eight);
    return eight;
}

constexpr std::uint64_t repeated(unsigned pixel)
{
    return pixel * 0x0101010101010101u;
}

// True when the pixel at x starts a run of more than eight pixels: then
// the run is worth passing a string at a time. Rare in a photo, whose
// strings are short, and so a branch that costs it next to nothing.
bool startsLongRun(const std::uint8_t* row, unsigned x, unsigned width)
{
    return x + 9 <= width && eightPixels(row + x + 1) == repeated(row[x]);
}

// The end of the run of row[x] that starts at x: the first position after
// it, at most width.
unsigned runEnd(const std::uint8_t* row, unsigned x, unsigned width)
{
    const std::uint64_t run = repeated(row[x]);
    unsigned end = x + 1;
    for (; end + 8 <= width; end += 8) {
        if (const std::uint64_t differing = eightPixels(row + end) ^ run)
            return end + static_cast<unsigned>(std::countr_zero(differing)) / 8;
    }
    while (end < width && row[end] == row[x])
        ++end;
    return end;
}

void report(const ProgressSink& progress, ProgressStage stage, int percent, const std::string& message = {})
{
    if (progress)
        progress(stage, percent, message);
}

// Everything that happens when a string ends: its code is written, the
// string one pixel longer gets the next code, the width grows or the table
// is reset. The end of a string is inlined into the pixel loop, as in a
// photo a string ends every few pixels; the rare reset and the passing of
// runs stay out of line.
class CodeWriter
{
public:
    CodeWriter(std::vector<std::uint8_t>& output, unsigned indexBits)
        : m_initialBits(indexBits == 1 ? 3 : indexBits + 1)
        , m_clearCode(1u << (m_initialBits - 1))
        , m_endCode(m_clearCode + 1)
        , m_packer((output.push_back(static_cast<std::uint8_t>(m_initialBits - 1)), output))
    {
        restart();
        m_packer.putCode(m_clearCode, m_codeBits);
    }

    LzwDictionary& table() { return m_stringTable; }

    // The prefix that stands for no string, at the start and after a reset:
    // the clear code, which never begins a string, so that no key made
    // with it is in the table.
    unsigned noString() const { return m_clearCode; }

    // The string of code prefix ends before pixel, whose key (prefix,
    // pixel) was not found. False when the table was reset, so that pixel is
    // not the start of the next string. Without a string (noString), pixel
    // simply starts one.
    [[gnu::always_inline]] bool endString(unsigned prefix, std::uint32_t key, unsigned pixel)
    {
        if (prefix == m_clearCode)
            return true;
        m_packer.putCode(prefix, m_codeBits);
        m_stringTable.insert(key, ++m_lastCode);
        if (m_lastCode >= m_codeLimit) {
            m_codeLimit <<= 1;
            ++m_codeBits;
        } else if (m_lastCode >= kResetCode) [[unlikely]] {
            reset(pixel);
            return false;
        }
        return true;
    }

    // Where passRun leaves a run: at its last pixel, with the string that
    // the run leaves open. Returned, not written through a reference, so
    // that the pixel loop keeps its prefix in a register.
    struct PassedRun
    {
        unsigned lastPixel;
        std::uint32_t prefix;
    };

    // The pixel at x starts a string, and row repeats it up to end. Passes
    // the run a string at a time: each string is the longest run that the
    // table holds, and makes the run one pixel longer.
    [[gnu::noinline]] PassedRun passRun(const std::uint8_t* row, unsigned x, unsigned end)
    {
        const unsigned pixel = row[x];
        for (;;) {
            const unsigned left = end - x;
            const unsigned longest = m_stringTable.longestRun(pixel);
            if (left <= longest)
                return {end - 1, m_stringTable.runCode(pixel, left)};
            const unsigned code = m_stringTable.runCode(pixel, longest);
            x += longest;
            // When the table is reset, the run's next pixel goes with it.
            if (!endString(code, LzwDictionary::key(code, pixel), pixel) && ++x == end)
                return {end - 1, m_clearCode};
        }
    }

    // The last string, if any, and the end code.
    void finish(unsigned prefix)
    {
        if (prefix != m_clearCode)
            m_packer.putCode(prefix, m_codeBits);
        m_packer.putCode(m_endCode, m_codeBits);
        m_packer.flushCodes();
    }

private:
    // The table is full: the pending pixel's code and the clear code, and
    // the table starts again. Out of line, as it is rare.
    [[gnu::noinline]] void reset(unsigned pixel)
    {
        m_packer.putCode(pixel, m_codeBits);
        m_packer.putCode(m_clearCode, m_codeBits);
        restart();
        m_stringTable.clear();
    }

    void restart()
    {
        m_codeBits = m_initialBits;
        m_codeLimit = 1u << m_initialBits;
        m_lastCode = m_endCode;
    }

    const unsigned m_initialBits;
    const unsigned m_clearCode;
    const unsigned m_endCode;
    CodePacker m_packer;
    LzwDictionary m_stringTable;
    unsigned m_codeBits = 0;
    unsigned m_codeLimit = 0;
    unsigned m_lastCode = 0;
};

template <unsigned kIndexBits>
void encodeRows(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                const ProgressSink& progress)
{
    CodeWriter writer(output, kIndexBits);
    const LzwDictionary& table = writer.table();
    // No string at the start and after a reset: the next pixel is looked up
    // with a key that matches nothing, and then starts one. That keeps the
    // pixel loop free of a test of its own for these rare pixels.
    std::uint32_t prefix = writer.noString();

    const int height = picture.height();
    const unsigned width = static_cast<unsigned>(picture.width());
    int y = 0;
    int pass = 0;
    for (int rowsDone = 0; rowsDone < height;) {
        const std::uint8_t* row = picture.storedRow(height - 1 - y);
        for (unsigned x = 0; x < width; ++x) {
            const unsigned pixel = indexAt<kIndexBits>(row, x);
            const std::uint32_t key = LzwDictionary::key(prefix, pixel);
            std::uint32_t code;
            if (table.find(key, code)) [[likely]] {
                prefix = code;
                continue;
            }
            if (!writer.endString(prefix, key, pixel)) {
                prefix = writer.noString();
                continue;
            }
            prefix = pixel;
            if constexpr (kIndexBits == 8) {
                if (startsLongRun(row, x, width)) [[unlikely]] {
                    const auto passed = writer.passRun(row, x, runEnd(row, x, width));
                    x = passed.lastPixel;
                    prefix = passed.prefix;
                }
            }
        }
        ++rowsDone;
        y = interlaced ? nextInterlacedRow(y, height, pass) : y + 1;
        report(progress, ProgressStage::Running, rowsDone * 100 / height);
    }
    writer.finish(prefix);
}

} // namespace

void compressIndices(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                     const ProgressSink& progress)
{
    const int indexBits = picture.indexBits();
    if (indexBits != 1 && indexBits != 4 && indexBits != 8)
        throw InvalidGraphicOperationError(kGIFEncodingErrorMessage);
    try {
        report(progress, ProgressStage::Starting, 0);
        if (indexBits == 8)
            encodeRows<8>(output, picture, interlaced, progress);
        else if (indexBits == 4)
            encodeRows<4>(output, picture, interlaced, progress);
        else
            encodeRows<1>(output, picture, interlaced, progress);
    } catch (const std::exception& error) {
        report(progress, ProgressStage::Ending, 0, error.what());
        throw;
    } catch (...) {
        report(progress, ProgressStage::Ending, 0);
        throw;
    }
    report(progress, ProgressStage::Ending, 100);
}

int nextInterlacedRow(int y, int height, int& pass)
{
    constexpr int kPassStep[] = {8, 8, 4, 2};
    if (pass < 0 || pass > kLastPass)
        pass = kLastPass;
    const int next = y + kPassStep[pass];
    if (next < height || pass == kLastPass)
        return next;
    if (pass == 0) {
        pass = 1;
        if (height > 4)
            return 4;
    }
    if (pass == 1) {
        pass = 2;
        if (height > 2)
            return 2;
    }
    pass = kLastPass;
    return 1;
}
