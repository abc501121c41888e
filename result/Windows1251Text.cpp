// SPDX-License-Identifier: GPL-3.0-or-later

#include "Windows1251Text.h"

#include "Windows1251.h"

// Converts between result bytes and UTF-16 one unit per byte, so an index means the same place on
// both sides. Decoding can therefore size the string beforehand and fill it entirely; the cast to
// char16_t loses nothing, as byteToChar stays below U+10000.
QString decodeWindows1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(static_cast<char16_t>(Windows1251::byteToChar(static_cast<unsigned char>(byte))));
    return text;
}

QByteArray encodeWindows1251(QStringView text, qsizetype* firstUnencodable)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    *firstUnencodable = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = Windows1251::charToByte(text[i].unicode());
        if (!byte) {
            *firstUnencodable = i;
            // Stops here, so bytes holds exactly the characters before the reported index.
            break;
        }
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}
