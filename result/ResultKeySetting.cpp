// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultKeySetting.h"

#include "LosslessFileName.h"
#include "ResultFileBytes.h"
#include "ResultKey.h"

#include <QCoreApplication>
#include <QDir>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// Makes a key setting from a settings file or from text given directly, and keeps a missing,
// unreadable, oversized or malformed source as a message instead of raising it. The file route
// reads the bytes, picks the value out of the INI text and joins the text route, which decodes it.
// Each factory function leaves either key bytes or a message, never both, and key() turns a stored
// message into ResultKeyError.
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
    const std::filesystem::path path = fileSystemPath(fileName);
    ResultKeySetting setting;
    // Read as result files are: a link to /dev/zero, a pipe or a huge file
    // gets a message, not a hang or all the memory.
    std::optional<std::string> ini;
    try {
        ini = readRegularFileBytes(path, kMaxFileSize);
    } catch (const OpenFileError&) {
        std::error_code error;
        // The open failed for one of several reasons, and this only chooses the message. exists()
        // follows links and returns false on an error of its own, so a dangling link or a path
        // that cannot be examined is reported as not found.
        if (!std::filesystem::exists(path, error)) {
            setting.m_problem
                = QCoreApplication::translate("ResultKeySetting",
                                              "Не найден файл настроек %1 с ключом ResultKey (раздел [General])")
                      .arg(shownName)
                  + whereElse;
        } else {
            setting.m_problem = QCoreApplication::translate(
                                    "ResultKeySetting",
                                    "Не удаётся прочитать файл настроек %1 с ключом ResultKey: это не обычный файл, "
                                    "или нет прав на его чтение")
                                    .arg(shownName);
        }
        return setting;
    }
    // Nothing without an exception means the file is above the limit; one of exactly 65536 bytes
    // is still read.
    if (!ini) {
        setting.m_problem
            = QCoreApplication::translate("ResultKeySetting", "Файл настроек %1 слишком велик (больше 64 КиБ)")
                  .arg(shownName);
        return setting;
    }
    // An absent section or key is passed on as empty text, which decodes to an empty key, so it
    // gets the same message as "ResultKey=" with no value.
    const auto value = findIniValue(*ini, kSection, kKeyName);
    // The origin phrase is already in the grammatical case that follows "В" in the messages of
    // fromText; a new origin has to be worded likewise.
    return fromText(value ? QString::fromStdString(*value) : QString(),
                    QCoreApplication::translate("ResultKeySetting", "файле настроек %1").arg(shownName),
                    Origin::SettingsFile);
}

// Text from outside a settings file is marked as an option, so the message for an empty key does
// not send the user to a section.
ResultKeySetting ResultKeySetting::fromText(const QString& text, const QString& origin)
{
    return fromText(text, origin, Origin::Option);
}

ResultKeySetting ResultKeySetting::fromText(const QString& text, const QString& origin, Origin kind)
{
    ResultKeySetting setting;
    // toStdString gives UTF-8, the encoding parseResultKey expects. Its two failures stay apart:
    // nothing for invalid text, an empty string for no key at all.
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
    // The message alone decides whether the setting is usable, so every failure path must fill it.
    // The returned reference lasts only as long as this object.
    if (!m_problem.isEmpty())
        throw ResultKeyError(m_problem.toStdString());
    return m_keyBytes;
}
