// SPDX-License-Identifier: GPL-3.0-or-later

#include "HashedLzwEncoder.h"

#include "LzwStringTable.h"
#include "base/GraphicErrors.h"
#include "export/gif/CodePacker.h"
#include "export/gif/LzwEncoder.h"

namespace reference {
namespace {

// The table is reset once this code has been assigned, so 4095 never is.
constexpr unsigned kResetCode = 4094;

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

void report(const ProgressSink& progress, ProgressStage stage, int percent, const std::string& message = {})
{
    if (progress)
        progress(stage, percent, message);
}

// Everything that happens when a string ends: its code is written, the
// string one pixel longer gets the next code, the width grows or the table
// is reset. Kept out of line, so that the pixel loop holds only the
// matching and keeps its state in registers.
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

    LzwStringTable& table() { return m_stringTable; }

    // The prefix that stands for no string, at the start and after a reset:
    // the clear code, which never begins a string, so that no key made
    // with it is in the table.
    unsigned noString() const { return m_clearCode; }

    // The string of code prefix ends before pixel, whose (prefix, pixel)
    // was not found and belongs in slot. False when the table was reset, so
    // that pixel is not the start of the next string. Without a string
    // (noString), pixel simply starts one.
    [[gnu::noinline]] bool endString(unsigned prefix, std::uint32_t key, unsigned slot, unsigned pixel)
    {
        if (prefix == m_clearCode)
            return true;
        m_packer.putCode(prefix, m_codeBits);
        m_stringTable.insert(slot, key, ++m_lastCode);
        if (m_lastCode >= m_codeLimit) {
            m_codeLimit <<= 1;
            ++m_codeBits;
        } else if (m_lastCode >= kResetCode) [[unlikely]] {
            reset(pixel);
            return false;
        }
        return true;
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
    LzwStringTable m_stringTable;
    unsigned m_codeBits = 0;
    unsigned m_codeLimit = 0;
    unsigned m_lastCode = 0;
};

template <unsigned kIndexBits>
void encodeRows(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                const ProgressSink& progress)
{
    CodeWriter writer(output, kIndexBits);
    const LzwStringTable& table = writer.table();
    // No string at the start and after a reset: the next pixel is looked up
    // with a key that matches nothing, and then starts one. That keeps the
    // pixel loop free of a test of its own for these rare pixels. The
    // prefix is kept as the slot content that Find gives, code and key.
    std::uint32_t prefix = writer.noString();
    LzwStringHash hash;

    const int height = picture.height();
    const unsigned width = static_cast<unsigned>(picture.width());
    int y = 0;
    int pass = 0;
    for (int rowsDone = 0; rowsDone < height;) {
        const std::uint8_t* row = picture.storedRow(height - 1 - y);
        for (unsigned x = 0; x < width; ++x) {
            const unsigned pixel = indexAt<kIndexBits>(row, x);
            hash.extend(pixel);
            const std::uint32_t key = LzwStringTable::key(prefix, pixel);
            std::uint32_t found;
            if (table.find(key, hash.value(), found)) [[likely]] {
                prefix = found;
                continue;
            }
            if (writer.endString(LzwStringTable::code(prefix), key, found, pixel)) {
                prefix = pixel;
                hash.start(pixel);
            } else {
                prefix = writer.noString();
            }
        }
        ++rowsDone;
        y = interlaced ? nextInterlacedRow(y, height, pass) : y + 1;
        report(progress, ProgressStage::Running, rowsDone * 100 / height);
    }
    writer.finish(LzwStringTable::code(prefix));
}

} // namespace

void compressIndicesHashed(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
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

} // namespace reference
