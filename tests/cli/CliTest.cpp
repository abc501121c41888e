#include "ResultFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kKey = "\xDE"; // Ю

struct Run {
    int ExitCode = -1;
    QByteArray Output;
    QString Error;
};

Run RunCli(const QStringList& arguments, const QString& program = QStringLiteral(TARPEN_CLI),
           const QString& locale = QStringLiteral("ru_RU.UTF-8"))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

QByteArray ExpectedAnalysis(const QList<QByteArray>& lines)
{
    QList<QByteArray> memo{lines[0], "", lines[1], ""};
    memo << lines.mid(3, 6) << "" << lines.mid(11);
    return ResultFixture::Join(memo);
}

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void analysisIsTheSavedText();
    void analysisFailures_data();
    void analysisFailures();
    void decimalSeparatorFollowsRegionalSettings_data();
    void decimalSeparatorFollowsRegionalSettings();
    void keyFromIniBesideTheTool();
    void scrambleRoundTrip();
    void usageErrors_data();
    void usageErrors();

private:
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Dir->filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
        return file.fileName();
    }
    QString WriteResult(const QString& name, const QList<QByteArray>& lines)
    {
        return WriteFile(name, ResultFixture::Scrambled(ResultFixture::Join(lines), kKey));
    }

    std::unique_ptr<QTemporaryDir> Dir;
};

void CliTest::init()
{
    Dir = std::make_unique<QTemporaryDir>();
}

void CliTest::analysisIsTheSavedText()
{
    const QList<QByteArray> lines = ResultFixture::Lines();
    const Run run = RunCli({"analysis", "--key", "Ю", WriteResult("a.txt", lines)});
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.ExitCode, 0);
    QCOMPARE(run.Output, ExpectedAnalysis(lines));
}

void CliTest::analysisFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << QStringList{"--key", "Ю", "missing.txt"} << "Cannot open file %1/missing.txt.\n";
    QTest::newRow("wrong key") << QStringList{"--key", "#7", "a.txt"} << "'";
    QTest::newRow("unusable key") << QStringList{"--key", "#0", "a.txt"}
                                  << "Ключ ResultKey в параметре --key записан неверно: допустимы символы кодировки "
                                     "Windows-1251 и коды #1–#255.\n";
    QTest::newRow("empty key") << QStringList{"--key", "", "a.txt"}
                               << "В параметре --key не задан ключ ResultKey (раздел [General])\n";
}

void CliTest::analysisFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    WriteResult("a.txt", ResultFixture::Lines());
    QDir::setCurrent(Dir->path());

    const Run run = RunCli(QStringList{"analysis"} + arguments);
    QCOMPARE(run.ExitCode, 1);
    QCOMPARE(run.Output, QByteArray());
    if (error.contains(QLatin1String("%1")))
        QCOMPARE(run.Error, error.arg(QDir::toNativeSeparators(Dir->path())));
    else
        QVERIFY2(run.Error.startsWith(error) && run.Error.endsWith(QLatin1String("\n")), qPrintable(run.Error));
}

void CliTest::decimalSeparatorFollowsRegionalSettings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    QTest::newRow("Russian reads the comma") << "ru_RU.UTF-8" << "";
    QTest::newRow("English refuses it") << "en_US.UTF-8" << "'  14,5 ' is not a valid floating point value.\n";
}

void CliTest::decimalSeparatorFollowsRegionalSettings()
{
    QFETCH(QString, locale);
    QFETCH(QString, error);
    const Run run = RunCli({"analysis", "--key", "Ю", WriteResult("a.txt", ResultFixture::Lines())},
                           QStringLiteral(TARPEN_CLI), locale);
    QCOMPARE(run.Error, error);
    QCOMPARE(run.ExitCode, error.isEmpty() ? 0 : 1);
}

void CliTest::keyFromIniBesideTheTool()
{
    const QString tool = Dir->filePath("tarpen-cli");
    QVERIFY(QFile::copy(QStringLiteral(TARPEN_CLI), tool));
    const QString result = WriteResult("a.txt", ResultFixture::Lines());

    const Run withoutIni = RunCli({"analysis", result}, tool);
    QCOMPARE(withoutIni.ExitCode, 1);
    QVERIFY2(withoutIni.Error.startsWith(QStringLiteral("Не найден файл настроек ")), qPrintable(withoutIni.Error));

    WriteFile("tarpen.ini", "[General]\r\nResultKey=#222\r\n");
    const Run withIni = RunCli({"analysis", result}, tool);
    QCOMPARE(withIni.Error, QString());
    QCOMPARE(withIni.Output, ExpectedAnalysis(ResultFixture::Lines()));
}

void CliTest::scrambleRoundTrip()
{
    QByteArray plain = ResultFixture::Join(ResultFixture::Lines());
    plain += QByteArray("\0\r\n\n\r", 5);
    const QString plainFile = WriteFile("plain.txt", plain);

    QCOMPARE(RunCli({"scramble", "--key", "a#13b", plainFile, Dir->filePath("s.cry")}).ExitCode, 0);
    QCOMPARE(RunCli({"scramble", "--key", "a#13b", Dir->filePath("s.cry"), Dir->filePath("back.txt")}).ExitCode, 0);
    QFile back(Dir->filePath("back.txt"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), plain);

    const Run intoMissingFolder = RunCli({"scramble", "--key", "x", plainFile, Dir->filePath("no/such.cry")});
    QCOMPARE(intoMissingFolder.ExitCode, 1);
    QCOMPARE(intoMissingFolder.Error,
             QStringLiteral("Cannot create file %1.\n").arg(QDir::toNativeSeparators(Dir->filePath("no/such.cry"))));
}

void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"show"};
    QTest::newRow("analysis without file") << QStringList{"analysis"};
    QTest::newRow("unknown option") << QStringList{"analysis", "--kez", "x", "a.txt"};
    QTest::newRow("scramble without key") << QStringList{"scramble", "a", "b"};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = RunCli(arguments);
    QCOMPARE(run.ExitCode, 2);
    QVERIFY(run.Error.contains(QLatin1String("Usage: tarpen-cli")));
}

QTEST_GUILESS_MAIN(CliTest)
#include "CliTest.moc"
