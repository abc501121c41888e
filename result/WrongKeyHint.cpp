// SPDX-License-Identifier: GPL-3.0-or-later

#include "WrongKeyHint.h"

#include <algorithm>
#include <string>

// Judges a text by its share of control bytes, which loadResult uses to choose the error.
bool isPlainlyNotText(std::string_view text)
{
    const auto controls = std::ranges::count_if(text, [](char character) {
        const auto byte = static_cast<unsigned char>(character);
        return byte < 0x20 && byte != '\r' && byte != '\n' && byte != '\t';
    });
    // Multiplying avoids a rounded division: of 100 bytes, 10 controls give false and 11 true.
    return static_cast<std::size_t>(controls) * 10 > text.size();
}

WrongKeyConversionError::WrongKeyConversionError(const ConversionError& error)
    : ConversionError(error)
    , ErrorHint(std::string(kWrongKeyHint))
{ }
