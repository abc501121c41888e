// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// When a conversion of Open fails, what is most likely wrong, said as a
// second line under the conversion's message: the file is empty; its
// numbers are written with the other decimal separator than the regional
// settings'; or the key does not fit the file, because another key would
// open it. Each hint is tested, never guessed from the look of the text.

#include "Conversions.h"
#include "ResultLoader.h"
#include "base/ErrorHint.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kWrongKeyHint = "Возможно, ключ ResultKey не подходит к этому файлу.";
inline constexpr std::string_view kEmptyFileHint = "Файл пуст.";

// A conversion error of Open with the hint at its cause; what() is the
// conversion's message.
class HintedConversionError : public ConversionError, public ErrorHint
{
public:
    HintedConversionError(const ConversionError& error, std::string hint);
};

// Whether Open's conversions (the mean, SD and the five task rows) all
// succeed on these lines.
bool conversionsSucceed(const ResultText& lines, char decimalSeparator);

// Whether a key of one character other than key opens the file whose text,
// unscrambled with key, is plain. Only the lines that Open converts are
// unscrambled with each key tried, so a large file costs one pass over its
// bytes.
bool anotherKeyOpens(std::string_view plain, std::string_view key, char decimalSeparator);

// The hint for a conversion of Open that failed on lines, the text of the
// file unscrambled with key read with decimalSeparator; empty when none fits.
std::string openFailureHint(const ResultText& lines, std::string_view key, char decimalSeparator);

// loadResult with a failing conversion's error completed by its hint
// (a HintedConversionError), when one fits.
void loadResultExplained(const ResultText& lines, std::string_view key, char decimalSeparator, ResultSink& sink);
