// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Draws the benchmarks' test pictures in memory. The chart, flat and solid pictures are painted on
// a Canvas of floating-point pixels, where fills, strokes and text all end in blend(), and
// bitmap() then copies the pixels into a 32-bit Bitmap. The photo and noise pictures skip the
// Canvas and write their bytes straight into the bitmap's rows. Their randomness starts from
// constants, so repeated calls give equal pixels. countColours() works the other way and reads a
// finished bitmap.
struct Colour
{
    double red, green, blue;
};

constexpr Colour kWhite{255, 255, 255};

// A 32-bit device bitmap of the given size, every byte 0.
Bitmap blankBitmap(int width, int height)
{
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // rowBytes() takes no arguments and works from the fields, so they must be set before the rows
    // are sized.
    bitmap.rows.resize(bitmap.rowBytes() * height);
    return bitmap;
}
constexpr Colour kBlack{0, 0, 0};

class Canvas
{
public:
    Canvas(int width, int height, Colour background)
        : width(width)
        , height(height)
        , pixels(static_cast<std::size_t>(width) * height, background)
    { }

    void blend(int x, int y, Colour colour, double alpha)
    {
        // fill() and line() may pass pixels beyond the edges and rely on this clipping; line()
        // also passes zero or negative coverage for pixels outside its stroke.
        if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0)
            return;
        Colour& pixel = pixels[static_cast<std::size_t>(y) * width + x];
        // Deep inside a wide stroke line() passes more than 1, up to 1.75 for a width of 2.5.
        // Unclamped, the mix would overshoot the stroke's colour.
        alpha = std::min(alpha, 1.0);
        // Screens blend in 8 bits: every mixed colour is rounded.
        pixel = Colour{std::round(pixel.red + (colour.red - pixel.red) * alpha),
                       std::round(pixel.green + (colour.green - pixel.green) * alpha),
                       std::round(pixel.blue + (colour.blue - pixel.blue) * alpha)};
    }

    void fill(double left, double top, double right, double bottom, Colour colour)
    {
        // The right and bottom edges are exclusive, and a partly covered pixel is painted whole: 0
        // to 33.3 fills columns 0 to 33.
        for (int y = static_cast<int>(top); y < static_cast<int>(std::ceil(bottom)); ++y)
            for (int x = static_cast<int>(left); x < static_cast<int>(std::ceil(right)); ++x)
                blend(x, y, colour, 1.0);
    }

    // A segment of the given width with antialiased edges: each pixel is
    // covered by how far its centre lies inside the stroke.
    void line(double x0, double y0, double x1, double y1, double width, Colour colour)
    {
        const double half = width / 2;
        // The box needs a margin because the soft rim ends half a pixel outside the stroke's
        // nominal edge.
        const int left = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
        const int right = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
        const int top = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
        const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
        const double dx = x1 - x0, dy = y1 - y0;
        // A segment whose ends coincide would divide by zero below; with this floor t becomes 0
        // and a dot is drawn.
        const double length2 = std::max(dx * dx + dy * dy, 1e-9);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Where the pixel's centre projects onto the segment, held to 0..1 so that beyond
                // an end the distance is taken to that end, which makes the caps round.
                const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
                const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
                // Coverage falls from 1 to 0 across one pixel at the edge: with a width of 2, a
                // centre 0.5 away gets 1, one 1 away gets 0.5 and one 1.5 away gets 0.
                blend(x, y, colour, half + 0.5 - distance);
            }
        }
    }

    // Glyph-like strokes in cells of 0.6 x 1 em: enough to give text its
    // antialiased greys without a font engine.
    void text(double x, double y, double em, const std::string& text, Colour colour)
    {
        for (unsigned char c : text) {
            if (c != ' ') {
                // The product wraps at 32 bits and scatters the character code; the same character
                // gets the same strokes wherever it stands.
                const unsigned shape = c * 2654435761u;
                const double w = 0.5 * em, h = 0.7 * em;
                const double stroke = std::max(1.0, em / 11);
                for (int s = 0; s < 3; ++s) {
                    // One byte describes one stroke on a 4 x 4 grid, two bits each for start
                    // column, start row, end column and end row: 0xE4 runs from column 0, row 1 to
                    // column 2, row 3.
                    const unsigned bits = shape >> (s * 8);
                    const double ax = x + (bits & 3) * w / 3, ay = y + (bits >> 2 & 3) * h / 3;
                    // The small offsets added to the end point keep a stroke from having no length
                    // when both ends fall on the same grid point.
                    const double bx = x + (bits >> 4 & 3) * w / 3, by = y + (bits >> 6 & 3) * h / 3 + 0.3;
                    line(ax, ay, bx + 0.4, by, stroke, colour);
                }
            }
            x += 0.6 * em;
        }
    }

    Bitmap bitmap() const
    {
        Bitmap bitmap = blankBitmap(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Colour& pixel = pixels[static_cast<std::size_t>(y) * width + x];
                std::uint8_t* target = bitmap.rows.data() + y * bitmap.rowBytes() + 4 * x;
                // Stored as blue, green, red; the fourth byte stays 0 from blankBitmap(). The
                // casts lose no fraction, since the backgrounds are whole numbers and blend()
                // rounds.
                target[0] = static_cast<std::uint8_t>(pixel.blue);
                target[1] = static_cast<std::uint8_t>(pixel.green);
                target[2] = static_cast<std::uint8_t>(pixel.red);
            }
        }
        return bitmap;
    }

private:
    int width;
    int height;
    std::vector<Colour> pixels;
};

} // namespace

Bitmap chartPicture(int scale)
{
    const double s = scale;
    Canvas canvas(1023 * scale, 369 * scale, kWhite);
    const double left = 60 * s, right = 840 * s, top = 50 * s, bottom = 320 * s;
    const Colour grid{200, 200, 200};
    for (int i = 0; i <= 6; ++i) {
        const double y = top + (bottom - top) * i / 6;
        // The positions grow with s but this width does not, so a grid line stays one pixel wide
        // at every scale.
        canvas.line(left, y, right, y, 1, grid);
        canvas.text(left - 40 * s, y - 5 * s, 11 * s, std::to_string(60 - 10 * i), kBlack);
    }
    const Colour bars[] = {{255, 0, 0}, {0, 128, 0}, {255, 255, 0}};
    const double heights[5][3] = {{40, 70, 20}, {60, 40, 30}, {80, 20, 50}, {30, 90, 10}, {70, 50, 40}};
    for (int task = 0; task < 5; ++task) {
        const double centre = left + (right - left) * (task + 0.5) / 5;
        for (int b = 0; b < 3; ++b) {
            // Bars 20 wide in steps of 22 leave a gap of 2: at scale 1 the first group, centred on
            // 138, starts its bars at 105, 127 and 149.
            const double x0 = centre + (b - 1.5) * 22 * s;
            canvas.fill(x0, bottom - heights[task][b] * s, x0 + 20 * s, bottom, bars[b]);
        }
        canvas.text(centre - 20 * s, bottom + 10 * s, 11 * s, "Task " + std::to_string(task + 1), kBlack);
    }
    const Colour lines[] = {{0, 0, 255}, {128, 0, 128}, {128, 0, 128}, {0, 0, 0}};
    const double values[4][5]
        = {{150, 140, 160, 150, 145}, {60, 55, 70, 65, 60}, {240, 225, 250, 235, 230}, {120, 200, 90, 170, 260}};
    for (int series = 0; series < 4; ++series) {
        // Five points make four segments, so the loop ends at task 3, which reads point 4. The
        // points stand on the centres of the bar groups.
        for (int task = 0; task < 4; ++task) {
            const double x0 = left + (right - left) * (task + 0.5) / 5, x1 = left + (right - left) * (task + 1.5) / 5;
            canvas.line(x0, bottom - values[series][task] * s, x1, bottom - values[series][task + 1] * s,
                        (series == 3 ? 2.5 : 1.5) * s, lines[series]);
        }
    }
    canvas.line(left, top, left, bottom, 1.2 * s, kBlack);
    canvas.line(left, bottom, right, bottom, 1.2 * s, kBlack);
    canvas.text(300 * s, 12 * s, 14 * s, "Operative visual memory: time of tasks, s", kBlack);
    canvas.text(200 * s, 345 * s, 11 * s, "Ivanov I. I., 2024-03-14, group 7, series B", {64, 64, 64});
    const char* legend[] = {"Np", "Nm", "Nadd", "Mean", "-2SD", "+2SD", "Time"};
    for (int i = 0; i < 7; ++i) {
        const double y = top + 25 * s * i;
        // The first three entries take the bars' colours, the rest those of the lines in the same
        // order: entry 6 takes lines[3].
        canvas.fill(860 * s, y, 875 * s, y + 10 * s, i < 3 ? bars[i] : lines[i - 3]);
        canvas.text(885 * s, y, 11 * s, legend[i], kBlack);
    }
    return canvas.bitmap();
}

Bitmap photoPicture(int width, int height)
{
    // The draws go red, green, blue, pixel by pixel, so reordering them changes the picture. The
    // standard fixes this engine's sequence but not the distribution's: another standard library
    // may give other grain.
    std::mt19937 random(7);
    std::normal_distribution<double> grain(0.0, 6.0);
    Bitmap bitmap = blankBitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double red = 128 + 100 * std::sin(x / 37.0 + y / 53.0) + grain(random);
            const double green = 128 + 90 * std::cos(x / 61.0 - y / 29.0) + grain(random);
            const double blue = 128 + 80 * std::sin((x + 2 * y) / 97.0) + grain(random);
            std::uint8_t* pixel = bitmap.rows.data() + y * bitmap.rowBytes() + 4 * x;
            // Red reaches 228 before its grain, so a sum can pass 255, and converting an
            // out-of-range double to a byte is undefined.
            pixel[0] = static_cast<std::uint8_t>(std::clamp(blue, 0.0, 255.0));
            pixel[1] = static_cast<std::uint8_t>(std::clamp(green, 0.0, 255.0));
            pixel[2] = static_cast<std::uint8_t>(std::clamp(red, 0.0, 255.0));
        }
    }
    return bitmap;
}

Bitmap flatPicture(int width, int height)
{
    Canvas canvas(width, height, kWhite);
    // At a width of 300 the two areas take columns 0 to 99 and 150 to 269, so they stay apart and
    // the picture has three colours with the background.
    canvas.fill(0, 0, width / 3.0, height, {240, 240, 240});
    canvas.fill(width / 2.0, height / 4.0, width * 0.9, height * 0.75, {0, 0, 128});
    return canvas.bitmap();
}

int countColours(const Bitmap& bitmap)
{
    // Through the export's own 24-bit copy, which reads every depth, the
    // indexed ones through their palette.
    const std::size_t stride = (static_cast<std::size_t>(bitmap.width) * 3 + 3) / 4 * 4;
    // The stride rounds a row up to a multiple of 4 bytes, 16 for 5 pixels. The loops below step
    // over that padding, which must not count as a colour.
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(bitmap.height));
    copyPixelsBgr24(bitmap, pixels.data(), stride);
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* pixel = pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < bitmap.width; ++x, pixel += 3)
            colours.insert(pixel[0] | pixel[1] << 8 | pixel[2] << 16);
    }
    return static_cast<int>(colours.size());
}

Bitmap solidPicture(int width, int height)
{
    return Canvas(width, height, {0, 128, 0}).bitmap();
}

Bitmap noisePicture(int width, int height)
{
    // 8-bit indices of a fixed linear congruential sequence, with a palette
    // of 256 greys: the encoder gets them as they are.
    Bitmap bitmap;
    bitmap.kind = BitmapKind::DeviceIndependent;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = 8;
    // Entry i is grey i, so each possible index byte has an entry and a colour of its own.
    for (int i = 0; i < 256; ++i)
        bitmap.palette.push_back(
            Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(height));
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bitmap.rows) {
        state = state * 1664525u + 1013904223u;
        // Taken from the top of the state, because the low bits of such a sequence modulo a power
        // of two repeat after short periods.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bitmap;
}
