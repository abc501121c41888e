// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogStateBlocker.h"

#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <iterator>
#include <windows.h>
#endif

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
#elif defined(Q_OS_WIN)
// The keys below HKEY_CURRENT_USER that QSettings(UserScope, "QtProject")
// writes the dialog's group "FileDialog" into, the outermost first.
const wchar_t* const kStateKeys[] = {
    L"Software\\QtProject",
    L"Software\\QtProject\\OrganizationDefaults",
    L"Software\\QtProject\\OrganizationDefaults\\FileDialog",
};

bool keyExists(const wchar_t* key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}
#endif

} // namespace

DialogStateBlocker::DialogStateBlocker()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    pointUserSettingsTo(kNowhere);
#elif defined(Q_OS_WIN)
    while (m_keysBefore < static_cast<int>(std::size(kStateKeys)) && keyExists(kStateKeys[m_keysBefore]))
        ++m_keysBefore;
#endif
}

DialogStateBlocker::~DialogStateBlocker()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Back to Qt's own place for user settings.
    pointUserSettingsTo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
#elif defined(Q_OS_WIN)
    // The outermost key that is new holds all the dialog wrote; a state
    // that was there before (another Qt program's) stays.
    if (m_keysBefore < static_cast<int>(std::size(kStateKeys)))
        RegDeleteTreeW(HKEY_CURRENT_USER, kStateKeys[m_keysBefore]);
#endif
}
