// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Result bytes as Qt text and back, by the lossless mapping of Windows1251.h.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

QString decodeWindows1251(std::string_view bytes);

// The bytes of a text; firstUnencodable gets the index of the first character
// that has no byte (and the result is then incomplete), or -1.
QByteArray encodeWindows1251(QStringView text, qsizetype* firstUnencodable);
