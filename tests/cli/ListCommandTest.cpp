// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli list: the aligned table and the CSV of the results of folders.

#include "CliRun.h"
#include "ResultFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture is scrambled with this one Windows-1251 byte, while the command lines pass the same
// letter as --key; change one without the other and the tool no longer reads the files.
const QByteArray kKey = "\xDE"; // Ю

// A file that cannot be opened reads as empty, so the failure shows up in the caller's comparison.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test writes scrambled results into a temporary folder with write(), runs the tool through
// runCli() and compares exit code, standard output and standard error with literal text. The
// contents come from ResultFixture::lines(), a list counted from 0 in which a test replaces single
// lines: 1 is the SubjectLine, 2 the FileStem, 4 the date, 8 the level, 9 the mean and 14 the row
// of task 1.
class ListCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no test sees files left
    // by another.
    void init();
    void tableIsAlignedAndNamesRefusedFiles();
    void csvIsTheSummaryWithDateLevelAndStatus();
    void csvFieldsNeverRunAsFormulas_data();
    void csvFieldsNeverRunAsFormulas();
    void everyFolderIsListed();
    void goodFolderEndsWithSuccess();
    void usageErrors();

private:
    // Creates the parent folders, so that a name may hold a path such as Data/a.txt, and returns
    // the full name. The QFile closes as the function returns, so the bytes are on disk before a
    // test starts the tool.
    QString write(const QString& name, const QList<QByteArray>& lines)
    {
        const QString fileName = m_dir->filePath(name);
        QDir().mkpath(QFileInfo(fileName).path());
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(fileName));
        file.write(ResultFixture::scrambled(ResultFixture::join(lines), kKey));
        return fileName;
    }

    // Replaced in init(); letting go of the old object removes its folder and what the test wrote
    // there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ListCommandTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void ListCommandTest::tableIsAlignedAndNamesRefusedFiles()
{
    // The edits add up from file to file: b.CRY keeps the date of a.txt, and c.txt keeps the stem
    // and mean of b.CRY and adds a line that cannot be read as a number.
    QList<QByteArray> lines = ResultFixture::lines();
    lines[4] = "\xC4\xE0\xF2\xE0: 12.03.2004"; // Дата: 12.03.2004
    write("Data/a.txt", lines);
    lines[2] = "0018 long stem";
    lines[9] = "7";
    write("Data/b.CRY", lines);
    lines[10] = "bad";
    write("Data/c.txt", lines);
    write("Data/notes.doc", lines);

    const Run run = runCli({"list", "--key", "Ю", m_dir->filePath("Data")});
    // The refused c.txt makes the exit code 1, but its message stands in the table, so standard
    // error stays empty.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.error, QString());
    const QStringList table = QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and three files: b.CRY is taken despite its upper-case ending, notes.doc is left
    // out.
    QCOMPARE(table.size(), 4);
    QVERIFY(table[0].startsWith(QLatin1String("file ")));
    QVERIFY(table[0].endsWith(QLatin1String("  date        level   status")));
    // Every column starts at the same place in every row.
    for (const char* header : {"FileStem", "SubjectLine", "mean", "task1 time", "date", "status"}) {
        const qsizetype column = table[0].indexOf(QLatin1String(header));
        QVERIFY(column > 0);
        // Only rows 1 and 2 are checked, because the refused file in row 3 has a message in place
        // of the columns. The two characters before a column's start must be the gap between
        // columns.
        for (int row = 1; row < 3; ++row)
            QCOMPARE(table[row].mid(column - 2, 2), QStringLiteral("  "));
    }
    QCOMPARE(table[1].mid(table[0].indexOf(QLatin1String("FileStem")), 4), QStringLiteral("0017"));
    QCOMPARE(table[2].mid(table[0].indexOf(QLatin1String("FileStem")), 14), QStringLiteral("0018 long stem"));
    QVERIFY(table[1].contains(QStringLiteral("17. Петров П.П. 12.03.2004")));
    QVERIFY(table[1].contains(QStringLiteral(" 14.5  3.25  ")));
    // Numbers end where their column ends.
    const qsizetype meanEnd = table[0].indexOf(QLatin1String("SD")) - 2;
    // The column is four characters wide: 14.5 fills it, and 7 stands in its last place, padded on
    // the left.
    QCOMPARE(table[1].mid(meanEnd - 4, 4), QStringLiteral("14.5"));
    QCOMPARE(table[2].mid(meanEnd - 1, 1), QStringLiteral("7"));
    // The day comes first in the file, so 12.03.2004 is shown as 2004-03-12.
    QVERIFY(table[1].contains(QStringLiteral("  2004-03-12  line 8  ok")));
    QVERIFY(table[2].endsWith(QStringLiteral("  line 8  ok")));
    QCOMPARE(table[3].left(table[3].indexOf(QLatin1Char(' '))), QDir(m_dir->path()).filePath("Data/c.txt"));
    QVERIFY(table[3].endsWith(QStringLiteral("  'bad' is not a valid floating point value.")));
}

void ListCommandTest::csvIsTheSummaryWithDateLevelAndStatus()
{
    QList<QByteArray> lines = ResultFixture::lines();
    lines[4] = "01.02.2003";
    // A comma and quotes in one field make the CSV quote the field and double the quotes inside
    // it.
    lines[8] = "high, \"very\"";
    const QString good = write("Data/a.txt", lines);
    // The spaces after the 1 are what makes the count unreadable; the message must show them
    // unchanged.
    lines[14] = ResultFixture::taskRow(1, "7", "2", "12,50", "1    ");
    write("Data/b.txt", lines);
    QVERIFY(QDir(m_dir->path()).mkpath("Data/folder"));

    const QString csv = m_dir->filePath("list.csv");
    const Run run = runCli({"list", "--key", "Ю", "--csv", csv, m_dir->filePath("Data")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    // Folders in the folder are no results: not listed.
    QCOMPARE(run.error,
             QStringLiteral("%1: '1    ' is not a valid integer value.\n").arg(m_dir->filePath("Data/b.txt")));

    // The same summary columns as the batch export's, for the same file.
    const QString summary = m_dir->filePath("summary.csv");
    // Only the good file is exported, so this run succeeds and its summary has one row to compare
    // with.
    QCOMPARE(runCli({"export", "--key", "Ю", "--out", m_dir->filePath("out"), "--summary", summary, good}).exitCode, 0);
    const QList<QByteArray> exported = readFile(summary).split('\n');
    const QList<QByteArray> listed = readFile(csv).split('\n');
    // The header, two files and the empty piece after the last line break.
    QCOMPARE(listed.size(), 4);
    // chopped(1) takes off the carriage return that split('\n') leaves, so that the three extra
    // columns can follow.
    QCOMPARE(listed[0], exported[0].chopped(1) + ",date,level,status\r");
    QCOMPARE(listed[1], exported[1].chopped(1) + ",2003-02-01,\"high, \"\"very\"\"\",ok\r");
    // A refused file keeps the full width: 3 text columns, 22 numbers, date, level and status make
    // 28 columns, hence 27 commas, with the message in the status column.
    QCOMPARE(listed[2],
             m_dir->filePath("Data/b.txt").toUtf8() + QByteArray(27, ',') + "'1    ' is not a valid integer value.\r");
    QCOMPARE(listed[3], QByteArray());

    // "-" is standard output, with the same bytes and messages, not a file.
    QDir::setCurrent(m_dir->path());
    const Run toOutput = runCli({"list", "--key", "Ю", "--csv", "-", m_dir->filePath("Data")});
    QCOMPARE(toOutput.exitCode, 1);
    QCOMPARE(toOutput.output, readFile(csv));
    QCOMPARE(toOutput.error, run.error);
    QVERIFY(!QFile::exists(m_dir->filePath("-")));
}

void ListCommandTest::csvFieldsNeverRunAsFormulas_data()
{
    QTest::addColumn<QByteArray>("stem"); // line 2 of the result
    QTest::addColumn<QByteArray>("field"); // as the CSV holds it
    QTest::newRow("formula") << QByteArray("=1+1") << QByteArray("'=1+1");
    // The apostrophe goes inside the enclosing quotes, before the equals sign, and the quotes of
    // the text are doubled.
    QTest::newRow("hyperlink") << QByteArray("=HYPERLINK(\"x\",\"y\")")
                               << QByteArray("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"");
    QTest::newRow("plus") << QByteArray("+1+cmd") << QByteArray("'+1+cmd");
    QTest::newRow("minus") << QByteArray("-2+3") << QByteArray("'-2+3");
    QTest::newRow("at") << QByteArray("@SUM(A1)") << QByteArray("'@SUM(A1)");
    QTest::newRow("tab") << QByteArray("\t=1") << QByteArray("'\t=1");
    // A leading sign alone is no reason for the apostrophe: text that is a plain number stays as
    // it is, unlike -2+3 above.
    QTest::newRow("negative number") << QByteArray("-15") << QByteArray("-15");
    QTest::newRow("signed number") << QByteArray("+1.5") << QByteArray("+1.5");
    QTest::newRow("inside") << QByteArray("a=1") << QByteArray("a=1");
}

// FileStems come from the files: the summary of the export and the list's
// CSV write them as text that a spreadsheet shows and never runs.
void ListCommandTest::csvFieldsNeverRunAsFormulas()
{
    QFETCH(QByteArray, stem);
    QFETCH(QByteArray, field);
    QList<QByteArray> lines = ResultFixture::lines();
    lines[2] = stem;
    lines[1] = "@a, b"; // SubjectLine
    const QString result = write("Data/a.txt", lines);
    // The start of the row that both CSVs must share: file, stem, subject and mean. The subject
    // needs both treatments, the apostrophe for its @ and the quotes for its comma.
    const QByteArray row = result.toUtf8() + ',' + field + ",\"'@a, b\",14.5,";

    const QString csv = m_dir->filePath("list.csv");
    QCOMPARE(runCli({"list", "--key", "Ю", "--csv", csv, m_dir->filePath("Data")}).exitCode, 0);
    // value(1) gives an empty row if the file has only one line, so the check fails and prints the
    // file.
    QVERIFY2(readFile(csv).split('\n').value(1).startsWith(row), readFile(csv).constData());
    const QString summary = m_dir->filePath("summary.csv");
    QCOMPARE(runCli({"export", "--key", "Ю", "--out", m_dir->filePath("out"), "--summary", summary, result}).exitCode,
             0);
    QVERIFY2(readFile(summary).split('\n').value(1).startsWith(row), readFile(summary).constData());
}

void ListCommandTest::everyFolderIsListed()
{
    write("one/a.txt", ResultFixture::lines());
    write("two/b.txt", ResultFixture::lines());
    QDir::setCurrent(m_dir->path());
    // The folder that does not exist stands in the middle, to show that the ones after it are
    // still listed.
    const Run run = runCli({"list", "--key", "Ю", "one", "missing", "two"});
    QCOMPARE(run.exitCode, 1);
    // The message gives the full path, while the table below keeps the folder as it was typed.
    QCOMPARE(run.error, QStringLiteral("Cannot open folder %1.\n").arg(m_dir->filePath("missing")));
    const QStringList table = QString::fromUtf8(run.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(table.size(), 3);
    QVERIFY(table[1].startsWith(QLatin1String("one/a.txt ")));
    QVERIFY(table[2].startsWith(QLatin1String("two/b.txt ")));
}

void ListCommandTest::goodFolderEndsWithSuccess()
{
    write("a.txt", ResultFixture::lines());
    const Run run = runCli({"list", "--key", "Ю", m_dir->path()});
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    // One line break each for the header and the only file.
    QCOMPARE(QString::fromUtf8(run.output).count(QLatin1Char('\n')), 2);
}

void ListCommandTest::usageErrors()
{
    // Exit code 2 means that the command line itself is wrong: no folder, or an unknown option.
    // The later runs get past that and fail with 1.
    QCOMPARE(runCli({"list", "--key", "Ю"}).exitCode, 2);
    QCOMPARE(runCli({"list", "--bogus", m_dir->path()}).exitCode, 2);
    const Run empty = runCli({"list", "--key", "Ю", ""});
    QCOMPARE(empty.exitCode, 1);
    QCOMPARE(empty.error, QStringLiteral("Cannot open folder ''.\n"));
    const Run badKey = runCli({"list", "--key", "", m_dir->path()});
    QCOMPARE(badKey.exitCode, 1);
    QCOMPARE(badKey.error, QStringLiteral("В параметре --key не задан ключ ResultKey.\n"));
}

// The class is defined in a .cpp file, so the output of moc has to be included after it.
QTEST_MAIN(ListCommandTest)
#include "ListCommandTest.moc"
