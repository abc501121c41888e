#pragma once

// What the subcommands of tarpen-cli share: option parsing with a usage line,
// exit statuses, and output to the standard streams.

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

class CommandLine
{
public:
    explicit CommandLine(const QString& usage);

    QCommandLineParser Parser;

    // Parses the arguments after the command's name; on an error or a wrong
    // number of positional arguments prints the usage and returns false.
    bool Parse(const QStringList& arguments, int minPositional, int maxPositional);
    // Prints the usage; returns kUsageError.
    int UsageError() const;

private:
    QString Usage;
};

void PrintError(const QString& message);
void WriteToStandardOutput(const QByteArray& bytes);
