// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppLocations.h"

#include "SettingsFolders.h"
#include "result/LosslessFileName.h"
#include "result/ResultFileBytes.h"
#include "result/ResultKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <string>

namespace {

// Settles, when an AppLocations is built, which settings file counts and which folder holds Data
// and Results; the members that read keys work from those stored paths. forProgram hands over to
// portable when a settings file stands beside the program, and otherwise picks among the
// configuration folders. The places passed over are kept so that resultKey can name them in its
// message.
const QString kDocumentsFolder = QStringLiteral("Tarpen");

// "/opt/x" and "/opt/x/" both give "/opt/x/", so forProgram can compare folders as plain strings.
// A relative folder is taken from the current one; symbolic links are not resolved.
QString withSlash(const QString& folder)
{
    return QDir(folder).absolutePath() + QLatin1Char('/');
}

QString shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

AppLocations AppLocations::portable(const QString& folder)
{
    AppLocations locations;
    locations.m_portable = true;
    locations.m_folder = withSlash(folder);
    locations.m_settingsFile = locations.m_folder + QLatin1String(ResultKeySetting::kFileName);
    return locations;
}

AppLocations AppLocations::forProgram(const QString& programFolder)
{
    return forProgram(programFolder, installedProgramFolder());
}

AppLocations AppLocations::forProgram(const QString& programFolder, const QString& installedFolder)
{
    const QString besideProgram = withSlash(programFolder) + QLatin1String(ResultKeySetting::kFileName);
    // A folder of that name does not count, only a file.
    if (QFileInfo(besideProgram).isFile())
        return portable(programFolder);

    AppLocations locations;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    locations.m_folder = withSlash(QDir(documents).filePath(kDocumentsFolder));

    // The user's own configuration folder first, then the system-wide ones.
    QStringList candidates;
    for (const QString& folder : settingsFolders())
        candidates << QDir(folder).filePath(QLatin1String(ResultKeySetting::kFileName));
    // Stays 0 when no candidate exists, so the first one is named as the settings file. With only
    // the second of A, B, C present, B is taken and A, C remain as the others. takeAt needs at
    // least one candidate, so settingsFolders must not return an empty list.
    qsizetype found = 0;
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        if (QFileInfo(candidates[index]).isFile()) {
            found = index;
            break;
        }
    }
    locations.m_settingsFile = candidates.takeAt(found);
    locations.m_otherSettingsFiles = candidates;
    // An empty installedFolder matches no program, so the place beside the program is then still
    // offered.
    locations.m_besideProgram = installedFolder.isEmpty() || withSlash(installedFolder) != withSlash(programFolder)
                                    ? besideProgram
                                    : QString();
    return locations;
}

ResultKeySetting AppLocations::resultKey() const
{
    // A portable setup has a single place for the file, so no others are named.
    if (m_portable)
        return ResultKeySetting::fromSettingsFile(m_settingsFile);
    QStringList places;
    QStringList others;
    for (const QString& other : m_otherSettingsFiles)
        others << shown(other);
    if (!others.isEmpty())
        places << QCoreApplication::translate("AppLocations", "для всех пользователей — %1")
                      .arg(others.join(QStringLiteral(", ")));
    if (!m_besideProgram.isEmpty())
        places << QCoreApplication::translate("AppLocations", "рядом с программой — %1 (тогда Data и Results тоже там)")
                      .arg(shown(m_besideProgram));
    if (places.isEmpty())
        return ResultKeySetting::fromSettingsFile(m_settingsFile);
    return ResultKeySetting::fromSettingsFile(
        m_settingsFile, QCoreApplication::translate("AppLocations", "; он может лежать и в другом месте: ")
                            + places.join(QStringLiteral("; ")));
}

QByteArray AppLocations::pseudonymKey() const
{
    // Read as the key is: a regular file only, without blocking, bounded.
    std::optional<std::string> ini;
    // An OpenFileError leaves ini unset and the search runs over an empty text; any other
    // exception goes on to the caller.
    try {
        ini = readRegularFileBytes(fileSystemPath(m_settingsFile), ResultKeySetting::kMaxFileSize);
    } catch (const OpenFileError&) { }
    const auto value = findIniValue(ini.value_or(std::string()), "Research", "PseudonymKey");
    if (!value || value->empty()) {
        // toStdString gives UTF-8, which errorText expects when it turns what() back into a
        // QString.
        throw PseudonymKeyError(QCoreApplication::translate(
                                    "AppLocations",
                                    "Нет секрета для псевдонимов: задайте его в файле настроек %1, в разделе "
                                    "[Research], строкой PseudonymKey= и длинной случайной строкой, известной только "
                                    "лаборатории")
                                    .arg(shown(m_settingsFile))
                                    .toStdString());
    }
    return QByteArray::fromStdString(*value);
}
