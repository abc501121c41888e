// SPDX-License-Identifier: GPL-3.0-or-later

#include "PpmBitmap.h"

#include "BmpLayout.h"

#include <cstddef>

namespace {

bool isSpace(std::uint8_t byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' || byte == '\f';
}

bool isDigit(std::uint8_t byte)
{
    return byte >= '0' && byte <= '9';
}

// Reads the header's numbers: white space and comments (from '#' to the end
// of the line) before each, then decimal digits.
class HeaderReader
{
public:
    explicit HeaderReader(std::span<const std::uint8_t> file)
        : m_file(file)
    { }

    bool startsWith(char first, char second)
    {
        if (m_file.size() < 2 || m_file[0] != first || m_file[1] != second)
            return false;
        m_position = 2;
        return true;
    }

    // A number from 1 to limit.
    std::optional<int> number(int limit)
    {
        skipSpaceAndComments();
        long value = 0;
        const std::size_t start = m_position;
        while (m_position < m_file.size() && isDigit(m_file[m_position])) {
            value = value * 10 + (m_file[m_position++] - '0');
            if (value > limit)
                return std::nullopt;
        }
        if (m_position == start || value == 0)
            return std::nullopt;
        return static_cast<int>(value);
    }

    // The one white-space byte that ends the header; the pixels follow it.
    std::optional<std::size_t> pixelsStart()
    {
        if (m_position >= m_file.size() || !isSpace(m_file[m_position]))
            return std::nullopt;
        return m_position + 1;
    }

private:
    void skipSpaceAndComments()
    {
        while (m_position < m_file.size()) {
            if (m_file[m_position] == '#') {
                while (m_position < m_file.size() && m_file[m_position] != '\n' && m_file[m_position] != '\r')
                    ++m_position;
            } else if (isSpace(m_file[m_position])) {
                ++m_position;
            } else {
                return;
            }
        }
    }

    std::span<const std::uint8_t> m_file;
    std::size_t m_position = 0;
};

} // namespace

std::optional<Bitmap> bitmapFromPpm(std::span<const std::uint8_t> file)
{
    HeaderReader header(file);
    if (!header.startsWith('P', '6'))
        return std::nullopt;
    const std::optional<int> width = header.number(kMaxPictureSide);
    const std::optional<int> height = header.number(kMaxPictureSide);
    // Only samples of 0 to 255 are taken as they stand.
    const std::optional<int> maximum = header.number(255);
    if (!width || !height || maximum != 255)
        return std::nullopt;
    const std::optional<std::size_t> start = header.pixelsStart();
    const std::size_t pixelCount = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height);
    if (!start || file.size() - *start < pixelCount * 3)
        return std::nullopt;

    Bitmap bitmap;
    bitmap.kind = BitmapKind::DeviceDependent;
    bitmap.bitsPerPixel = 32;
    bitmap.width = *width;
    bitmap.height = *height;
    // Red, green, blue in the file; blue, green, red and the unused byte in
    // the bitmap, whose rows of 32-bit pixels need no padding.
    bitmap.rows.resize(pixelCount * 4);
    const std::uint8_t* source = file.data() + *start;
    std::uint8_t* target = bitmap.rows.data();
    for (std::size_t i = 0; i < pixelCount; ++i, source += 3, target += 4) {
        target[0] = source[2];
        target[1] = source[1];
        target[2] = source[0];
    }
    return bitmap;
}
