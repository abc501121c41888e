// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The setting ResultKey, read once at start-up from the settings file
// tarpen.ini. An unusable setting is kept as its message, raised by key() when
// Open needs the key. The key itself never appears in any message.

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>

class ResultKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ResultKeySetting
{
public:
    static constexpr const char* kFileName = "tarpen.ini";
    // Far more than any settings file needs: a larger one is not read.
    static constexpr std::int64_t kMaxFileSize = 64 * 1024;

    // From the INI file in the given folder.
    static ResultKeySetting fromIniFile(const QString& folder);
    // From the given INI file; whereElse completes the message of a missing
    // file with the other places where it may stand.
    static ResultKeySetting fromSettingsFile(const QString& fileName, const QString& whereElse = {});
    // From text in the setting's syntax; origin completes the messages
    // ("В <origin> не задан ключ ResultKey", e.g. "файле настроек C:\\t.ini").
    static ResultKeySetting fromText(const QString& text, const QString& origin);

    // The key bytes; raises ResultKeyError when the setting is unusable.
    const std::string& key() const;

private:
    enum class Origin { SettingsFile, Option };
    static ResultKeySetting fromText(const QString& text, const QString& origin, Origin kind);

    std::string m_keyBytes;
    QString m_problem;
};
