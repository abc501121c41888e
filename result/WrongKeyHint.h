// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A result unscrambled with the wrong key is not text: most of its bytes come
// out as control characters, and its first number fails to convert. When a
// conversion of Open fails on such a text, the failure says that the key may
// not fit the file.

#include "Conversions.h"
#include "base/ErrorHint.h"

#include <string_view>

// The hint of a conversion that failed on a text that is plainly not text.
inline constexpr std::string_view kWrongKeyHint = "Возможно, ключ ResultKey не подходит к этому файлу.";

// True when more than a tenth of the bytes are control bytes below 0x20 other
// than CR, LF and TAB. An empty text is not "plainly not text".
bool isPlainlyNotText(std::string_view text);

// A conversion error with kWrongKeyHint; what() is the conversion's message.
class WrongKeyConversionError : public ConversionError, public ErrorHint
{
public:
    explicit WrongKeyConversionError(const ConversionError& error);
};
