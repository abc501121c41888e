#pragma once

// The setting ResultKey, read once at start-up from tarpen.ini beside the
// program. An unusable setting is kept as its message, raised by Key() when
// Open needs the key. The key itself never appears in any message.

#include <QString>

#include <stdexcept>
#include <string>

class EResultKeyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ResultKeySetting
{
public:
    static constexpr const char* kFileName = "tarpen.ini";

    // From the INI file in the given folder.
    static ResultKeySetting FromIniFile(const QString& folder);
    // From text in the setting's syntax; origin completes the messages
    // ("В <origin> не задан ключ ResultKey", e.g. "файле настроек C:\\t.ini").
    static ResultKeySetting FromText(const QString& text, const QString& origin);

    // The key bytes; raises EResultKeyError when the setting is unusable.
    const std::string& Key() const;

private:
    std::string KeyBytes;
    QString Problem;
};
