#pragma once

// What the subcommands of tarpen-cli share: option parsing with a usage line,
// exit statuses, and output to the standard streams.

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class ResultKeySetting;

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

class CommandLine
{
public:
    explicit CommandLine(const QString& usage);

    QCommandLineParser Parser;

    // The option --key KEY, in the syntax of the setting ResultKey.
    void AddKeyOption();
    bool HasKey() const;
    // The key given with --key, or else the one of tarpen.ini beside the tool.
    ResultKeySetting Key() const;

    // Parses the arguments after the command's name; on an error or a wrong
    // number of positional arguments prints the usage and returns false.
    bool Parse(const QStringList& arguments, int minPositional, int maxPositional);
    // Prints the usage; returns kUsageError.
    int UsageError() const;

private:
    QString Usage;
    const QCommandLineOption KeyOption{QStringLiteral("key"), QStringLiteral("The scrambling key."), QStringLiteral("KEY")};
};

void PrintError(const QString& message);
void WriteToStandardOutput(const QByteArray& bytes);
