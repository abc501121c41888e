// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the settings file tarpen.ini, the Data folder and the Results folder
// live. Portable: a tarpen.ini beside the program makes that folder the home
// of everything, the way the program is kept on Windows (one folder with the
// program, its key, Data and Results). Otherwise per user: tarpen.ini in the
// user's configuration folder or in a system-wide one (SettingsFolders.h),
// and Data and Results in a Tarpen folder among the user's documents. The window and the headless tool both resolve it through
// forProgram.

#include "result/ResultKeySetting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

class PseudonymKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AppLocations
{
public:
    // Where the program in programFolder keeps its things. A program in
    // installedFolder, where the package puts it (SettingsFolders.h unless
    // given), is never offered a tarpen.ini beside it: that folder is
    // the system's.
    static AppLocations forProgram(const QString& programFolder);
    static AppLocations forProgram(const QString& programFolder, const QString& installedFolder);
    // Everything in one folder.
    static AppLocations portable(const QString& folder);

    bool isPortable() const { return m_portable; }
    // The folder of Data and Results, absolute, ending in '/'.
    QString folder() const { return m_folder; }
    // The settings file found, or else the first one looked for.
    QString settingsFile() const { return m_settingsFile; }
    // The other places where the settings file was looked for: the
    // system-wide ones, then the one beside the program unless it is the
    // installed program.
    QStringList otherSettingsFiles() const
    {
        return m_besideProgram.isEmpty() ? m_otherSettingsFiles : m_otherSettingsFiles + QStringList{m_besideProgram};
    }

    // The key of the settings file. Without one, the message names the file
    // looked for and the other places where it may stand.
    ResultKeySetting resultKey() const;
    // The lab's secret for pseudonyms, PseudonymKey in section [Research]
    // of the same settings file, as UTF-8 bytes. PseudonymKeyError, saying
    // where to put it, when there is none.
    QByteArray pseudonymKey() const;

private:
    bool m_portable = false;
    QString m_folder;
    QString m_settingsFile;
    QStringList m_otherSettingsFiles;
    QString m_besideProgram;
};
