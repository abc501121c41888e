#include "ResultFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kKey = "\xDE"; // Ю

struct Run
{
    int exitCode = -1;
    QByteArray output;
    QString error;
};

Run runCli(const QStringList& arguments, const QString& program = QStringLiteral(TARPEN_CLI),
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

QByteArray expectedAnalysis(const QList<QByteArray>& lines)
{
    QList<QByteArray> memo{lines[0], "", lines[1], ""};
    memo << lines.mid(3, 6) << "" << lines.mid(11);
    return ResultFixture::join(memo);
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
    void wrongKeyHintOnSecondLine();
    void decimalSeparatorFollowsRegionalSettings_data();
    void decimalSeparatorFollowsRegionalSettings();
    void keyFromIniBesideTheTool();
    void scrambleRoundTrip();
    void exportWritesGoodResultsAndReportsBadOnes();
    void exportIsTheSameInOneOrSeveralProcesses();
    void usageErrors_data();
    void usageErrors();
    void parserErrorsFollowTheLanguage_data();
    void parserErrorsFollowTheLanguage();

private:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir->filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
        return file.fileName();
    }
    QString writeResult(const QString& name, const QList<QByteArray>& lines)
    {
        return writeFile(name, ResultFixture::scrambled(ResultFixture::join(lines), kKey));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void CliTest::analysisIsTheSavedText()
{
    const QList<QByteArray> lines = ResultFixture::lines();
    const Run run = runCli({"analysis", "--key", "Ю", writeResult("a.txt", lines)});
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, expectedAnalysis(lines));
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
    writeResult("a.txt", ResultFixture::lines());
    QDir::setCurrent(m_dir->path());

    const Run run = runCli(QStringList{"analysis"} + arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    if (error.contains(QLatin1String("%1")))
        QCOMPARE(run.error, error.arg(QDir::toNativeSeparators(m_dir->path())));
    else
        QVERIFY2(run.error.startsWith(error) && run.error.endsWith(QLatin1String("\n")), qPrintable(run.error));
}

void CliTest::wrongKeyHintOnSecondLine()
{
    writeResult("a.txt", ResultFixture::lines());
    // The key typed in the wrong case leaves control bytes, not text.
    const Run run = runCli({"analysis", "--key", "ю", m_dir->filePath("a.txt")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    QCOMPARE(run.error, QStringLiteral("'' is not a valid floating point value.\n"
                                       "Возможно, ключ ResultKey не подходит к этому файлу.\n"));
}

void CliTest::decimalSeparatorFollowsRegionalSettings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    QTest::newRow("Russian reads the comma") << "ru_RU.UTF-8"
                                             << "";
    QTest::newRow("English refuses it") << "en_US.UTF-8"
                                        << "'  14,5 ' is not a valid floating point value.\n";
}

void CliTest::decimalSeparatorFollowsRegionalSettings()
{
    QFETCH(QString, locale);
    QFETCH(QString, error);
    const Run run = runCli({"analysis", "--key", "Ю", writeResult("a.txt", ResultFixture::lines())},
                           QStringLiteral(TARPEN_CLI), locale);
    QCOMPARE(run.error, error);
    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
}

void CliTest::keyFromIniBesideTheTool()
{
    const QString tool = m_dir->filePath("tarpen-cli");
    QVERIFY(QFile::copy(QStringLiteral(TARPEN_CLI), tool));
    const QString result = writeResult("a.txt", ResultFixture::lines());

    const Run withoutIni = runCli({"analysis", result}, tool);
    QCOMPARE(withoutIni.exitCode, 1);
    QVERIFY2(withoutIni.error.startsWith(QStringLiteral("Не найден файл настроек ")), qPrintable(withoutIni.error));

    writeFile("tarpen.ini", "[General]\r\nResultKey=#222\r\n");
    const Run withIni = runCli({"analysis", result}, tool);
    QCOMPARE(withIni.error, QString());
    QCOMPARE(withIni.output, expectedAnalysis(ResultFixture::lines()));
}

void CliTest::scrambleRoundTrip()
{
    QByteArray plain = ResultFixture::join(ResultFixture::lines());
    plain += QByteArray("\0\r\n\n\r", 5);
    const QString plainFile = writeFile("plain.txt", plain);

    QCOMPARE(runCli({"scramble", "--key", "a#13b", plainFile, m_dir->filePath("s.cry")}).exitCode, 0);
    QCOMPARE(runCli({"scramble", "--key", "a#13b", m_dir->filePath("s.cry"), m_dir->filePath("back.txt")}).exitCode, 0);
    QFile back(m_dir->filePath("back.txt"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), plain);

    const Run intoMissingFolder = runCli({"scramble", "--key", "x", plainFile, m_dir->filePath("no/such.cry")});
    QCOMPARE(intoMissingFolder.exitCode, 1);
    QCOMPARE(intoMissingFolder.error,
             QStringLiteral("Cannot create file %1.\n").arg(QDir::toNativeSeparators(m_dir->filePath("no/such.cry"))));
}

void CliTest::exportWritesGoodResultsAndReportsBadOnes()
{
    QList<QByteArray> second = ResultFixture::lines();
    second[2] = "0042, \"quoted\"";
    QList<QByteArray> escaping = ResultFixture::lines();
    escaping[2] = "../escape";
    const QStringList files{writeResult("a.txt", ResultFixture::lines()),
                            writeFile("noise.txt", "\x01\x02 noise"),
                            writeResult("b.cry", second),
                            writeResult("same stem.txt", ResultFixture::lines()),
                            m_dir->filePath("missing.txt"),
                            writeResult("escape.txt", escaping)};
    const QString out = m_dir->filePath("out");

    const Run run = runCli(
        QStringList{"export", "--key", "Ю", "--out", out, "--jobs", "3", "--summary", m_dir->filePath("summary.csv")}
        + files);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    const QStringList errors = run.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors[0], files[1] + ": '' is not a valid floating point value.");
    QVERIFY2(errors[1].startsWith(files[3] + ": FileStem «0017» уже записан"), qPrintable(errors[1]));
    QCOMPARE(errors[2], files[4] + ": Cannot open file " + QDir::toNativeSeparators(files[4]) + ".");
    QVERIFY2(errors[3].startsWith(files[5] + ": FileStem «../escape» не может быть именем файла"),
             qPrintable(errors[3]));

    QStringList written = QDir(out).entryList(QDir::Files);
    written.sort();
    QCOMPARE(written, QStringList({"0017 Orka7.gif", "0017 Orka7.txt", "0042, \"quoted\" Orka7.gif",
                                   "0042, \"quoted\" Orka7.txt"}));
    QCOMPARE(QDir(m_dir->path()).entryList({"*Orka7*", "escape*"}, QDir::Files), QStringList{"escape.txt"});
    QFile analysis(QDir(out).filePath("0017 Orka7.txt"));
    QVERIFY(analysis.open(QIODevice::ReadOnly));
    QCOMPARE(analysis.readAll(), expectedAnalysis(ResultFixture::lines()));

    QFile summary(m_dir->filePath("summary.csv"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = summary.readAll().split('\n');
    QCOMPARE(rows.size(), 4); // header, two results, and the end of the last line
    QVERIFY(rows[0].startsWith("file,FileStem,SubjectLine,mean,SD,task1 time,task1 N+,task1 N-,task1 Nadd,"));
    QCOMPARE(rows[1], (files[0]
                       + ",0017,17. Петров П.П. 12.03.2004,14.5,3.25,12.5,7,2,1,15.25,6,0,0,19,5,3,2,"
                         "9.75,8,1,0,21,4,4,3\r")
                          .toUtf8());
    QVERIFY2(rows[2].startsWith((files[2] + ",\"0042, \"\"quoted\"\"\",").toUtf8()), rows[2].constData());
}

void CliTest::exportIsTheSameInOneOrSeveralProcesses()
{
    QList<QByteArray> second = ResultFixture::lines();
    second[2] = "0042";
    second[17] = ResultFixture::taskRow(4, "9", "0", "11,25", "5");
    const QStringList files{writeResult("a.txt", ResultFixture::lines()), writeResult("b.txt", second)};
    const auto exportWith = [&](const QString& jobs) {
        const QString out = m_dir->filePath("out" + jobs);
        const Run run = runCli(QStringList{"export", "--key", "Ю", "--out", out, "--jobs", jobs} + files);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.error, QString()); // and no progress line: standard error is not a terminal
    };
    exportWith("1");
    exportWith("2");
    for (const char* name : {"0017 Orka7.gif", "0017 Orka7.txt", "0042 Orka7.gif", "0042 Orka7.txt"}) {
        QFile one(m_dir->filePath(QStringLiteral("out1/") + name));
        QFile two(m_dir->filePath(QStringLiteral("out2/") + name));
        QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
        QCOMPARE(one.readAll(), two.readAll());
    }
}

void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"show"};
    QTest::newRow("analysis without file") << QStringList{"analysis"};
    QTest::newRow("unknown option") << QStringList{"analysis", "--kez", "x", "a.txt"};
    QTest::newRow("scramble without key") << QStringList{"scramble", "a", "b"};
    QTest::newRow("export without files") << QStringList{"export", "--key", "x"};
    QTest::newRow("export with no jobs") << QStringList{"export", "--jobs", "0", "a.txt"};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.error.contains(QLatin1String("Usage: tarpen-cli")));
}

void CliTest::parserErrorsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    QTest::newRow("Russian") << "ru_RU.UTF-8"
                             << "Неизвестный параметр «kez».\nUsage: tarpen-cli analysis [--key KEY] FILE\n";
    QTest::newRow("English") << "en_US.UTF-8"
                             << "Unknown option 'kez'.\nUsage: tarpen-cli analysis [--key KEY] FILE\n";
}

void CliTest::parserErrorsFollowTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, error);
    // Qt's own message in the user's language; the tool's usage line as it is.
    const Run run = runCli({"analysis", "--kez", "x", "a.txt"}, QStringLiteral(TARPEN_CLI), locale);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.error, error);
}

QTEST_GUILESS_MAIN(CliTest)
#include "CliTest.moc"
