// SPDX-License-Identifier: GPL-3.0-or-later

// The window's command line: --help and --version answer without a screen,
// and more than one result file is refused.

#include <QProcess>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString output;
    QString error;
};

// The window program without any display or platform of its own: only what
// needs no screen can succeed.
Run runWindow(const QStringList& arguments, const QString& platform = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so that the program cannot borrow the tester's display or platform; otherwise an
    // answer that needs a screen could still succeed here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // Set after the removal, so a platform the caller names is the only one the program sees.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARPEN_WINDOW), arguments);
    // A program that hangs is ended after 30 seconds instead of outliving the test.
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class StartupOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutScreen_data();
    void answersWithoutScreen();
    void oneFileAtATime();
};

void StartupOptionsTest::answersWithoutScreen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // its start
    const QString version = QStringLiteral("Tarpen " TARPEN_VERSION "\n");
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: ";
    // The option wins even behind a file name, and the file need not exist.
    QTest::newRow("-h after a file") << QStringList{"a.txt", "-h"} << "Usage: ";
}

void StartupOptionsTest::answersWithoutScreen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const Run run = runWindow(arguments);
    // Checked first: a complaint about a missing display would show up here and explain the
    // failure.
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.startsWith(output), qPrintable(run.output));
    if (output.startsWith(QLatin1String("Usage")))
        QVERIFY2(run.output.contains(QLatin1String("[FILE]")), qPrintable(run.output));
}

void StartupOptionsTest::oneFileAtATime()
{
    // The refusal is tested with a platform that needs no display, unlike the answers above.
    const Run run = runWindow({"a.txt", "b.txt"}, QStringLiteral("offscreen"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.error.contains(QLatin1String("One result file at a time.")), qPrintable(run.error));
}

// This process only starts another one, so it needs no GUI application itself.
QTEST_GUILESS_MAIN(StartupOptionsTest)
#include "StartupOptionsTest.moc"
