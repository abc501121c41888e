// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs tarpen-cli (or another program) as a process, as a script would, and
// keeps what it said and how it ended.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Run
{
    int exitCode = -1;
    QByteArray output;
    QString error;
};

inline Run runCli(const QStringList& arguments, const QString& program = QStringLiteral(TARPEN_CLI),
                  const QString& locale = QStringLiteral("ru_RU.UTF-8"),
                  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}
