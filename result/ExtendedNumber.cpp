// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExtendedNumber.h"

#ifdef __MINGW32__
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#endif

std::errc readExtended(std::string_view number, long double& value)
{
#ifdef __MINGW32__
    // strtold takes the decimal point of the C locale in force, which a
    // program may have set from the user's region.
    std::string text(number);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, std::localeconv()->decimal_point);
    char* end = nullptr;
    errno = 0;
    const long double read = __mingw_strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::errc::invalid_argument;
    if (errno == ERANGE)
        return std::errc::result_out_of_range;
    value = read;
    return std::errc();
#else
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc() && end != number.data() + number.size())
        return std::errc::invalid_argument;
    return error;
#endif
}
