// SPDX-License-Identifier: GPL-3.0-or-later

#include "CliRun.h"
#include "PdfTools.h"
#include "ResultFixture.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "ToolCopy.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Runs the command-line tool as a separate process and checks what a user or a script would see:
// exit code, standard output, standard error and the files left behind. Most tests take the same
// path: fixture lines, changed where needed, are joined, scrambled with the one-byte key below and
// written to a temporary folder that is new for each test; the tool then runs on them, and its
// results are compared with text worked out from the same lines. Tests of dying or hanging workers
// use a second build of the tool, steered through an environment variable.
const QByteArray kKey = "\xDE"; // Ю

// The environment of a run of the tests' tool (TARPEN_FAULTY_CLI) whose
// export workers fail as told: kill:NAME or hang:NAME, with * for every file.
// The shipped tool has no such hook and ignores it.
QProcessEnvironment withWorkerFault(const QString& fault)
{
    // Starts from the full system environment, because a process given its own environment
    // inherits nothing else, and the tool would lose such things as PATH and HOME. The batch
    // process hands the variable on to the workers it starts.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARPEN_TEST_WORKER_FAULT"), fault);
    return environment;
}

// Decodes the tool's Windows-1251 output so that it can be compared with text taken from a PDF.
// Whether Qt knows this encoding depends on how it was built, so its absence aborts the whole test
// program instead of comparing garbage.
QString windows1251(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        qFatal("no Windows-1251 decoder");
    return decoder(bytes);
}

QByteArray expectedAnalysis(const QList<QByteArray>& lines)
{
    QList<QByteArray> memo{lines[0], "", lines[1], ""};
    memo << lines.mid(3, 6) << "" << lines.mid(11);
    return ResultFixture::join(memo);
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for the slot
// without that ending, which then runs once for each row, and init() runs before each such run. A
// new test therefore needs its slot declared here, and its _data partner must match it letter for
// letter. The helpers below are not slots, so they are not taken for tests.
class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void analysisIsTheSavedText();
    void analysisFailures_data();
    void analysisFailures();
    void wrongKeyHintOnSecondLine();
    void failedStandardOutputIsAnError_data();
    void failedStandardOutputIsAnError();
    void decimalSeparatorFollowsRegionalSettings_data();
    void decimalSeparatorFollowsRegionalSettings();
    void keyFromIniBesideTheTool();
    void perUserPlacesWithoutIniBesideTheTool();
    void helpAndVersion_data();
    void helpAndVersion();
    void scrambleRoundTrip();
    void exportWritesGoodResultsAndReportsBadOnes();
    void exportIsTheSameInOneOrSeveralProcesses();
    void exportReplacesLinksAtTheNamesItChooses();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void nothingMadeOutsideTheOutputs_data();
    void nothingMadeOutsideTheOutputs();
    void reportIsThePdfOfTheWindow_data();
    void reportIsThePdfOfTheWindow();
    void reportIsTheSameBytesInEveryRun();
    void longReportIsCut();
    void reportFailures_data();
    void reportFailures();
    void exportWithPdfAddsTheReport_data();
    void exportWithPdfAddsTheReport();
    void exportSurvivesWorkersThatDieOrHang_data();
    void exportSurvivesWorkersThatDieOrHang();
    void exportWorkersAtMostTheUsableCores();
    void exportGroupGoesOnAfterItsWorkerDies_data();
    void exportGroupGoesOnAfterItsWorkerDies();
    void usageErrors_data();
    void usageErrors();
    void parserErrorsFollowTheLanguage_data();
    void parserErrorsFollowTheLanguage();
    void exportGivesUpWhenNoWorkerStarts();

private:
    // Writes the bytes as they are into the test's folder and returns the full path, ready to be
    // an argument. It makes no folders, so a name such as "program/tarpen.ini" needs "program" to
    // be there first. A file that cannot be opened ends the whole test program, as the test would
    // otherwise fail later for a misleading reason.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir->filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(bytes);
        return file.fileName();
    }
    // Turns plain lines into a file that the tool can read: joined with the fixture's line ends,
    // then scrambled with kKey. Such a file opens with "--key Ю" or with ResultKey=#222 in the
    // settings.
    QString writeResult(const QString& name, const QList<QByteArray>& lines)
    {
        return writeFile(name, ResultFixture::scrambled(ResultFixture::join(lines), kKey));
    }
    // Owns the current test's folder. Replacing or destroying the object deletes the folder with
    // its contents, so paths from one test mean nothing in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliTest::init()
{
    // The new folder is made before the old one is deleted by the assignment. A test that passes
    // relative names has to set the current folder itself, since an earlier test may have left it
    // in a folder that is gone by now.
    m_dir = std::make_unique<QTemporaryDir>();
}

void CliTest::analysisIsTheSavedText()
{
    const QList<QByteArray> lines = ResultFixture::lines();
    const Run run = runCli({"analysis", "--key", "Ю", writeResult("a.txt", lines)});
    // The error text is compared before the exit code, here and in most tests: a failed comparison
    // ends the test, and the tool's own message says more about the cause than a bare number.
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, expectedAnalysis(lines));
}

void CliTest::analysisFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A text with %1 is the whole message, with the test's folder put in for %1; a text without it
    // is just the start of the message.
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << QStringList{"--key", "Ю", "missing.txt"} << "Cannot open file %1/missing.txt.\n";
    // #7 is a well-formed key that does not fit the file, so the failure comes from reading a
    // number in wrongly unscrambled text. The row asks for no more than the opening quote, as what
    // follows depends on the garbled bytes.
    QTest::newRow("wrong key") << QStringList{"--key", "#7", "a.txt"} << "'";
    // The codes run from #1 to #255, so #0 is turned down as a key before its fit to the file
    // matters.
    QTest::newRow("unusable key") << QStringList{"--key", "#0", "a.txt"}
                                  << "Ключ ResultKey в параметре --key записан неверно: допустимы символы кодировки "
                                     "Windows-1251 и коды #1–#255.\n";
    QTest::newRow("picture of NUL as key")
        << QStringList{"--key", "\u2400", "a.txt"}
        << "Ключ ResultKey в параметре --key записан неверно: допустимы символы кодировки Windows-1251 и коды "
           "#1–#255.\n";
    QTest::newRow("empty key") << QStringList{"--key", "", "a.txt"} << "В параметре --key не задан ключ ResultKey.\n";
}

void CliTest::analysisFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    writeResult("a.txt", ResultFixture::lines());
    // The rows name their files relatively, so the tool has to start in the folder that holds
    // a.txt. This also shows that the message gives the full path even when the user typed a short
    // one.
    QDir::setCurrent(m_dir->path());

    const Run run = runCli(QStringList{"analysis"} + arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    // For "missing file" the whole message is known and compared exactly. For the other rows the
    // start must match and the text must end in a line break, so that a shell prompt does not land
    // on the same line.
    if (error.contains(QLatin1String("%1")))
        QCOMPARE(run.error, error.arg(QDir::toNativeSeparators(m_dir->path())));
    else
        QVERIFY2(run.error.startsWith(error) && run.error.endsWith(QLatin1String("\n")), qPrintable(run.error));
}

void CliTest::wrongKeyHintOnSecondLine()
{
    // The file is scrambled with the capital letter's byte, while the run below passes the small
    // letter, which is a different byte in Windows-1251.
    writeResult("a.txt", ResultFixture::lines());
    // The key typed in the wrong case leaves control bytes, not text.
    const Run run = runCli({"analysis", "--key", "ю", m_dir->filePath("a.txt")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    // The failed number comes first and the hint about the key second, each on a line of its own.
    // Scripts that read just the first line thus get the same kind of text as for any other
    // unreadable number.
    QCOMPARE(run.error, QStringLiteral("'' is not a valid floating point value.\n"
                                       "Возможно, ключ ResultKey не подходит к этому файлу.\n"));
}

void CliTest::failedStandardOutputIsAnError_data()
{
    // The rows cover the commands that print their result, since a full disk behind a redirection
    // must not pass for success in any of them.
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("analysis") << QStringList{"analysis", "--key", "Ю", "a.txt"};
    // Larger than the stream's buffer: the write itself fails, not the flush.
    QTest::newRow("long analysis") << QStringList{"analysis", "--key", "Ю", "long.txt"};
    QTest::newRow("list") << QStringList{"list", "--key", "Ю", "."};
    // "-" as the CSV name sends the table to standard output, so this failure must be reported
    // like that of the plain listing.
    QTest::newRow("list --csv -") << QStringList{"list", "--key", "Ю", "--csv", "-", "."};
    QTest::newRow("list --stats") << QStringList{"list", "--key", "Ю", "--stats", "."};
}

void CliTest::failedStandardOutputIsAnError()
{
    QFETCH(QStringList, arguments);
    // /dev/full accepts being opened but answers each write with "no space left on device".
    // Systems without it have nothing to run this test against.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full, a device that refuses every write");
    const QList<QByteArray> lines = ResultFixture::lines();
    writeResult("a.txt", lines);
    writeResult("long.txt", lines + QList<QByteArray>(2000, QByteArray(80, 'x')));
    QDir::setCurrent(m_dir->path());

    // The process is set up by hand here, because its standard output has to go straight to the
    // device and not to the test.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The fixture's numbers have a decimal comma, which the tool refuses under an English locale.
    // Without this line the run could fail for that reason and not because of the device.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TARPEN_CLI), arguments);
    QVERIFY(process.waitForFinished(30000));
    // An exit code means something just after a normal exit, so a crash has to be ruled out before
    // the code is compared.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // The message is the tool's own sentence followed by the system's reason on a second line.
    // systemReason() supplies that reason, so the test does not fix the system's wording itself.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("Cannot write to standard output.\n")
                                                                    + systemReason(std::errc::no_space_on_device)
                                                                    + QLatin1Char('\n'));
}

void CliTest::decimalSeparatorFollowsRegionalSettings_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    QTest::newRow("Russian reads the comma") << "ru_RU.UTF-8"
                                             << "";
    // The fixture's "  14,5 " is quoted with its spaces, as it stands in the file. The second line
    // of the message tells the user which separator the file has and which one the settings
    // expect.
    QTest::newRow("English refuses it") << "en_US.UTF-8"
                                        << "'  14,5 ' is not a valid floating point value.\nДробная часть чисел в "
                                           "файле отделена знаком «,», а в региональных настройках десятичный "
                                           "разделитель — «.».\n";
}

void CliTest::decimalSeparatorFollowsRegionalSettings()
{
    QFETCH(QString, locale);
    QFETCH(QString, error);
    // The tool is named just to reach the locale parameter behind it. The file and the key are the
    // same in both rows, so any difference comes from the locale.
    const Run run = runCli({"analysis", "--key", "Ю", writeResult("a.txt", ResultFixture::lines())},
                           QStringLiteral(TARPEN_CLI), locale);
    QCOMPARE(run.error, error);
    // An empty expected error marks the row that must succeed, so the exit code needs no column of
    // its own.
    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
}

void CliTest::keyFromIniBesideTheTool()
{
    // A copy in a folder of its own lets the test decide whether a tarpen.ini lies beside the
    // tool, without touching the folder the tool was built in. An empty path means that the copy
    // failed.
    const QString tool = copyTool(m_dir->filePath("program"));
    QVERIFY(!tool.isEmpty());
    const QString result = writeResult("a.txt", ResultFixture::lines());

    // No --key is given, so the key can come from the settings alone. This first run shows that
    // nothing else on the machine supplies one; otherwise the second run would prove nothing.
    const Run withoutIni = runCli({"analysis", result}, tool);
    QCOMPARE(withoutIni.exitCode, 1);
    QVERIFY2(withoutIni.error.startsWith(QStringLiteral("Не найден файл настроек ")), qPrintable(withoutIni.error));

    // #222 is the decimal code of byte 0xDE, the letter Ю in Windows-1251 (13 × 16 + 14 = 222),
    // and so the same key as kKey. The Windows line ends must not become part of the value.
    writeFile("program/tarpen.ini", "[General]\r\nResultKey=#222\r\n");
    const Run withIni = runCli({"analysis", result}, tool);
    QCOMPARE(withIni.error, QString());
    QCOMPARE(withIni.output, expectedAnalysis(ResultFixture::lines()));
}

void CliTest::perUserPlacesWithoutIniBesideTheTool()
{
#ifndef Q_OS_UNIX
    QSKIP("the per-user places are set through the XDG variables here");
#endif
    // A home of its own, and the tool in a folder of its own as if installed.
    const QString tool = copyTool(m_dir->filePath("program"));
    QVERIFY(!tool.isEmpty());
    const QString home = m_dir->filePath("home");
    // HOME and both XDG variables are replaced together. If one were left out, a tarpen.ini in the
    // real user's or the system's settings could be found and the first run would not fail.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir->filePath("etc/xdg"));
    const QString result = writeResult("a.txt", ResultFixture::lines());
    const QString locale = QStringLiteral("ru_RU.UTF-8");

    // With no settings anywhere, the message has to open with the per-user file and also name the
    // system-wide place and the one beside the tool, so that the user learns each place where the
    // file may go.
    const Run withoutIni = runCli({"analysis", result}, tool, locale, environment);
    QCOMPARE(withoutIni.exitCode, 1);
    QVERIFY2(
        withoutIni.error.startsWith(QStringLiteral("Не найден файл настроек %1/.config/tarpen/tarpen.ini ").arg(home)),
        qPrintable(withoutIni.error));
    QVERIFY2(withoutIni.error.contains(m_dir->filePath("etc/xdg/tarpen/tarpen.ini")), qPrintable(withoutIni.error));
    QVERIFY2(withoutIni.error.contains(m_dir->filePath("program/tarpen.ini")), qPrintable(withoutIni.error));

    // The home folder has been no more than a name until now. Its folders have to be made first,
    // as writeFile() does not make them.
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/tarpen")));
    writeFile("home/.config/tarpen/tarpen.ini", "[General]\nResultKey=#222\n");
    const Run withIni = runCli({"analysis", result}, tool, locale, environment);
    QCOMPARE(withIni.error, QString());
    QCOMPARE(withIni.output, expectedAnalysis(ResultFixture::lines()));

    // Results among the user's documents; with a tarpen.ini beside the tool,
    // beside the tool, as before.
    QCOMPARE(runCli({"export", result}, tool, locale, environment).exitCode, 0);
    // With the settings found in the user's folder and no --out, the results go below Documents of
    // the replaced home. The name is the FileStem, "0017", followed by " Orka7" and the ending.
    QVERIFY(QFile::exists(home + QStringLiteral("/Documents/Tarpen/Results/0017 Orka7.txt")));
    // From here on both places hold settings with the same key. What changes is the folder for the
    // results, so the check below shows that the file beside the tool decides it.
    writeFile("program/tarpen.ini", "[General]\nResultKey=#222\n");
    QCOMPARE(runCli({"export", result}, tool, locale, environment).exitCode, 0);
    QVERIFY(QFile::exists(m_dir->filePath("program/Results/0017 Orka7.gif")));
}

void CliTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // its start
    // The version is compared with the number the build defines, so a new release does not need a
    // change here.
    const QString version = QStringLiteral("Tarpen " TARPEN_VERSION "\n");
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("-v") << QStringList{"-v"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: ";
    QTest::newRow("-h") << QStringList{"-h"} << "Usage: ";
}

void CliTest::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    // Qt's own part of the help is in the user's language; English here.
    const Run run = runCli(arguments, QStringLiteral(TARPEN_CLI), QStringLiteral("C.UTF-8"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.error, QString());
    const QString shown = QString::fromUtf8(run.output);
    QVERIFY2(shown.startsWith(output), qPrintable(shown));
    // The rows for the help are told apart by their expected start. For them the commands must be
    // listed, while export-worker, which the tool calls on itself, must stay out of the user's
    // sight.
    if (output.startsWith(QLatin1String("Usage"))) {
        for (const char* command : {"analysis [--key KEY] FILE", "scramble --key KEY IN OUT", "gif IN OUT", "export "})
            QVERIFY2(shown.contains(QLatin1String(command)), command);
        QVERIFY(!shown.contains(QLatin1String("export-worker")));
        QVERIFY(shown.contains(QLatin1String("at most the cores the tool may use")));
    }
}

void CliTest::scrambleRoundTrip()
{
    QByteArray plain = ResultFixture::join(ResultFixture::lines());
    // The length is given because the added bytes begin with a NUL, at which a plain C string
    // would end. Together with the lone and reversed line ends they show that scrambling changes
    // no line ends and does not stop at a NUL.
    plain += QByteArray("\0\r\n\n\r", 5);
    const QString plainFile = writeFile("plain.txt", plain);

    // The same command with the same key is used both ways: the first run scrambles the file and
    // the second restores it. The key mixes plain characters with a numeric code.
    QCOMPARE(runCli({"scramble", "--key", "a#13b", plainFile, m_dir->filePath("s.cry")}).exitCode, 0);
    QCOMPARE(runCli({"scramble", "--key", "a#13b", m_dir->filePath("s.cry"), m_dir->filePath("back.txt")}).exitCode, 0);
    QFile back(m_dir->filePath("back.txt"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), plain);

    // The tool does not make the missing folder "no"; it fails and names the full path together
    // with the system's reason.
    const Run intoMissingFolder = runCli({"scramble", "--key", "x", plainFile, m_dir->filePath("no/such.cry")});
    QCOMPARE(intoMissingFolder.exitCode, 1);
    QCOMPARE(intoMissingFolder.error, (QStringLiteral("Cannot create file %1.\n")
                                       + systemReason(std::errc::no_such_file_or_directory) + QLatin1Char('\n'))
                                          .arg(QDir::toNativeSeparators(m_dir->filePath("no/such.cry"))));
}

void CliTest::exportWritesGoodResultsAndReportsBadOnes()
{
    QList<QByteArray> second = ResultFixture::lines();
    // The comma and the quotes are allowed in a file name here, but force the summary to quote the
    // field.
    second[2] = "0042, \"quoted\"";
    QList<QByteArray> escaping = ResultFixture::lines();
    // Taken literally, this stem would put the outputs beside the output folder and not in it.
    escaping[2] = "../escape";
    // The order matters, as the checks below refer to the files by index: 0 and 2 are good, 1 is
    // not a result, 3 repeats the stem of 0, 4 does not exist and 5 has the stem that leads out of
    // the folder.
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
    // One bad file is enough for exit code 1, although the good ones are still written.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    const QStringList errors = run.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four of the six files fail. Their messages must come in the order of the command line, even
    // though three jobs may finish in another order.
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors[0], files[1] + ": '' is not a valid floating point value.");
    QVERIFY2(errors[1].startsWith(files[3] + ": FileStem «0017» уже записан"), qPrintable(errors[1]));
    QCOMPARE(errors[2], files[4] + ": Cannot open file " + QDir::toNativeSeparators(files[4]) + ".");
    QVERIFY2(errors[3].startsWith(files[5] + ": FileStem «../escape» не может быть именем файла"),
             qPrintable(errors[3]));

    QStringList written = QDir(out).entryList(QDir::Files);
    written.sort();
    // Two good files with a chart and a text each make four names. The list also shows that the
    // failed files left nothing behind in the folder.
    QCOMPARE(written, QStringList({"0017 Orka7.gif", "0017 Orka7.txt", "0042, \"quoted\" Orka7.gif",
                                   "0042, \"quoted\" Orka7.txt"}));
    // The parent of the output folder is where "../escape" would have led. Of the names that match
    // there, the input file must be the sole one.
    QCOMPARE(QDir(m_dir->path()).entryList({"*Orka7*", "escape*"}, QDir::Files), QStringList{"escape.txt"});
    QFile analysis(QDir(out).filePath("0017 Orka7.txt"));
    QVERIFY(analysis.open(QIODevice::ReadOnly));
    QCOMPARE(analysis.readAll(), expectedAnalysis(ResultFixture::lines()));

    QFile summary(m_dir->filePath("summary.csv"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = summary.readAll().split('\n');
    QCOMPARE(rows.size(), 4); // header, two results, and the end of the last line
    QVERIFY(rows[0].startsWith("file,FileStem,SubjectLine,mean,SD,task1 time,task1 N+,task1 N-,task1 Nadd,"));
    // The row has decimal points although the input and the locale use commas, because a comma
    // separates the fields. The \r at its end belongs to the line end, of which split() removed
    // just the \n.
    QCOMPARE(rows[1], (files[0]
                       + ",0017,17. Петров П.П. 12.03.2004,14.5,3.25,12.5,7,2,1,15.25,6,0,0,19,5,3,2,"
                         "9.75,8,1,0,21,4,4,3\r")
                          .toUtf8());
    // By the rules of CSV the field is put in quotes and each quote inside it is doubled, so 0042,
    // "quoted" becomes "0042, ""quoted""".
    QVERIFY2(rows[2].startsWith((files[2] + ",\"0042, \"\"quoted\"\"\",").toUtf8()), rows[2].constData());
}

// Anyone who may write into a shared output folder can plant links there:
// the names that the files choose replace them, never what they point to.
// A name given on the command line still leads where its links lead.
void CliTest::exportReplacesLinksAtTheNamesItChooses()
{
    const QString result = writeResult("a.txt", ResultFixture::lines());
    const QString out = m_dir->filePath("out");
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(m_dir->filePath("elsewhere")));
    const QString victim = writeFile("elsewhere/victim", "someone else's");
    // The three links differ on purpose: this one is relative and so starts from the folder it
    // lies in, the next is absolute, and the one for the PDF points to a file that does not exist.
    // Writing through that last one would create new.pdf elsewhere.
    QVERIFY(QFile::link("../elsewhere/victim", out + "/0017 Orka7.txt"));
    QVERIFY(QFile::link(victim, out + "/0017 Orka7.gif"));
    QVERIFY(QFile::link(m_dir->filePath("elsewhere/new.pdf"), out + "/0017 Orka7.pdf"));
    const QString realSummary = writeFile("elsewhere/summary.csv", "last week's");
    QVERIFY(QFile::link(realSummary, m_dir->filePath("summary.csv")));

    const Run run
        = runCli({"export", "--key", "Ю", "--pdf", "--out", out, "--summary", m_dir->filePath("summary.csv"), result});
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    for (const char* name : {"0017 Orka7.txt", "0017 Orka7.gif", "0017 Orka7.pdf"}) {
        // isFile() follows links and would be true for a link to the victim as well, so
        // isSymLink() has to be asked too.
        const QFileInfo written(QDir(out).filePath(QLatin1String(name)));
        QVERIFY2(written.isFile() && !written.isSymLink(), name);
    }
    QCOMPARE(TestFiles::read(out + "/0017 Orka7.txt"), expectedAnalysis(ResultFixture::lines()));
    QCOMPARE(TestFiles::read(victim), QByteArray("someone else's"));
    // The list has no new.pdf, so nothing was written through the dangling link either.
    QCOMPARE(QDir(m_dir->filePath("elsewhere")).entryList(QDir::Files), QStringList({"summary.csv", "victim"}));
    // The summary's name came from the command line, so the link must still be there and the file
    // it points to must hold the new table in place of the old text.
    QVERIFY(QFileInfo(m_dir->filePath("summary.csv")).isSymLink());
    QVERIFY(TestFiles::read(realSummary).startsWith("file,FileStem,"));
}

void CliTest::namesThatAreNotUtf8_data()
{
    // NAME stands for the bytes of a Windows-1251 "Иванов".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("written"); // what the command writes, if anything
    QTest::newRow("analysis") << QStringList{"analysis", "--key", "Ю", "NAME.txt"} << QByteArray();
    QTest::newRow("report") << QStringList{"report", "--key", "Ю", "NAME.txt", "NAME.pdf"}
                            << QByteArray("\xC8\xE2\xE0\xED\xEE\xE2.pdf");
    QTest::newRow("export") << QStringList{"export", "--key", "Ю", "--jobs", "1", "--out", "out", "NAME.txt"}
                            << QByteArray("out/0017 Orka7.txt");
    QTest::newRow("list") << QStringList{"list", "--key", "Ю", "."} << QByteArray();
}

// A Windows-1251 "Иванов.txt" from a USB stick: its name is no UTF-8, and
// the file is opened by the bytes it is named with.
void CliTest::namesThatAreNotUtf8()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, written);
    // Paths are handled by std::filesystem here, which on Unix takes the bytes of a name as they
    // are. A QString could not hold these bytes and give them back unchanged.
    const std::filesystem::path folder(QFile::encodeName(m_dir->path()).toStdString());
    const std::filesystem::path file = folder / "\xC8\xE2\xE0\xED\xEE\xE2.txt";
    // The stream is a temporary object, so the file is written out and closed at the end of this
    // statement, before the tool starts.
    std::ofstream(file, std::ios::binary)
        << ResultFixture::scrambled(ResultFixture::join(ResultFixture::lines()), kKey).toStdString();
    // Qt cannot name these files to remove them with their folder.
    const auto removeFiles = qScopeGuard([&] {
        // Removing a file that is not there is no error, so the guard suits the rows that write no
        // PDF and a test that ends early.
        std::filesystem::remove(file);
        std::filesystem::remove(folder / "\xC8\xE2\xE0\xED\xEE\xE2.pdf");
    });
    // The name's bytes reach the tool as they are, through the shell, which
    // puts them for NAME in the arguments.
    QDir::setCurrent(m_dir->path());
    // The octal codes are the same six bytes as in the file's name, for example \310 for 0xC8.
    // Each turn of the loop appends one argument, with a leading NAME replaced, and shifts the old
    // one off the front, so after the last turn all are replaced and in their old order. exec then
    // puts the tool in the shell's place, so its exit code comes back directly.
    const QString script = QStringLiteral(
        "name=$(printf '\\310\\342\\340\\355\\356\\342'); "
        "for a; do case $a in NAME*) a=$name${a#NAME};; esac; set -- \"$@\" \"$a\"; shift; done; exec \"$@\"");
    // After -c and the script, "sh" becomes $0 and does not count as an argument. The tool's path
    // is the first real one, and so the command that exec runs.
    const QStringList shellArguments = QStringList{"-c", script, "sh", QStringLiteral(TARPEN_CLI)} + arguments;
    const Run run = runCli(shellArguments, QStringLiteral("/bin/sh"));
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    if (arguments.constFirst() == QLatin1String("analysis"))
        QCOMPARE(run.output, expectedAnalysis(ResultFixture::lines()));
    if (arguments.constFirst() == QLatin1String("list"))
        QVERIFY(run.output.trimmed().endsWith("  ok"));
    if (!written.isEmpty()) {
        std::error_code error;
        // On failure file_size() returns the largest possible number, which is greater than 0 too.
        // The error code is therefore what tells a missing file from one with contents.
        QVERIFY(std::filesystem::file_size(folder / written.toStdString(), error) > 0 && !error);
    }
}

void CliTest::nothingMadeOutsideTheOutputs_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("report") << "report";
    QTest::newRow("export") << "export";
}

// Without XDG_RUNTIME_DIR (a cron job, a service), the commands that draw
// make no runtime folder in the temporary folder, and say nothing of it.
void CliTest::nothingMadeOutsideTheOutputs()
{
    QFETCH(QString, command);
    const QString result = writeResult("a.txt", ResultFixture::lines());
    // An empty folder of the test's own stands in for the system's temporary folder, so anything
    // left in it must come from this run.
    const QString temporary = m_dir->filePath("tmp");
    QVERIFY(QDir().mkdir(temporary));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    const QStringList arguments = command == QLatin1String("report")
                                      ? QStringList{"report", "--key", "Ю", result, m_dir->filePath("a.pdf")}
                                      : QStringList{"export", "--key", "Ю", "--out", m_dir->filePath("out"), result};
    const Run run = runCli(arguments, QStringLiteral(TARPEN_CLI), QStringLiteral("ru_RU.UTF-8"), environment);
    // Qt is known to warn on standard error when XDG_RUNTIME_DIR is not set. The empty text shows
    // that the user does not see such a warning.
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    // Hidden entries and folders are listed as well, since a leftover would not have to be a plain
    // visible file.
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void CliTest::exportIsTheSameInOneOrSeveralProcesses()
{
    QList<QByteArray> second = ResultFixture::lines();
    second[2] = "0042";
    // One task row gets other values, so the two results differ in more than their names. If two
    // processes mixed up their files, the comparison would show it.
    second[17] = ResultFixture::taskRow(4, "9", "0", "11,25", "5");
    const QStringList files{writeResult("a.txt", ResultFixture::lines()), writeResult("b.txt", second)};
    const auto exportWith = [&](const QString& jobs, const QString& out) {
        const Run run
            = runCli(QStringList{"export", "--key", "Ю", "--out", m_dir->filePath(out), "--jobs", jobs} + files);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.error, QString()); // and no progress line: standard error is not a terminal
    };
    // Each run gets a folder of its own, so that the second cannot overwrite what the first is
    // compared by.
    exportWith("1", "one");
    exportWith("2", "two");
    for (const char* name : {"0017 Orka7.gif", "0017 Orka7.txt", "0042 Orka7.gif", "0042 Orka7.txt"}) {
        QFile one(m_dir->filePath(QStringLiteral("one/") + name));
        QFile two(m_dir->filePath(QStringLiteral("two/") + name));
        QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
        QCOMPARE(two.readAll(), one.readAll());
    }
}

void CliTest::reportIsThePdfOfTheWindow_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::newRow("report") << QStringList{"report"};
    // "--" ends the tool's own options; the command after it is the same.
    QTest::newRow("after --") << QStringList{"--", "report"};
}

void CliTest::reportIsThePdfOfTheWindow()
{
    QFETCH(QStringList, command);
    const QList<QByteArray> lines = ResultFixture::lines();
    const QString out = m_dir->filePath("report.pdf");
    const Run run = runCli(command + QStringList{"--key", "Ю", writeResult("a.txt", lines), out});
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, QByteArray());

    QCOMPARE(PdfTools::pageCount(out), 1);
    QVERIFY(PdfTools::info(out, "Page size").endsWith("(A4)"));
    const QList<PdfTools::Font> fonts = PdfTools::fonts(out);
    QVERIFY(!fonts.isEmpty());
    // A font that is not embedded would be replaced on a machine that lacks it, and Cyrillic text
    // could then change its look or be lost.
    for (const PdfTools::Font& font : fonts)
        QVERIFY2(font.embedded, qPrintable(font.name));
    // No images in the PDF means that the chart is drawn with lines and text, and stays sharp when
    // enlarged or printed.
    QCOMPARE(PdfTools::imageCount(out), 0);
    const QString text = PdfTools::text(out);
    for (const QByteArray& line : expectedAnalysis(lines).split('\n')) {
        // Runs of spaces are reduced to one on both sides, because text taken out of a PDF does
        // not keep the exact spacing. Blank lines become empty and match anywhere, so they check
        // nothing.
        const QString decoded = windows1251(QByteArray(line).replace('\r', "")).simplified();
        QVERIFY2(text.simplified().contains(decoded), qPrintable(decoded));
    }
    QVERIFY(text.contains(QStringLiteral("Тест оперативной памяти")));
    // The foot holds the file's name, the version and today's date. The backslashes pass through
    // the date format unchanged, so that the dots in the date are matched as dots and not as any
    // character.
    QVERIFY(QRegularExpression(
                QStringLiteral("a\\.txt +Tarpen \\d+\\.\\d+ +%1").arg(QDate::currentDate().toString("dd\\.MM\\.yyyy")))
                .match(text)
                .hasMatch());
}

void CliTest::reportIsTheSameBytesInEveryRun()
{
    const QString result = writeResult("a.txt", ResultFixture::lines());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This variable is a common convention for repeatable builds: programs that honour it take
    // this time in place of the clock. Without it the creation time alone could make two runs
    // differ.
    environment.insert("SOURCE_DATE_EPOCH", "1700000000"); // 2023-11-14 22:13:20 UTC
    QByteArray first;
    for (const QString name : {"one.pdf", "two.pdf"}) {
        const Run run = runCli({"report", "--key", "Ю", result, m_dir->filePath(name)}, QStringLiteral(TARPEN_CLI),
                               QStringLiteral("ru_RU.UTF-8"), environment);
        QCOMPARE(run.error, QString());
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first file becomes the measure for the second. The names of the outputs differ too,
        // so the name must not find its way into the bytes.
        if (first.isEmpty())
            first = bytes;
        QVERIFY2(bytes == first, "a second run wrote other bytes");
    }
    QVERIFY(first.contains("/CreationDate (D:20231114221320Z"));
    // The date in the foot has to follow the same fixed time, counted in UTC: at 22:13 UTC it is
    // already 15.11.2023 in a zone two hours ahead.
    QVERIFY(PdfTools::text(m_dir->filePath("one.pdf")).contains("14.11.2023"));
}

void CliTest::longReportIsCut()
{
    // Far more lines than 200 pages hold: the report stops at 200 pages and
    // says how many of the analysis's lines it left out.
    constexpr int kAdded = 30000;
    QList<QByteArray> lines = ResultFixture::lines();
    for (int i = 1; i <= kAdded; ++i)
        lines << "line " + QByteArray::number(i);
    // Counts the line ends of the expected text and so the lines of the whole analysis: the added
    // ones and those of the fixture that the analysis shows.
    const int analysisLines = static_cast<int>(expectedAnalysis(lines).count("\r\n"));
    const QString out = m_dir->filePath("long.pdf");
    const Run run = runCli({"report", "--key", "Ю", writeResult("a.txt", lines), out});
    QCOMPARE(run.error, QString());
    QCOMPARE(PdfTools::pageCount(out), 200);
    const QString last = PdfTools::text(out, 200, 200);
    // Captures the number of the last line shown, the number of lines left out and the total, in
    // this order. The notice has to follow directly after the last line shown.
    const QRegularExpressionMatch cut
        = QRegularExpression(QStringLiteral("line (\\d+)\\s+… не показано строк анализа: (\\d+) \\(из (\\d+)\\)"))
              .match(last);
    QVERIFY2(cut.hasMatch(), qPrintable(last));
    QCOMPARE(cut.captured(3).toInt(), analysisLines);
    QCOMPARE(cut.captured(1).toInt() + cut.captured(2).toInt(), kAdded);
    QVERIFY(last.contains(QStringLiteral("Стр. 200 из 200")));
}

void CliTest::reportFailures_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << "missing.txt"
                                  << "out.pdf"
                                  << "Cannot open file %1/missing.txt.\n";
    // The path appears in the message as it was typed, relative to the current folder, unlike that
    // of the missing input in the row above.
    QTest::newRow("missing output folder")
        << "a.txt"
        << "missing/out.pdf"
        << "Cannot create file missing/out.pdf.\n" + systemReason(std::errc::no_such_file_or_directory) + "\n";
}

void CliTest::reportFailures()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, error);
    writeResult("a.txt", ResultFixture::lines());
    QDir::setCurrent(m_dir->path());

    const Run run = runCli({"report", "--key", "Ю", input, output});
    QCOMPARE(run.exitCode, 1);
    if (error.contains(QLatin1String("%1")))
        error = error.arg(m_dir->path());
    QCOMPARE(run.error, QDir::toNativeSeparators(error));
    // Folders are listed too: a failed report must leave neither a begun PDF nor a newly made
    // "missing" folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"a.txt"});
}

void CliTest::exportWithPdfAddsTheReport_data()
{
    QTest::addColumn<QString>("jobs");
    // With one and with two processes the outcome must be the same, so the wish for a PDF has to
    // reach the workers in both cases.
    QTest::newRow("one process") << "1";
    QTest::newRow("two processes") << "2";
}

void CliTest::exportWithPdfAddsTheReport()
{
    QFETCH(QString, jobs);
    QList<QByteArray> second = ResultFixture::lines();
    second[2] = "0042";
    const QStringList files{writeResult("a.txt", ResultFixture::lines()), writeResult("b.txt", second)};
    const QString out = m_dir->filePath("out");
    const Run run = runCli(QStringList{"export", "--key", "Ю", "--pdf", "--out", out, "--jobs", jobs} + files);
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);

    QStringList written = QDir(out).entryList(QDir::Files);
    written.sort();
    QCOMPARE(written, QStringList({"0017 Orka7.gif", "0017 Orka7.pdf", "0017 Orka7.txt", "0042 Orka7.gif",
                                   "0042 Orka7.pdf", "0042 Orka7.txt"}));
    // Each report names its own result file in the foot.
    for (const auto& [stem, file] : {std::pair{"0017", "a.txt"}, std::pair{"0042", "b.txt"}}) {
        const QString report = QDir(out).filePath(QStringLiteral("%1 Orka7.pdf").arg(stem));
        QCOMPARE(PdfTools::pageCount(report), 1);
        // The name must stand at the start of a line, directly before the program's name. A report
        // that carried the other file's name would fail here.
        QVERIFY(PdfTools::text(report).contains(QRegularExpression(QStringLiteral("\\n%1 +Tarpen ").arg(file))));
    }
}

void CliTest::exportSurvivesWorkersThatDieOrHang_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("count"); // of files: a.txt, b.txt, ...
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("failing"); // the files named on standard error
    QTest::addColumn<QString>("message"); // what each of them is told

    // Signal 9 is SIGKILL, which a process cannot catch, so the worker has no chance to tidy up or
    // report. The message must come from the process that started it.
    const QString killed = QStringLiteral("Процесс экспорта завершился аварийно (сигнал 9); анализ и график этого "
                                          "файла могли не записаться.");
    const QString hungOneSecond
        = QStringLiteral("Процесс экспорта не закончил этот файл за 1 с и был остановлен; анализ и график этого файла "
                         "могли не записаться.");
    const QStringList all{"a.txt", "b.txt", "c.txt", "d.txt"};
    const QString faulty = QStringLiteral(TARPEN_FAULTY_CLI);
    QTest::newRow("killed on one file") << faulty << 4 << "kill:b.txt" << QStringList{"--jobs", "2"}
                                        << QStringList{"b.txt"} << killed;
    QTest::newRow("killed in the only worker")
        << faulty << 4 << "kill:c.txt" << QStringList{"--jobs", "1"} << QStringList{"c.txt"} << killed;
    // Each worker dies on the file it is given, yet all four files must get a message: the batch
    // has to go on with new workers and must not wait for the dead ones.
    QTest::newRow("every worker dies") << faulty << 4 << "kill:*" << QStringList{"--jobs", "3"} << all << killed;
    QTest::newRow("hangs on one file") << faulty << 4 << "hang:a.txt" << QStringList{"--jobs", "2", "--timeout", "1"}
                                       << QStringList{"a.txt"} << hungOneSecond;
    // 0.0001 s is a tenth of a millisecond. The message names 0.001 s, so the limit is raised to
    // one whole millisecond and not cut down to zero.
    QTest::newRow("a limit below a millisecond")
        << faulty << 2 << "hang:*" << QStringList{"--jobs", "2", "--timeout", "0.0001"} << QStringList{"a.txt", "b.txt"}
        << QStringLiteral("Процесс экспорта не закончил этот файл за 0.001 с и был остановлен; анализ и график этого "
                          "файла могли не записаться.");
    QTest::newRow("every file hangs")
        << faulty << 4 << "hang:*" << QStringList{"--jobs", "4", "--timeout", "0.5"} << all
        << QStringLiteral("Процесс экспорта не закончил этот файл за 0.5 с и был остановлен; анализ и график этого "
                          "файла могли не записаться.");
    // With more files a worker's job holds several files when it dies: only
    // the one it died on fails, and the rest of its job goes to the next
    // worker.
    QTest::newRow("killed in a job of several files")
        << faulty << 12 << "kill:f.txt" << QStringList{"--jobs", "1"} << QStringList{"f.txt"} << killed;
    QTest::newRow("hangs in a job of several files")
        << faulty << 12 << "hang:g.txt" << QStringList{"--jobs", "2", "--timeout", "1"} << QStringList{"g.txt"}
        << hungOneSecond;
    // The hook is only in the tests' tool: the shipped one writes every file.
    QTest::newRow("the shipped tool has no fault hook")
        << QStringLiteral(TARPEN_CLI) << 4 << "kill:*" << QStringList{"--jobs", "2"} << QStringList{} << QString();
}

void CliTest::exportSurvivesWorkersThatDieOrHang()
{
    QFETCH(QString, tool);
    QFETCH(int, count);
    QFETCH(QString, fault);
    QFETCH(QStringList, options);
    QFETCH(QStringList, failing);
    QFETCH(QString, message);

    QStringList files;
    QStringList stems;
    // The letters run from 'a' for count files: 12 files are a.txt to l.txt, which puts f.txt and
    // g.txt in the middle of the batch. Each file has its own stem, so that no failure comes from
    // a clash of names.
    for (char letter = 'a'; letter < 'a' + count; ++letter) {
        QList<QByteArray> lines = ResultFixture::lines();
        lines[2] = QByteArray("stem ") + letter;
        stems << QString::fromLatin1(lines[2]);
        files << writeResult(QLatin1Char(letter) + QStringLiteral(".txt"), lines);
    }
    const QString out = m_dir->filePath("out");
    const Run run
        = runCli(QStringList{"export", "--key", "Ю", "--out", out, "--summary", m_dir->filePath("summary.csv")}
                     + options + files,
                 tool, QStringLiteral("ru_RU.UTF-8"), withWorkerFault(fault));
    QCOMPARE(run.exitCode, failing.isEmpty() ? 0 : 1);

    // Every file is either written whole or named with what happened to it.
    QStringList expectedErrors;
    QStringList expectedOutputs;
    // Goes through the files in the order of the command line, which is also the order the
    // messages must have. Within a file the gif comes before the txt, so the list of outputs
    // matches the sorted folder listing below.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (failing.contains(QFileInfo(files[i]).fileName()))
            expectedErrors << files[i] + QStringLiteral(": ") + message;
        else
            expectedOutputs << stems[i] + " Orka7.gif" << stems[i] + " Orka7.txt";
    }
    QCOMPARE(run.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expectedErrors);
    // Nothing else in the folder: no temporary of a save that was cut short.
    QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expectedOutputs);
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (failing.contains(QFileInfo(files[i]).fileName()))
            continue;
        QFile analysis(QDir(out).filePath(stems[i] + " Orka7.txt"));
        QVERIFY(analysis.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = ResultFixture::lines();
        // The stem alone was changed and the analysis does not show it, so the expected text is
        // the same for all the files.
        lines[2] = stems[i].toLatin1();
        QCOMPARE(analysis.readAll(), expectedAnalysis(lines));
        QFile chart(QDir(out).filePath(stems[i] + " Orka7.gif"));
        QVERIFY(chart.open(QIODevice::ReadOnly));
        const QByteArray gif = chart.readAll();
        // A GIF begins with its signature and ends with a semicolon as its trailer. Checking both
        // ends shows that the chart was not cut short.
        QVERIFY2(gif.startsWith("GIF87a") && gif.endsWith(';'), qPrintable(chart.fileName()));
    }
    QFile summary(m_dir->filePath("summary.csv"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    // The table has its header and a row for each file that was written, and a written file has
    // two outputs. With 12 files and one failure there are 22 outputs, and so 1 + 11 = 12 lines.
    QCOMPARE(summary.readAll().count('\n'), 1 + expectedOutputs.size() / 2);
}

void CliTest::exportWorkersAtMostTheUsableCores()
{
    QStringList files;
    for (char letter = 'a'; letter < 'e'; ++letter) {
        QList<QByteArray> lines = ResultFixture::lines();
        lines[2] = QByteArray("stem ") + letter;
        files << writeResult(QLatin1Char(letter) + QStringLiteral(".txt"), lines);
    }
    // Told note:FOLDER, the workers of the tests' tool leave a file in that folder, so the number
    // of files there is the number of workers that ran.
    const QString notes = m_dir->filePath("workers");
    QVERIFY(QDir().mkpath(notes));
    // Allowed one core, the tool starts one worker however many are asked for.
    const Run run = runCli(QStringList{"-c", "0", QStringLiteral(TARPEN_FAULTY_CLI), "export", "--key", "Ю", "--out",
                                       m_dir->filePath("out"), "--jobs", "10000"}
                               + files,
                           QStringLiteral("taskset"), QStringLiteral("ru_RU.UTF-8"),
                           withWorkerFault(QStringLiteral("note:") + notes));
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QDir(notes).entryList(QDir::Files).size(), 1);
    // Four files with a chart and a text each: the single worker has to do the whole batch.
    QCOMPARE(QDir(m_dir->filePath("out")).entryList(QDir::Files).size(), 8);
}

void CliTest::exportGroupGoesOnAfterItsWorkerDies_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("written"); // the file whose outputs are there
    QTest::addColumn<QStringList>("errors"); // a.txt, b.txt, c.txt: what each is told, empty when written

    const QString killed = QStringLiteral("Процесс экспорта завершился аварийно (сигнал 9); анализ и график этого "
                                          "файла могли не записаться.");
    const QString taken
        = QStringLiteral("FileStem «same» уже записан из другого файла этого пакета; файлы не записаны.");
    // The next worker goes on with the group: the first file that opens
    // after the killed one is written, and the stems written before the
    // kill still count.
    QTest::newRow("killed on the first") << "kill:a.txt"
                                         << "b.txt" << QStringList{killed, QString(), taken};
    // Here a.txt is already written when the worker dies. Its successor has to know that the stem
    // is in use, or c.txt would overwrite the outputs of a.txt.
    QTest::newRow("killed on the second") << "kill:b.txt"
                                          << "a.txt" << QStringList{QString(), killed, taken};
}

void CliTest::exportGroupGoesOnAfterItsWorkerDies()
{
    QFETCH(QString, fault);
    QFETCH(QString, written);
    QFETCH(QStringList, errors);

    QStringList files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QList<QByteArray> lines = ResultFixture::lines();
        // One stem for all three files makes them rivals for the same two output names, so at most
        // one of them may be written.
        lines[2] = "same";
        // The stem is the same, so the subject is what tells the files' outputs apart: "subject a"
        // in the analysis means that a.txt was written.
        lines[1] = QByteArray("subject ") + name[0];
        files << writeResult(QString::fromLatin1(name), lines);
    }
    const QString out = m_dir->filePath("out");
    const Run run = runCli(QStringList{"export", "--key", "Ю", "--out", out, "--jobs", "2"} + files,
                           QStringLiteral(TARPEN_FAULTY_CLI), QStringLiteral("ru_RU.UTF-8"), withWorkerFault(fault));
    QCOMPARE(run.exitCode, 1);
    QStringList expectedErrors;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The file with the empty text is the one that was written, and nothing may be said of it.
        // The others must be named in the order of the command line.
        if (!errors[i].isEmpty())
            expectedErrors << files[i] + QStringLiteral(": ") + errors[i];
    }
    QCOMPARE(run.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expectedErrors);
    QFile analysis(QDir(out).filePath("same Orka7.txt"));
    QVERIFY(analysis.open(QIODevice::ReadOnly));
    QVERIFY(analysis.readAll().contains("subject " + written.left(1).toLatin1()));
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
    QTest::newRow("report without output") << QStringList{"report", "--key", "x", "a.txt"};
    QTest::newRow("report of two files") << QStringList{"report", "a.txt", "b.txt", "out.pdf"};
    // The "--" ends the tool's own options and not the checks on the command after it: the report
    // still lacks its output.
    QTest::newRow("report after -- without output") << QStringList{"--", "report", "a.txt"};
    QTest::newRow("export with no time limit") << QStringList{"export", "--timeout", "0", "a.txt"};
    // The limit is a plain number of seconds. "1m" must not be read as 1 with the rest ignored.
    QTest::newRow("export with a limit that is no number") << QStringList{"export", "--timeout", "1m", "a.txt"};
    QTest::newRow("export into a folder without a name") << QStringList{"export", "--out", "", "a.txt"};
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run run = runCli(arguments);
    // Exit code 2 stands for a wrong command line, while 1 is for work that failed. The named
    // files do not exist, so a 2 also shows that the arguments are turned down before any file is
    // opened.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.error.contains(QLatin1String("Usage: tarpen-cli")));
}

void CliTest::parserErrorsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    // The whole text is compared, so the usage line must be that of the analysis command alone and
    // not the list of all commands.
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

void CliTest::exportGivesUpWhenNoWorkerStarts()
{
    // A tool whose Qt finds no platform plugin (a qt.conf beside it points
    // Qt's plugins to a folder that is not there): the batch's own process
    // needs none, but each worker says why it cannot start and ends. Such
    // an end costs at most the file the worker was given; once as many as
    // run at once have ended, no more are started, and every file still
    // gets its outcome.
    const QString tool = copyTool(m_dir->filePath("program"));
    QVERIFY(!tool.isEmpty());
    // Qt reads qt.conf from the program's own folder, so the setting affects this copy and no
    // other program. The copy step has already made the folder.
    writeFile("program/qt.conf", "[Paths]\nPlugins = nowhere\n");
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << writeResult(QStringLiteral("r%1.txt").arg(i), ResultFixture::lines());

    const Run run
        = runCli(QStringList{"export", "--key", "Ю", "--jobs", "2", "--out", m_dir->filePath("out")} + files, tool);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(QDir(m_dir->filePath("out")).isEmpty());
    const QStringList lines = run.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Standard error now mixes the batch's lines, which start with a file's path, with what the
    // workers print themselves. This tells the two kinds apart.
    const auto toldOf = [&](const QString& line) {
        return std::any_of(files.begin(), files.end(),
                           [&](const QString& file) { return line.startsWith(file + QStringLiteral(": ")); });
    };
    // What the workers said themselves: Qt's words for the missing plugin.
    QStringList said;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(said),
                 [&](const QString& line) { return !toldOf(line); });
    // Two workers may run at once, so at least two lines of complaint are expected. The upper
    // limit shows that the batch gave up: with a new worker for each of the 12 files there would
    // be at least twelve.
    QVERIFY2(said.size() >= 2 && said.size() <= 3, qPrintable(run.error));
    for (const QString& line : said)
        QVERIFY2(line.contains(QLatin1String("Qt platform plugin")), qPrintable(line));
    qsizetype crashedOn = 0; // files whose worker ended on them
    for (const QString& file : files) {
        // All the outcomes in this test begin with the same words, whether a worker ended on the
        // file or the file was left without one. Counting by this start finds both kinds.
        const QString prefix = file + QStringLiteral(": Процесс экспорта ");
        const qsizetype told
            = std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(prefix); });
        QVERIFY2(told == 1, qPrintable(file + QLatin1Char('\n') + run.error));
        const QString crashed = prefix + QStringLiteral("завершился аварийно ");
        crashedOn
            += std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(crashed); });
    }
    // A worker can end before it has taken a file or while it holds one. Files lost to a crash are
    // thus at least one, but no more than the lines the workers wrote.
    QVERIFY2(crashedOn >= 1 && crashedOn <= said.size(), qPrintable(run.error));
    // With each file named once, this sum leaves no room for any other line on standard error.
    QCOMPARE(lines.size(), said.size() + files.size());
}

// The test program itself runs without a GUI application and so needs no display or platform
// plugin. What has to draw runs in the tool's own processes.
QTEST_GUILESS_MAIN(CliTest)
#include "CliTest.moc"
