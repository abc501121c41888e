// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include "app/AppLocations.h"
#include "app/ErrorText.h"

#include "base/ErrorHint.h"

#include "result/ResultKeySetting.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Standard output took fewer bytes than were written to it (a full disk, a
// closed stream): the system's reason is the hint under the message.
class StandardOutputError : public std::runtime_error, public ErrorHint
{
public:
    // The reason is an errno value, which generic_category puts into words; the full stop makes a
    // sentence of it for the hint.
    explicit StandardOutputError(int reason)
        : std::runtime_error("Cannot write to standard output")
        , ErrorHint(std::error_code(reason, std::generic_category()).message() + '.')
    { }
};

} // namespace

CommandLine::CommandLine(const QString& usage)
    : m_usage(usage)
{
    // An argument -key is then read as --key, not as the three short options k, e and y.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

bool CommandLine::parse(const QStringList& arguments, int minPositional, int maxPositional)
{
    // The parser skips the first entry as the program's name, so one is put in front. parse()
    // returns false on an error, where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("tarpen-cli")} + arguments)) {
        printError(parser.errorText());
    } else {
        const auto count = parser.positionalArguments().size();
        if (count >= minPositional && count <= maxPositional)
            return true;
    }
    usageError();
    return false;
}

int CommandLine::usageError() const
{
    printError(QCoreApplication::translate("CommandLine", "Usage: tarpen-cli ") + m_usage);
    return kUsageError;
}

void CommandLine::addKeyOption()
{
    // Must run before parse(), which rejects an option it has not been told of.
    parser.addOption(m_keyOption);
}

bool CommandLine::hasKey() const
{
    return parser.isSet(m_keyOption);
}

ResultKeySetting CommandLine::key() const
{
    // A key on the command line wins, and the settings are then not consulted at all.
    if (hasKey())
        return ResultKeySetting::fromText(parser.value(m_keyOption),
                                          QCoreApplication::translate("CommandLine", "параметре --key"));
    return AppLocations::forProgram(QCoreApplication::applicationDirPath()).resultKey();
}

void printError(const QString& message)
{
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

int reportingErrors(const std::function<void()>& work)
{
    try {
        // Only exceptions derived from std::exception become kFailure; others pass through to the
        // caller.
        work();
    } catch (const std::exception& error) {
        printError(errorText(error));
        return kFailure;
    }
    return kSuccess;
}

void writeToStandardOutput(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    // In text mode each newline byte would go out as carriage return and newline. The mode stays
    // set after this call.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const auto size = static_cast<std::size_t>(bytes.size());
    // A small output is only buffered by fwrite: the flush is what fails.
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        // Saved before another library call can change errno. Clearing the stream's error flag
        // keeps this failure from showing up in later checks of stdout.
        const int reason = errno;
        std::clearerr(stdout);
        throw StandardOutputError(reason);
    }
}
