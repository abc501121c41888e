// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the subcommands of tarpen-cli share: option parsing with a usage line,
// exit statuses, and output to the standard streams.

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class ResultKeySetting;

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

class CommandLine
{
public:
    explicit CommandLine(const QString& usage);

    QCommandLineParser parser;

    // The option --key KEY, in the syntax of the setting ResultKey.
    void addKeyOption();
    bool hasKey() const;
    // The key given with --key, or else the one of the settings file
    // (AppLocations).
    ResultKeySetting key() const;

    // Parses the arguments after the command's name; on an error or a wrong
    // number of positional arguments prints the usage and returns false.
    bool parse(const QStringList& arguments, int minPositional, int maxPositional);
    // Prints the usage; returns kUsageError.
    int usageError() const;

private:
    QString m_usage;
    const QCommandLineOption m_keyOption{QStringLiteral("key"),
                                         QCoreApplication::translate("CommandLine", "The scrambling key."),
                                         QStringLiteral("KEY")};
};

void printError(const QString& message);
// Runs a command's work; an exception that ends it is printed as the window's
// message box words it. Returns kSuccess or kFailure.
int reportingErrors(const std::function<void()>& work);
// Writes bytes to standard output and flushes it; throws when the stream
// does not take them all, with the system's reason.
void writeToStandardOutput(const QByteArray& bytes);
