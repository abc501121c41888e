// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The system's reason for a failure as a message shows it on the line under
// "Cannot create file ...": the system's own text with a full stop.

#include <QString>

#include <system_error>

inline QString systemReason(std::errc code)
{
    return QString::fromStdString(std::make_error_code(code).message()) + QLatin1Char('.');
}
