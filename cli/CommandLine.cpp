#include "CommandLine.h"

#include "result/ResultKeySetting.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

CommandLine::CommandLine(const QString& usage)
    : Usage(usage)
{
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

bool CommandLine::Parse(const QStringList& arguments, int minPositional, int maxPositional)
{
    if (!Parser.parse(QStringList{QStringLiteral("tarpen-cli")} + arguments)) {
        PrintError(Parser.errorText());
    } else {
        const auto count = Parser.positionalArguments().size();
        if (count >= minPositional && count <= maxPositional)
            return true;
    }
    UsageError();
    return false;
}

int CommandLine::UsageError() const
{
    PrintError(QStringLiteral("Usage: tarpen-cli ") + Usage);
    return kUsageError;
}

void CommandLine::AddKeyOption()
{
    Parser.addOption(KeyOption);
}

bool CommandLine::HasKey() const
{
    return Parser.isSet(KeyOption);
}

ResultKeySetting CommandLine::Key() const
{
    if (HasKey())
        return ResultKeySetting::FromText(Parser.value(KeyOption), QStringLiteral("параметре --key"));
    return ResultKeySetting::FromIniFile(QCoreApplication::applicationDirPath());
}

void PrintError(const QString& message)
{
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

void WriteToStandardOutput(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}
