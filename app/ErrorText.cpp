// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorText.h"

#include "base/ErrorHint.h"
#include "base/Progress.h"

// Turns a caught exception into the text shown to the user, recognising hints and aborts by the
// object's dynamic type.
QString withFullStop(const QString& message)
{
    // "Failed" gains a stop; "Failed." and "Failed!" stay as they are, "!" having a lower code.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString errorText(const std::exception& error)
{
    QString text = withFullStop(QString::fromUtf8(error.what()));
    if (const auto* hint = dynamic_cast<const ErrorHint*>(&error); hint && !hint->hint().empty())
        text += QLatin1Char('\n') + QString::fromStdString(hint->hint());
    return text;
}

bool isAbort(const std::exception& error)
{
    return dynamic_cast<const Aborted*>(&error) != nullptr;
}
