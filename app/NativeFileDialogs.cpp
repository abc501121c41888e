// SPDX-License-Identifier: GPL-3.0-or-later

#include "NativeFileDialogs.h"

// Lower-cases each pattern, puts a dot after a leading star that lacks one, and moves the proposed
// suffix's pattern to the front: "*TXT" and "*GIF" with suffix "gif" end as "(*.gif *.txt)" after
// the description.
QString nativeFileFilter(const QString& description, const QStringList& patterns, const QString& proposedSuffix)
{
    QStringList native;
    for (const QString& pattern : patterns) {
        QString named = pattern.toLower();
        if (named.startsWith(QLatin1Char('*')) && !named.startsWith(QLatin1String("*.")))
            named.insert(1, QLatin1Char('.'));
        if (!proposedSuffix.isEmpty() && named.compare(QLatin1String("*.") + proposedSuffix, Qt::CaseInsensitive) == 0)
            native.prepend(named);
        else
            native.append(named);
    }
    return description + QLatin1String(" (") + native.join(QLatin1Char(' ')) + QLatin1Char(')');
}
