// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultKeySetting.h"

#include "ResultKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr char kSection[] = "General";
constexpr char kKeyName[] = "ResultKey";

} // namespace

ResultKeySetting ResultKeySetting::fromIniFile(const QString& folder)
{
    return fromSettingsFile(QDir(folder).filePath(kFileName));
}

ResultKeySetting ResultKeySetting::fromSettingsFile(const QString& fileName, const QString& whereElse)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ResultKeySetting setting;
        setting.m_problem = QCoreApplication::translate(
                                "ResultKeySetting", "Не найден файл настроек %1 с ключом ResultKey (раздел [General])")
                                .arg(shownName)
                            + whereElse;
        return setting;
    }
    const QByteArray ini = file.readAll();
    const auto value = findIniValue(std::string_view(ini.constData(), ini.size()), kSection, kKeyName);
    return fromText(value ? QString::fromStdString(*value) : QString(),
                    QCoreApplication::translate("ResultKeySetting", "файле настроек %1").arg(shownName),
                    Origin::SettingsFile);
}

ResultKeySetting ResultKeySetting::fromText(const QString& text, const QString& origin)
{
    return fromText(text, origin, Origin::Option);
}

ResultKeySetting ResultKeySetting::fromText(const QString& text, const QString& origin, Origin kind)
{
    ResultKeySetting setting;
    const auto key = parseResultKey(text.toStdString());
    if (!key) {
        setting.m_problem
            = QCoreApplication::translate(
                  "ResultKeySetting", "Ключ ResultKey в %1 записан неверно: допустимы символы кодировки Windows-1251 "
                                      "и коды #1–#255")
                  .arg(origin);
    } else if (key->empty()) {
        // A settings file names its section; an option has none.
        setting.m_problem
            = (kind == Origin::SettingsFile
                   ? QCoreApplication::translate("ResultKeySetting", "В %1 не задан ключ ResultKey (раздел [General])")
                   : QCoreApplication::translate("ResultKeySetting", "В %1 не задан ключ ResultKey"))
                  .arg(origin);
    } else {
        setting.m_keyBytes = *key;
    }
    return setting;
}

const std::string& ResultKeySetting::key() const
{
    if (!m_problem.isEmpty())
        throw ResultKeyError(m_problem.toStdString());
    return m_keyBytes;
}
