// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecimalSeparator.h"

#include <QLocale>

char regionalDecimalSeparator()
{
    // The default locale is the system's unless the program chose another.
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && separator[0].unicode() < 0x80 ? separator[0].toLatin1() : '.';
}
