#include "LzwEncoder.h"

#include "CodePacker.h"
#include "LzwStringTable.h"
#include "export/colour/GraphicErrors.h"

namespace {

// The table is reset once this code has been assigned, so 4095 never is.
constexpr unsigned kResetCode = 4094;
constexpr int kLastPass = 3;

template <unsigned kIndexBits>
unsigned IndexAt(const std::uint8_t* row, unsigned x)
{
    if constexpr (kIndexBits == 8)
        return row[x];
    else if constexpr (kIndexBits == 4)
        return (x & 1) != 0 ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4u;
    else
        return row[x >> 3] >> (7 - (x & 7)) & 1u;
}

void Report(const TProgressSink& progress, TProgressStage stage, int percent, const std::string& message = {})
{
    if (progress)
        progress(stage, percent, message);
}

// Everything that happens when a string ends: its code is written, the
// string one pixel longer gets the next code, the width grows or the table
// is reset. Kept out of line, so that the pixel loop holds only the
// matching and keeps its state in registers.
class TCodeWriter
{
public:
    TCodeWriter(std::vector<std::uint8_t>& output, unsigned indexBits)
        : InitialBits(indexBits == 1 ? 3 : indexBits + 1)
        , ClearCode(1u << (InitialBits - 1))
        , EndCode(ClearCode + 1)
        , Packer((output.push_back(static_cast<std::uint8_t>(InitialBits - 1)), output))
    {
        Restart();
        Packer.PutCode(ClearCode, CodeBits);
    }

    TLzwStringTable& Table() { return StringTable; }

    // The prefix that stands for no string, at the start and after a reset:
    // the clear code, which never begins a string, so that no key made
    // with it is in the table.
    unsigned NoString() const { return ClearCode; }

    // The string of code prefix ends before pixel, whose (prefix, pixel)
    // was not found and belongs in slot. False when the table was reset, so
    // that pixel is not the start of the next string. Without a string
    // (NoString), pixel simply starts one.
    [[gnu::noinline]] bool EndString(unsigned prefix, std::uint32_t key, unsigned slot, unsigned pixel)
    {
        if (prefix == ClearCode)
            return true;
        Packer.PutCode(prefix, CodeBits);
        StringTable.Insert(slot, key, ++LastCode);
        if (LastCode >= CodeLimit) {
            CodeLimit <<= 1;
            ++CodeBits;
        } else if (LastCode >= kResetCode) [[unlikely]] {
            Reset(pixel);
            return false;
        }
        return true;
    }

    // The last string, if any, and the end code.
    void Finish(unsigned prefix)
    {
        if (prefix != ClearCode)
            Packer.PutCode(prefix, CodeBits);
        Packer.PutCode(EndCode, CodeBits);
        Packer.FlushCodes();
    }

private:
    // The table is full: the pending pixel's code and the clear code, and
    // the table starts again. Out of line, as it is rare.
    [[gnu::noinline]] void Reset(unsigned pixel)
    {
        Packer.PutCode(pixel, CodeBits);
        Packer.PutCode(ClearCode, CodeBits);
        Restart();
        StringTable.Clear();
    }

    void Restart()
    {
        CodeBits = InitialBits;
        CodeLimit = 1u << InitialBits;
        LastCode = EndCode;
    }

    const unsigned InitialBits;
    const unsigned ClearCode;
    const unsigned EndCode;
    TCodePacker Packer;
    TLzwStringTable StringTable;
    unsigned CodeBits = 0;
    unsigned CodeLimit = 0;
    unsigned LastCode = 0;
};

template <unsigned kIndexBits>
void EncodeRows(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                const TProgressSink& progress)
{
    TCodeWriter writer(output, kIndexBits);
    const TLzwStringTable& table = writer.Table();
    // No string at the start and after a reset: the next pixel is looked up
    // with a key that matches nothing, and then starts one. That keeps the
    // pixel loop free of a test of its own for these rare pixels. The
    // prefix is kept as the slot content that Find gives, code and key.
    std::uint32_t prefix = writer.NoString();
    TStringHash hash;

    const int height = picture.Height();
    const unsigned width = static_cast<unsigned>(picture.Width());
    int y = 0;
    int pass = 0;
    for (int rowsDone = 0; rowsDone < height;) {
        const std::uint8_t* row = picture.StoredRow(height - 1 - y);
        for (unsigned x = 0; x < width; ++x) {
            const unsigned pixel = IndexAt<kIndexBits>(row, x);
            hash.Extend(pixel);
            const std::uint32_t key = TLzwStringTable::Key(prefix, pixel);
            std::uint32_t found;
            if (table.Find(key, hash.Value(), found)) [[likely]] {
                prefix = found;
                continue;
            }
            if (writer.EndString(TLzwStringTable::Code(prefix), key, found, pixel)) {
                prefix = pixel;
                hash.Start(pixel);
            } else {
                prefix = writer.NoString();
            }
        }
        ++rowsDone;
        y = interlaced ? NextInterlacedRow(y, height, pass) : y + 1;
        Report(progress, TProgressStage::Running, rowsDone * 100 / height);
    }
    writer.Finish(TLzwStringTable::Code(prefix));
}

} // namespace

void CompressIndices(std::vector<std::uint8_t>& output, const IndexedImage& picture, bool interlaced,
                     const TProgressSink& progress)
{
    const int indexBits = picture.IndexBits();
    if (indexBits != 1 && indexBits != 4 && indexBits != 8)
        throw EInvalidGraphicOperation(kGIFEncodingErrorMessage);
    try {
        Report(progress, TProgressStage::Starting, 0);
        if (indexBits == 8)
            EncodeRows<8>(output, picture, interlaced, progress);
        else if (indexBits == 4)
            EncodeRows<4>(output, picture, interlaced, progress);
        else
            EncodeRows<1>(output, picture, interlaced, progress);
    } catch (const std::exception& error) {
        Report(progress, TProgressStage::Ending, 0, error.what());
        throw;
    } catch (...) {
        Report(progress, TProgressStage::Ending, 0);
        throw;
    }
    Report(progress, TProgressStage::Ending, 100);
}

int NextInterlacedRow(int y, int height, int& pass)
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
