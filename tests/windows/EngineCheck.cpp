// SPDX-License-Identifier: GPL-3.0-or-later

// The plain C++ engines driven without Qt, so that the same source can be
// built for Linux and, with MinGW-w64, for Windows and the outputs compared
// byte for byte (scripts/windows-check runs the Windows build under Wine).
//
//     tarpen_engine_check pictures OUTDIR
//         draws the benchmark pictures and stores each as OUTDIR/NAME.bitmap
//     tarpen_engine_check ppm OUTDIR
//         stores the same pictures (but the empty one) as OUTDIR/NAME.ppm, for
//         the programs' own gif command to read
//     tarpen_engine_check run INDIR OUTDIR
//         reads everything in INDIR and writes what the engines make of it
//         to OUTDIR; prints one line per output on standard output
//
// What run reads and writes, files taken in byte order of their names:
//  - INDIR/tarpen.ini: the scrambling key, as the program reads it;
//  - every *.bitmap: a GIF through the GIF writer and the save file, written
//    twice so that the second save replaces an existing file;
//  - every other file is a result: its analysis file (the analysis lines,
//    CR LF between them) and a listing of what Open tells the chart, with
//    each number as the bits of its double, once for each decimal separator;
//  - every *.numbers file: one text a line, each converted by StrToInt and
//    by StrToFloat with both separators, plus the driver's own hard cases;
//  - a few save-file cases in OUTDIR/savefile.
// Failures are listed with the engine's own message (UTF-8), so the
// messages must match too. The listing on standard output is written in
// binary mode and UTF-8 on both systems.

#include "base/GraphicErrors.h"
#include "base/NativeTemporary.h"
#include "base/SaveFile.h"
#include "base/StreamErrors.h"
#include "bench/BenchPictures.h"
#include "export/gif/GifImage.h"
#include "export/gif/GifWriter.h"
#include "result/Conversions.h"
#include "result/ResultKey.h"
#include "result/ResultLoader.h"
#include "result/Scrambling.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// ---- output -------------------------------------------------------------

std::string utf8(const fs::path& path)
{
    const std::u8string name = path.generic_u8string();
    return std::string(name.begin(), name.end());
}

// A path from UTF-8 text. (A path made from a plain std::string is read in
// the ANSI code page on Windows.)
fs::path pathFromUtf8(std::string_view name)
{
    return fs::path(std::u8string(name.begin(), name.end()));
}

void say(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

std::string hex64(std::uint64_t value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
    return text;
}

std::string bits(double value)
{
    return hex64(std::bit_cast<std::uint64_t>(value));
}

// FNV-1a, to name a file's contents in the listing.
std::string digest(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3u;
    return hex64(hash);
}

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + utf8(path));
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeThroughSaveFile(const fs::path& path, std::string_view bytes)
{
    SaveFile file(path);
    file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.commit();
}

// ---- bitmaps as files ----------------------------------------------------
// "TBMP", then kind, width, height, bits per pixel, palette length, handle
// flag, transparent flag and colour, palette (red, green, blue), then the
// rows as stored. Numbers are 32-bit little-endian.

constexpr std::string_view kBitmapMagic = "TBMP";

void put32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string bitmapBytes(const Bitmap& bitmap)
{
    std::string out(kBitmapMagic);
    put32(out, bitmap.kind == BitmapKind::DeviceIndependent ? 1 : 0);
    put32(out, static_cast<std::uint32_t>(bitmap.width));
    put32(out, static_cast<std::uint32_t>(bitmap.height));
    put32(out, static_cast<std::uint32_t>(bitmap.bitsPerPixel));
    put32(out, static_cast<std::uint32_t>(bitmap.palette.size()));
    put32(out, bitmap.hasHandle ? 1 : 0);
    const Rgb transparent = bitmap.transparentColor.value_or(Rgb{});
    put32(out, bitmap.transparentColor ? 1 : 0);
    out += {static_cast<char>(transparent.red), static_cast<char>(transparent.green),
            static_cast<char>(transparent.blue)};
    for (const Rgb& color : bitmap.palette)
        out += {static_cast<char>(color.red), static_cast<char>(color.green), static_cast<char>(color.blue)};
    out.append(reinterpret_cast<const char*>(bitmap.rows.data()), bitmap.rows.size());
    return out;
}

class ByteReader
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    { }

    std::uint8_t byte()
    {
        if (m_at >= m_bytes.size())
            throw std::runtime_error("bitmap file too short");
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t{byte()} << (8 * i);
        return value;
    }
    Rgb color()
    {
        const std::uint8_t red = byte();
        const std::uint8_t green = byte();
        return Rgb{red, green, byte()};
    }
    std::string_view rest() const { return m_bytes.substr(m_at); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

Bitmap bitmapFromBytes(std::string_view bytes)
{
    if (!bytes.starts_with(kBitmapMagic))
        throw std::runtime_error("not a bitmap file");
    ByteReader in(bytes.substr(kBitmapMagic.size()));
    Bitmap bitmap;
    bitmap.kind = in.word() == 1 ? BitmapKind::DeviceIndependent : BitmapKind::DeviceDependent;
    bitmap.width = static_cast<int>(in.word());
    bitmap.height = static_cast<int>(in.word());
    bitmap.bitsPerPixel = static_cast<int>(in.word());
    const std::uint32_t paletteLength = std::min<std::uint32_t>(in.word(), 4096);
    bitmap.hasHandle = in.word() == 1;
    const bool transparent = in.word() == 1;
    const Rgb transparentColor = in.color();
    if (transparent)
        bitmap.transparentColor = transparentColor;
    for (std::uint32_t i = 0; i < paletteLength; ++i)
        bitmap.palette.push_back(in.color());
    const std::string_view rows = in.rest();
    bitmap.rows.assign(rows.begin(), rows.end());
    return bitmap;
}

// Small pictures of every depth that the benchmark pictures do not cover.
std::vector<std::pair<std::string, Bitmap>> smallPictures()
{
    std::vector<std::pair<std::string, Bitmap>> pictures;
    for (const int bits : {1, 4, 8, 24}) {
        Bitmap bitmap;
        bitmap.kind = BitmapKind::DeviceIndependent;
        bitmap.width = 37;
        bitmap.height = 11;
        bitmap.bitsPerPixel = bits;
        if (bits <= 8) {
            for (int i = 0; i < (1 << bits); ++i)
                bitmap.palette.push_back(Rgb{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i),
                                             static_cast<std::uint8_t>(i * 11)});
        }
        bitmap.rows.resize(bitmap.rowBytes() * static_cast<std::size_t>(bitmap.height));
        for (std::size_t i = 0; i < bitmap.rows.size(); ++i)
            bitmap.rows[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
        if (bits == 8)
            bitmap.transparentColor = bitmap.palette[5];
        pictures.emplace_back("small-" + std::to_string(bits) + "bit", std::move(bitmap));
    }
    Bitmap empty;
    pictures.emplace_back("small-empty", empty);
    return pictures;
}

std::vector<std::pair<std::string, Bitmap>> benchPictures()
{
    std::vector<std::pair<std::string, Bitmap>> pictures = smallPictures();
    pictures.emplace_back("chart", chartPicture(1));
    pictures.emplace_back("chart-2x", chartPicture(2));
    pictures.emplace_back("photo", photoPicture(1023, 369));
    pictures.emplace_back("flat", flatPicture(1023, 369));
    return pictures;
}

int drawPictures(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& [name, bitmap] : benchPictures()) {
        const std::string bytes = bitmapBytes(bitmap);
        writeThroughSaveFile(folder / pathFromUtf8(name + ".bitmap"), bytes);
        say("picture " + name + " " + digest(bytes));
    }
    return 0;
}

// A binary PPM of the bitmap's pixels, top row first.
std::string ppmBytes(const Bitmap& bitmap)
{
    const auto width = static_cast<std::size_t>(bitmap.width);
    const auto height = static_cast<std::size_t>(bitmap.height);
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bgr(stride * height);
    copyPixelsBgr24(bitmap, bgr.data(), stride);
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (std::size_t y = height; y-- > 0;) {
        const std::uint8_t* pixel = bgr.data() + y * stride;
        for (std::size_t x = 0; x < width; ++x, pixel += 3)
            out.append({static_cast<char>(pixel[2]), static_cast<char>(pixel[1]), static_cast<char>(pixel[0])});
    }
    return out;
}

int writePpmPictures(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const auto& [name, bitmap] : benchPictures()) {
        if (!bitmap.empty())
            writeThroughSaveFile(folder / pathFromUtf8(name + ".ppm"), ppmBytes(bitmap));
    }
    return 0;
}

// ---- results -------------------------------------------------------------

constexpr std::string_view kLineBreak = "\r\n";

const char* seriesName(TaskSeries series)
{
    switch (series) {
    case TaskSeries::Wrong: return "Wrong";
    case TaskSeries::Correct: return "Correct";
    case TaskSeries::Extra: return "Extra";
    case TaskSeries::Mean: return "Mean";
    case TaskSeries::LowerBound: return "LowerBound";
    case TaskSeries::UpperBound: return "UpperBound";
    case TaskSeries::Time: return "Time";
    }
    return "?";
}

// Everything Open tells the window, as bytes: the analysis file apart, the
// rest as a listing.
class RecordingSink : public ResultSink
{
public:
    std::string analysis;
    std::string listing;

    void clearSeries() override { listing += "clear\n"; }
    void setFileStem(std::string_view line) override { listing += "stem " + std::string(line) + "\n"; }
    void setSubjectLine(std::string_view line) override { listing += "subject " + std::string(line) + "\n"; }
    void setAnalysis(const AnalysisLines& memo) override
    {
        const std::vector<std::string_view> lines = memo.lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                analysis += kLineBreak;
            analysis += lines[i];
        }
        listing += "analysis " + std::to_string(lines.size()) + " lines\n";
    }
    void addPoint(TaskSeries series, double x, double y, std::string_view label) override
    {
        listing += std::string("point ") + seriesName(series) + " " + bits(x) + " " + bits(y) + " " + std::string(label)
                   + "\n";
    }
    void setTitle(const std::vector<std::string_view>& lines) override
    {
        for (const std::string_view line : lines)
            listing += "title " + std::string(line) + "\n";
    }
    void setFoot(std::string_view line) override { listing += "foot " + std::string(line) + "\n"; }
};

void checkResult(const fs::path& file, const std::string& key, const fs::path& out)
{
    const std::string name = utf8(file.filename());
    std::string bytes = readFile(file);
    scramble(bytes, key);
    ResultText text;
    text.setText(bytes);
    for (const char separator : {'.', ','}) {
        RecordingSink sink;
        std::string outcome = "ok";
        try {
            loadResult(text, separator, sink);
        } catch (const ConversionError& error) {
            outcome = std::string("ConversionError ") + error.what();
        }
        const std::string suffix = separator == '.' ? ".stop" : ".comma";
        writeThroughSaveFile(out / pathFromUtf8(name + suffix + ".analysis.txt"), sink.analysis);
        writeThroughSaveFile(out / pathFromUtf8(name + suffix + ".chart.txt"), sink.listing);
        say("result " + name + " '" + separator + "' " + outcome + " analysis " + digest(sink.analysis) + " chart "
            + digest(sink.listing));
    }
}

// ---- conversions ---------------------------------------------------------

// Texts whose value depends on how the platform reads and rounds decimals:
// the limits of a double, subnormals, halfway cases, and decimals that round
// to a halfway point in extended precision before they become a double.
const char* const kHardNumbers[] = {
    "0.1",
    "0,1",
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "1e309",
    "2.2250738585072011e-308",
    "2.2250738585072014e-308",
    "4.9406564584124654e-324",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "1e-400",
    "-0",
    "-0.0e-5000",
    "9007199254740993",
    "9007199254740993.0000000001",
    "1.00000000000000011102230246251565404236316680908203125",
    "1.000000000000000111022302462515654042363166809082031250001",
    "1.0000000000000002220446049250313080847263336181640625",
    "123456789012345678901234567890",
    "0.000000000000000000000000000000000000000000000000000000000000000000001",
    "3.14159265358979323846264338327950288",
    "12,5",
    "  -3,25E+2  ",
    "1e",
    ".",
    ",",
    "+.5e-3",
    "$7FFFFFFF",
    "0x80000000",
    "-2147483648",
    "-2147483649",
    "2147483648",
    "x1a",
};

std::string convertInt(std::string_view text)
{
    try {
        return "int " + std::to_string(strToInt(text));
    } catch (const ConversionError& error) {
        return std::string("int ConversionError ") + error.what();
    }
}

std::string convertFloat(std::string_view text, char separator)
{
    try {
        return std::string("float'") + separator + "' " + bits(strToFloat(text, separator));
    } catch (const ConversionError& error) {
        return std::string("float'") + separator + "' ConversionError " + error.what();
    }
}

std::string conversionsListing(const std::vector<std::string>& texts)
{
    std::string listing;
    for (const std::string& text : texts) {
        listing += "[" + text + "] " + convertInt(text) + " | " + convertFloat(text, '.') + " | "
                   + convertFloat(text, ',') + " | trim [" + std::string(trim(text)) + "]\n";
    }
    return listing;
}

// ---- the save file -------------------------------------------------------

std::string leftovers(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += " " + name;
    return joined;
}

// A message names the file with the platform's own separators; the listing
// shows them as '/' so that both systems' listings can be compared.
std::string generic(std::string message)
{
    std::replace(message.begin(), message.end(), '\\', '/');
    return message;
}

template <typename Action>
std::string outcome(Action action)
{
    try {
        action();
        return "ok";
    } catch (const CreateFileError& error) {
        return "CreateFileError " + generic(error.what());
    } catch (const WriteError& error) {
        return "WriteError " + generic(error.what());
    }
}

// Run from the output folder's parent so that names in messages are the
// same relative names on both systems.
void checkSaveFile(const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path target = folder / u8"Результат Orka7.txt";

    // Each case saves, then reads back what the target holds.
    const auto saved = [&](const std::string& name, const fs::path& file, const auto& action) {
        const std::string result = outcome(action);
        say("savefile " + name + " " + result + " " + digest(readFile(file)));
    };
    saved("new", target, [&] { writeThroughSaveFile(target, "first\r\n\x1a\n"); });
    saved("replace", target, [&] { writeThroughSaveFile(target, std::string("second\0\r\n", 9)); });
    saved("abandoned", target, [&] {
        SaveFile file(target);
        file.stream() << "never committed";
    });

    // Another program's file at the first temporary name tried: it is
    // neither written through nor replaced, and the next name is taken.
    const fs::path planted = folder / "planted.txt";
    const fs::path trap = folder / ".planted.txt.taken.tmp";
    writeThroughSaveFile(trap, "someone else's");
    int names = 0;
    SaveFileTesting::setNameSource([&names] { return ++names == 1 ? std::string("taken") : std::to_string(names); });
    saved("planted", planted, [&] { writeThroughSaveFile(planted, "saved"); });
    // With every random name taken a named temporary cannot be made; Linux's
    // unnamed one needs no random name to replace a file, so it is turned
    // off here for the two builds to agree.
    SaveFileTesting::setNameSource([] { return std::string("taken"); });
    SaveFileTesting::setUnnamedTemporaries(false);
    saved("every-name-taken", planted, [&] { writeThroughSaveFile(planted, "lost"); });
    SaveFileTesting::setUnnamedTemporaries(true);
    SaveFileTesting::setNameSource({});
    say("savefile trap " + digest(readFile(trap)));

    fs::create_directories(folder / "folder");
    say("savefile folder " + outcome([&] { writeThroughSaveFile(folder / "folder", "x"); }));
    say("savefile missing-folder " + outcome([&] { writeThroughSaveFile(folder / "absent" / "x.txt", "x"); }));

    const fs::path readOnly = folder / "read-only.txt";
    writeThroughSaveFile(readOnly, "kept");
    fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    saved("read-only", readOnly, [&] { writeThroughSaveFile(readOnly, "lost"); });
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

    say("savefile left" + leftovers(folder));
}

// ---- run -----------------------------------------------------------------

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().u8string() < b.filename().u8string(); });
    return files;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string keyFrom(const fs::path& ini)
{
    const std::string text = readFile(ini);
    const auto value = findIniValue(text, "General", "ResultKey");
    const auto key = value ? parseResultKey(*value) : std::nullopt;
    if (!key || key->empty())
        throw std::runtime_error("no valid ResultKey in " + utf8(ini));
    return *key;
}

int run(const fs::path& in, const fs::path& out)
{
    fs::create_directories(out);
    say(std::string("platform long double ") + std::to_string(sizeof(long double) * 8) + " bits, "
        + std::to_string(LDBL_MANT_DIG) + " mantissa digits");

    const std::string key = keyFrom(in / "tarpen.ini");
    std::vector<std::string> numbers(std::begin(kHardNumbers), std::end(kHardNumbers));
    for (const fs::path& file : filesIn(in)) {
        const std::string name = utf8(file.filename());
        if (name == "tarpen.ini")
            continue;
        if (file.extension() == ".bitmap") {
            const fs::path gif = out / (file.stem().u8string() + u8".gif");
            const Bitmap bitmap = bitmapFromBytes(readFile(file));
            std::string outcome;
            for (int save = 0; save < 2; ++save) {
                try {
                    GifImage image;
                    image.assign(std::make_shared<const Bitmap>(bitmap));
                    saveGifFile(image, gif);
                    outcome = "ok " + digest(readFile(gif));
                } catch (const InvalidGraphicError& error) {
                    outcome = std::string("InvalidGraphicError ") + error.what();
                } catch (const InvalidGraphicOperationError& error) {
                    outcome = std::string("InvalidGraphicOperationError ") + error.what();
                }
            }
            say("gif " + name + " " + outcome);
        } else if (file.extension() == ".numbers") {
            for (const std::string& line : lines(readFile(file)))
                numbers.push_back(line);
        } else {
            checkResult(file, key, out);
        }
    }
    const std::string conversions = conversionsListing(numbers);
    writeThroughSaveFile(out / "conversions.txt", conversions);
    say("conversions " + std::to_string(numbers.size()) + " texts " + digest(conversions));

    checkSaveFile(out / "savefile");
    return 0;
}

int main(const std::vector<fs::path>& arguments)
{
    try {
        if (arguments.size() == 2 && arguments[0] == "pictures")
            return drawPictures(arguments[1]);
        if (arguments.size() == 2 && arguments[0] == "ppm")
            return writePpmPictures(arguments[1]);
        if (arguments.size() == 3 && arguments[0] == "run")
            return run(arguments[1], arguments[2]);
        std::fputs("usage: tarpen_engine_check pictures OUTDIR | ppm OUTDIR | run INDIR OUTDIR\n", stderr);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarpen_engine_check: %s\n", error.what());
        return 1;
    }
}

} // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16; the ANSI main() would lose
// every character outside the code page.
int wmain(int argc, wchar_t** argv)
{
    // The listing is UTF-8 and its line ends are LF, as on Linux: no text
    // mode translation, and a console shows UTF-8.
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    return main(std::vector<fs::path>(argv + 1, argv + argc));
}
#else
int main(int argc, char** argv)
{
    return main(std::vector<fs::path>(argv + 1, argv + argc));
}
#endif
