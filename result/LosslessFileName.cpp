// SPDX-License-Identifier: GPL-3.0-or-later

#include "LosslessFileName.h"

#include <QDir>

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + the byte, 0x80 to 0xFF

// The length of the UTF-8 sequence at bytes[at] and its code point; 0 when
// the bytes there are no well-formed sequence.
int utf8Sequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint)
{
    const auto byte = [&](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byte(at);
    int length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so the overlong test below needs
    // just lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    // The bytes ED B2 80 would decode to U+DC80, which is also the escape of the single byte 0x80.
    // Refusing them makes each byte escape on its own, so the way back stays unambiguous.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return 0;
    return length;
}

} // namespace

QString fileNameFromBytes(const QByteArray& bytes)
{
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = utf8Sequence(bytes, at, codePoint);
        if (length == 0) {
            // Byte 0xC8 becomes U+DCC8. Bytes below 0x80 never get here, as utf8Sequence returns 1
            // for them. Only one byte is skipped, so well-formed text right after it is still
            // decoded.
            name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return name;
}

QByteArray bytesFromFileName(const QString& fileName)
{
    QByteArray bytes;
    qsizetype start = 0; // of the text not converted yet
    // Converts the pending run in one piece, which keeps surrogate pairs together for toUtf8.
    const auto flush = [&](qsizetype end) {
        bytes += fileName.mid(start, end - start).toUtf8();
        start = end;
    };
    for (qsizetype at = 0; at < fileName.size(); ++at) {
        const char16_t unit = fileName[at].unicode();
        // The low half of a real pair can fall in the escape range: U+1F480 is D83D DC80. Only a
        // unit with no high surrogate before it is an escape.
        const bool paired = at > 0 && fileName[at - 1].isHighSurrogate();
        if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF && !paired) {
            // The text before the escape goes out first to keep the order; start then skips the
            // escape, which toUtf8 could not turn back into its byte.
            flush(at);
            bytes += static_cast<char>(unit - kEscapeBase);
            start = at + 1;
        }
    }
    flush(fileName.size());
    return bytes;
}

QString absoluteFileName(const QString& fileName)
{
    // cleanPath works on the text alone, so ".." is resolved without following symbolic links.
    return QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}
