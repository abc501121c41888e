// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogStateBlocker.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// A path below a device file: no folder can be made there, so the settings
// file is neither found nor created, and QSettings fails without a word.
const QString kNowhere = QStringLiteral("/dev/null");

void pointUserSettingsTo(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
#endif

} // namespace

DialogStateBlocker::DialogStateBlocker()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    pointUserSettingsTo(kNowhere);
#endif
}

DialogStateBlocker::~DialogStateBlocker()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Back to Qt's own place for user settings.
    pointUserSettingsTo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#endif
}
