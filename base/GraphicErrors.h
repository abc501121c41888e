// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The failures of the graphic classes. what() is the message the user sees,
// in UTF-8.

#include <stdexcept>
#include <string>

// An operation that the picture cannot take (no data, a size change, an
// encoding it cannot represent).
class InvalidGraphicOperationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A bitmap that cannot be read as a picture.
class InvalidGraphicError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kNoGIFDataMessage[] = "Нет данных для записи в формате GIF";
inline constexpr char kGIFEncodingErrorMessage[] = "Ошибка кодировки данных в формат GIF";
inline constexpr char kColorCountMessage[] = "Неверное число цветов; должно быть степенью числа 2";
inline constexpr char kGIFResizeMessage[] = "Невозможно изменить размер изображения GIF";
inline constexpr char kBitmapNotValidMessage[] = "Bitmap image is not valid";
