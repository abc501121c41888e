// SPDX-License-Identifier: GPL-3.0-or-later

// tarpen-cli list --xlsx, --sav, --pseudonymise and --stats, read back by
// real readers (openpyxl, the readstat tool, R's haven) and compared cell by
// cell with the CSV list of the same folder.

#include "CliRun.h"
#include "ResultFixture.h"
#include "SystemReason.h"
#include "ToolCopy.h"
#include "result/Windows1251.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The same letter as --key in the command lines and as #222 in the tarpen.ini of toolWithSecret():
// 0xDE is 222.
const QByteArray kKey = "\xDE"; // Ю

// Gives empty bytes when the file cannot be opened, which the callers' comparisons then report.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The conversion's result is used without a check, so the text may hold only characters that
// Windows-1251 has.
QByteArray windows1251(const QString& text)
{
    return QByteArray::fromStdString(*Windows1251::fromUtf8(text.toStdString()));
}

// RFC 4180 as the list writes it: the header, then the rows.
QList<QStringList> parseCsv(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    // While this is set, commas and line breaks belong to the field.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field is one quote of its text, so both characters
            // are consumed: "a ""b""" gives a "b".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // Only a carriage return with a line feed ends a row. A line feed alone is taken as
            // text, and whatever follows the last line end is dropped, so the input must end with
            // one.
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// The lines of a reader's output split at tabs.
QList<QStringList> tabLines(const QByteArray& output)
{
    QList<QStringList> lines;
    // Blank lines are skipped, but empty cells between tabs are kept, so the columns keep their
    // places.
    for (const QString& line : QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.split(QLatin1Char('\t'));
    return lines;
}

// One sheet as xlsx_cells.py prints it.
struct Sheet
{
    QStringList description; // name, frozen cell, autofilter, widths
    // Cells as the script types them: s: before text, n: before numbers, d: before dates, and
    // nothing at all for an empty cell.
    QList<QStringList> rows;
};

// Has Python print the workbook and sorts the lines into sheets by name. A failing script only
// causes a warning; the caller then fails on the sheet it misses.
std::map<QString, Sheet> xlsxSheets(const QString& fileName)
{
    const Run run = runCli({QStringLiteral(TARPEN_XLSX_CELLS), fileName}, QStringLiteral(TARPEN_PYTHON3));
    if (run.exitCode != 0)
        qWarning("xlsx_cells.py: %s", qPrintable(run.error));
    std::map<QString, Sheet> sheets;
    // Points into the map, which is sound because a std::map does not move its elements when
    // others are added.
    Sheet* current = nullptr;
    for (const QStringList& line : tabLines(run.output)) {
        if (line.constFirst() == QLatin1String("#sheet")) {
            current = &sheets[line.value(1)];
            // Without the marker, the sheet's name is value 0, the frozen cell value 1 and the
            // autofilter value 2.
            current->description = line.mid(1);
        } else if (current) {
            QStringList row = line;
            // Trailing empty cells are the sheet's width, not the row's.
            while (!row.isEmpty() && row.constLast().isEmpty())
                row.removeLast();
            current->rows << row;
        }
    }
    return sheets;
}

// A cell as xlsx_cells.py types it, from the CSV's text of it.
QString textCell(const QString& text)
{
    // An empty text has no prefix, since an empty cell is printed as nothing.
    return text.isEmpty() ? QString() : QStringLiteral("s:") + text;
}

QString numberCell(const QString& text)
{
    // The digits are taken over as text, so the CSV and the script must write a number alike: 14.5
    // becomes n:14.5.
    return text.isEmpty() ? QString() : QStringLiteral("n:") + text;
}

QString levelWord(const QString& levelLine)
{
    // The word is what follows the last colon, with its spaces tidied; a line without a colon,
    // such as "no level", gives no word.
    const qsizetype colon = levelLine.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : levelLine.mid(colon + 1).simplified();
}

// The test persons of the folder: what line 3 says, and the name and age
// the tables must show for it.
struct Person
{
    // Also the start of the stem that initTestCase() writes, and what personOf() searches by.
    const char* file;
    const char* subject;
    // Empty if the tables must show no name for this subject line.
    const char* name;
    // The digits as text; empty if no age may be shown.
    const char* age;
    // The word after the colon of the level line; if empty, a line without a level is written.
    const char* level;
};

// Each row tries one form of the subject line: p02 lacks the leading word, p03 has surplus spaces,
// p05 has no age, p06 is blank, and p07 counts months, which gives neither name nor age. p08 and
// p09 differ only in case and in ё against е and must share a pseudonym. The ages must stay
// distinct, because the pseudonym test finds persons by them; the levels and the number of rows
// are counted in several tests.
constexpr Person kPersons[] = {
    {"p01.txt", "Испытуемый: Иванова Елена Николаевна, 19 лет", "Иванова Елена Николаевна", "19", "средний"},
    {"p02.txt", "Петров-Водкин Кузьма, 21 год", "Петров-Водкин Кузьма", "21", "высокий"},
    {"p03.txt", "Испытуемый:  Сидоров   Иван ,  22 года", "Сидоров Иван", "22", "низкий"},
    {"p04.txt", "Испытуемый: Орлова Анна, 1 год", "Орлова Анна", "1", "средний"},
    {"p05.txt", "Испытуемый: Без Возраста", "Без Возраста", "", "очень высокий"},
    {"p06.txt", "", "", "", ""},
    {"p07.txt", "Испытуемый: Кто-то, 24 месяца", "", "", "средний"},
    {"p08.txt", "Испытуемый: Пётр Петров, 101 год", "Пётр Петров", "101", "средний"},
    {"p09.txt", "Испытуемый: петр петров, 25 лет", "петр петров", "25", "низкий"},
};

} // namespace

// initTestCase() fills one Data folder and runs the list twice over it, once to CSV and once to
// Excel and SPSS. The CSV is the reference: the tests read the tables back with other programs and
// compare them with its rows, taking from kPersons the name and age that the CSV lacks. The SPSS
// test with haven compares with the Excel file instead, so it relies on the Excel test. No test
// changes the Data folder, so their order does not matter.
class ResearchTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void xlsxHoldsTheCsvCells();
    void savHoldsTheCsvCellsInHaven();
    void savHoldsTheCsvCellsInReadstat();
    void refusedFilesAreToldAsListTellsThem();
    void statsIsAnAlignedTable();
    void pseudonymsAreStableAndNameNoOne();
    void pseudonymsNeedASecret();
    void pseudonymiseOnlyWithTables();
    void unwritableTableIsAFailure();

private:
    // A folder of its own below m_dir, so that the files the tests write beside it are not listed.
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("Data")); }
    void write(const QString& name, const QList<QByteArray>& lines)
    {
        // Data must exist already; initTestCase() creates it before the first call.
        QFile file(QDir(dataFolder()).filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(ResultFixture::scrambled(ResultFixture::join(lines), kKey));
    }
    // The rows of the CSV list that opened, and those that did not.
    QList<QStringList> okRows() const;
    // Together with okRows() this splits the rows of m_csv by their last column, the status, and
    // keeps their order.
    QList<QStringList> refusedRows() const;
    // The header has to match as a whole; an unknown name gives -1. Usable only once
    // initTestCase() has read m_csv.
    int column(const char* name) const { return static_cast<int>(m_csv.constFirst().indexOf(QLatin1String(name))); }
    const Person& personOf(const QString& file) const;
    // A copy of the tool with a tarpen.ini beside it holding the key and,
    // unless empty, the secret.
    QString toolWithSecret(const QString& folder, const QByteArray& secret) const;

    QTemporaryDir m_dir;
    // The header is the first row, the files follow.
    QList<QStringList> m_csv;
    // Kept for its standard error, which the runs for the tables and the statistics must repeat
    // exactly.
    Run m_csvRun;
    // Not checked in initTestCase(); refusedFilesAreToldAsListTellsThem() looks at its exit code
    // and messages.
    Run m_tablesRun;
};

void ResearchTablesTest::initTestCase()
{
    QVERIFY(QDir().mkpath(dataFolder()));
    // Counts the persons from 0 and makes their values differ, so that a row or column put in the
    // wrong place is noticed.
    int task = 0;
    for (const Person& person : kPersons) {
        QList<QByteArray> lines = ResultFixture::lines();
        // A comma and quotes in every stem test the quoting, and the word "stem" is searched for
        // later as a trace of the real files.
        lines[2] = QByteArray(person.file).chopped(4) + ", \"stem\"";
        lines[3] = windows1251(QString::fromUtf8(person.subject));
        // The dates run from 10.03.2004 for p01 to 18.03.2004 for p09, except for p04, which gets
        // none.
        lines[4] = windows1251(QStringLiteral("Дата обследования: %1.03.2004").arg(10 + task, 2, 10, QLatin1Char('0')));
        if (task == 3)
            lines[4] = "no date";
        lines[8]
            = windows1251(QStringLiteral("Уровень оперативной зрительной памяти: ") + QString::fromUtf8(person.level));
        if (!*person.level)
            lines[8] = "no level";
        // Means from 10,25 to 18,25 in steps of 1, with a decimal comma; the summary tests count
        // on 14.25 as both their mean and their median.
        lines[9] = QByteArray::number(10 + task) + ",25";
        lines[14 + task % 5] = ResultFixture::taskRow(1 + task % 5, QByteArray::number(task), "3", "11,75", "2");
        write(QString::fromLatin1(person.file), lines);
        ++task;
    }
    // Files that Open refuses: a count it cannot read and a sample written
    // with a full stop (the tests run under Russian settings); and a folder,
    // which is no result and not listed.
    QList<QByteArray> bad = ResultFixture::lines();
    bad[15] = ResultFixture::taskRow(2, "6", "0", "15,25", "x");
    write(QStringLiteral("q01.txt"), bad);
    QVERIFY(QDir(dataFolder()).mkpath(QStringLiteral("q02 folder")));
    QVERIFY(QFile::copy(QStringLiteral(TARPEN_SAMPLES "/0017_Petrov.txt"), QDir(dataFolder()).filePath("q03.txt")));

    const QString csv = m_dir.filePath(QStringLiteral("list.csv"));
    m_csvRun = runCli({"list", "--key", "Ю", "--csv", csv, dataFolder()});
    // The two refused files make the exit code 1, although the CSV is complete.
    QCOMPARE(m_csvRun.exitCode, 1);
    m_csv = parseCsv(readFile(csv));
    // The header, nine persons and two refused files; the folder q02 adds no row.
    QCOMPARE(m_csv.size(), 1 + 9 + 2);

    // One run writes both tables, so both come from the same reading of the folder.
    m_tablesRun = runCli(
        {"list", "--key", "Ю", "--xlsx", m_dir.filePath("t.xlsx"), "--sav", m_dir.filePath("t.sav"), dataFolder()});
}

QList<QStringList> ResearchTablesTest::okRows() const
{
    QList<QStringList> rows;
    for (const QStringList& row : m_csv.mid(1)) {
        if (row.constLast() == QLatin1String("ok"))
            rows << row;
    }
    return rows;
}

QList<QStringList> ResearchTablesTest::refusedRows() const
{
    QList<QStringList> rows;
    for (const QStringList& row : m_csv.mid(1)) {
        if (row.constLast() != QLatin1String("ok"))
            rows << row;
    }
    return rows;
}

const Person& ResearchTablesTest::personOf(const QString& file) const
{
    for (const Person& person : kPersons) {
        // The slash makes the whole file name match, not just its end.
        if (file.endsWith(QLatin1Char('/') + QLatin1String(person.file)))
            return person;
    }
    // qFatal() ends the program, so no reference to a missing person is ever returned.
    qFatal("no person for %s", qPrintable(file));
}

// Each folder name gives a separate copy of the tool with its own settings, so that tests with
// different secrets do not disturb each other.
QString ResearchTablesTest::toolWithSecret(const QString& folder, const QByteArray& secret) const
{
    const QString tool = copyTool(m_dir.filePath(folder));
    QFile ini(m_dir.filePath(folder + QStringLiteral("/tarpen.ini")));
    if (tool.isEmpty() || !ini.open(QIODevice::WriteOnly))
        qFatal("cannot set up %s", qPrintable(folder));
    // With the key in the settings, the runs of this copy need no --key.
    ini.write("[General]\nResultKey=#222\n");
    // Without a secret the whole [Research] section is left out, which is the case
    // pseudonymsNeedASecret() tests.
    if (!secret.isEmpty())
        ini.write("[Research]\nPseudonymKey=" + secret + "\n");
    return tool;
}

void ResearchTablesTest::xlsxHoldsTheCsvCells()
{
    const std::map<QString, Sheet> sheets = xlsxSheets(m_dir.filePath("t.xlsx"));
    // Results, tasks, summary and refused files.
    QCOMPARE(sheets.size(), 4u);

    // One row a result, in the CSV's order, every cell the CSV's.
    const Sheet& results = sheets.at(QStringLiteral("Результаты"));
    QCOMPARE(results.description.value(1), QStringLiteral("A2")); // the header row frozen
    // AC is the 29th column, and the ten rows are the header and nine persons.
    QCOMPARE(results.description.value(2), QStringLiteral("A1:AC10"));
    const QStringList header = results.rows.constFirst();
    QCOMPARE(header.mid(0, 9),
             (QStringList{"s:file", "s:stem", "s:subject", "s:name", "s:age", "s:date", "s:level", "s:mean", "s:sd"}));
    // Nine columns about the result and four values for each of the five tasks; t5_nadd is
    // therefore at 9 + 4 * 4 + 3 = 28.
    QCOMPARE(header.size(), 9 + 20);
    QCOMPARE(header[9], QStringLiteral("s:t1_time"));
    QCOMPARE(header[28], QStringLiteral("s:t5_nadd"));
    const QList<QStringList> ok = okRows();
    QCOMPARE(results.rows.size(), 1 + ok.size());
    for (qsizetype index = 0; index < ok.size(); ++index) {
        const QStringList& csv = ok[index];
        const Person& person = personOf(csv[0]);
        // Name and age come from kPersons, everything else from the CSV row. The level is only the
        // word, not the whole line the CSV holds.
        QStringList expected{textCell(csv[0]),
                             textCell(csv[1]),
                             textCell(csv[2]),
                             textCell(QString::fromUtf8(person.name)),
                             numberCell(QString::fromUtf8(person.age)),
                             csv[column("date")].isEmpty() ? QString() : QStringLiteral("d:") + csv[column("date")],
                             textCell(levelWord(csv[column("level")]))};
        // The columns from mean up to, but not including, date are the 22 numbers, in the same
        // order in both files.
        for (int value = column("mean"); value < column("date"); ++value)
            expected << numberCell(csv[value]);
        // xlsxSheets() cuts off empty cells at the end of a row, so they are put back before
        // comparing.
        QStringList shown = results.rows[index + 1];
        while (shown.size() < expected.size())
            shown << QString();
        QCOMPARE(shown, expected);
    }

    // The long form: five rows a result, the task's number and its four values.
    const Sheet& tasks = sheets.at(QStringLiteral("Задания"));
    // The first seven columns, file to level, are those of the results sheet and are compared with
    // it for each row.
    QCOMPARE(tasks.rows.constFirst().mid(7), (QStringList{"s:task", "s:time", "s:np", "s:nm", "s:nadd"}));
    QCOMPARE(tasks.rows.size(), 1 + 5 * ok.size());
    for (qsizetype index = 0; index < ok.size(); ++index) {
        for (int task = 0; task < 5; ++task) {
            // Row 0 is the header and each result takes five rows: result 2, task 4, both counted
            // from 0, is row 1 + 2 * 5 + 4 = 15, which shows task number 5.
            const QStringList& row = tasks.rows[1 + index * 5 + task];
            QCOMPARE(row.mid(0, 7), results.rows[index + 1].mid(0, 7));
            QCOMPARE(row[7], QStringLiteral("n:%1").arg(task + 1));
            for (int field = 0; field < 4; ++field)
                QCOMPARE(row[8 + field], numberCell(ok[index][column("task1 time") + task * 4 + field]));
        }
    }

    // The summary of the same rows.
    const Sheet& summary = sheets.at(QStringLiteral("Сводка"));
    QCOMPARE(summary.rows.constFirst(),
             (QStringList{"s:variable", "s:label", "s:n", "s:mean", "s:sd", "s:median", "s:min", "s:max"}));
    const QStringList meanRow = summary.rows[1];
    QCOMPARE(meanRow.mid(0, 3),
             (QStringList{"s:mean", "s:Среднее время выполнения задания, сек", QStringLiteral("n:%1").arg(ok.size())}));
    double sum = 0;
    for (const QStringList& row : ok)
        sum += row[column("mean")].toDouble();
    // The mean is worked out again from the CSV; the tolerance allows for rounding in the sums,
    // and mid(2) drops the n: prefix.
    QVERIFY(std::abs(meanRow[3].mid(2).toDouble() - sum / double(ok.size())) < 1e-12);
    // The smallest and largest mean are those of p01 and p09.
    QCOMPARE(meanRow[6], numberCell(QStringLiteral("10.25")));
    QCOMPARE(meanRow[7], numberCell(QStringLiteral("18.25")));
    QCOMPARE(summary.rows[2].value(0), QStringLiteral("s:sd"));
    // The level counts follow the variables in the same sheet, so their header is searched for
    // instead of relying on a row number.
    const qsizetype levels = summary.rows.indexOf(QStringList{"s:level", "", "s:count"});
    QVERIFY(levels > 0);
    // From the lowest level to the highest, not by alphabet or count, and last the one result
    // without a level, p06. The counts add up to the nine results.
    QCOMPARE(summary.rows.mid(levels + 1), (QList<QStringList>{{"s:низкий", "", "n:2"},
                                                               {"s:средний", "", "n:4"},
                                                               {"s:высокий", "", "n:1"},
                                                               {"s:очень высокий", "", "n:1"},
                                                               {"", "", "n:1"}}));

    // The refused files with Open's message, as the CSV's status has it.
    const Sheet& refused = sheets.at(QStringLiteral("Не прочитано"));
    QCOMPARE(refused.rows.constFirst(), (QStringList{"s:file", "s:message"}));
    // Only the file and its status are kept from each refused CSV row; the columns between are
    // empty.
    QList<QStringList> expectedRefused;
    for (const QStringList& row : refusedRows())
        expectedRefused << QStringList{textCell(row.constFirst()), textCell(row.constLast())};
    QCOMPARE(refused.rows.mid(1), expectedRefused);
}

void ResearchTablesTest::savHoldsTheCsvCellsInHaven()
{
    // R gets a UTF-8 locale, because the names and labels are Cyrillic and tabLines() decodes the
    // output as UTF-8.
    const Run run = runCli({QStringLiteral(TARPEN_SAV_CELLS_R), m_dir.filePath("t.sav")},
                           QStringLiteral(TARPEN_RSCRIPT), QStringLiteral("C.UTF-8"));
    QCOMPARE(run.error, QString());
    const QList<QStringList> lines = tabLines(run.output);
    std::map<QString, QStringList> variables;
    QString levelLabels;
    QList<QStringList> cases;
    // The script prints three kinds of line: #var with a variable's name, class and label, #labels
    // with the value labels, and otherwise the cells of a row, the header row first.
    for (const QStringList& line : lines) {
        if (line.constFirst() == QLatin1String("#var"))
            variables[line.value(1)] = line.mid(2);
        else if (line.constFirst() == QLatin1String("#labels"))
            levelLabels = line.value(2);
        else
            cases << line;
    }
    // ASCII names, Russian labels, the date a date, the level labelled in
    // the levels' order and the other word after them.
    QCOMPARE(variables.size(), 29u);
    // haven chooses the class from how the variable is stored, so this shows that the date is a
    // real date and not text or a bare number.
    QCOMPARE(variables["date"], (QStringList{"Date", "Дата обследования"}));
    QCOMPARE(variables["level"], (QStringList{"haven_labelled", "Уровень оперативной зрительной памяти"}));
    QCOMPARE(variables["name"], (QStringList{"character", "Испытуемый"}));
    QCOMPARE(variables["t3_nadd"], (QStringList{"numeric", "Задание 3: Nadd (дополнительные выборы)"}));
    QCOMPARE(levelLabels, QStringLiteral("1=низкий;2=средний;3=высокий;4=очень высокий"));

    // Every cell as in the Excel file, which holds the CSV's.
    const Sheet results = xlsxSheets(m_dir.filePath("t.xlsx")).at(QStringLiteral("Результаты"));
    QCOMPARE(cases.size(), results.rows.size());
    for (qsizetype row = 0; row < cases.size(); ++row) {
        QStringList expected;
        // mid(2) drops the type prefix, since the R script prints bare values. The level is
        // compared as its word, not as its code.
        for (const QString& cell : results.rows[row])
            expected << cell.mid(2);
        while (expected.size() < cases[row].size())
            expected << QString();
        QCOMPARE(cases[row], expected);
    }
}

void ResearchTablesTest::savHoldsTheCsvCellsInReadstat()
{
    // Given only the file, readstat describes it; with - as the output it writes the rows as CSV
    // to standard output.
    const Run metadata = runCli({m_dir.filePath("t.sav")}, QStringLiteral(TARPEN_READSTAT));
    QCOMPARE(metadata.exitCode, 0);
    const QString about = QString::fromUtf8(metadata.output);
    QVERIFY2(about.contains(QStringLiteral("Text encoding: UTF-8")), qPrintable(about));
    QVERIFY2(about.contains(QStringLiteral("Rows: %1").arg(okRows().size())), qPrintable(about));

    const Run data = runCli({m_dir.filePath("t.sav"), "-"}, QStringLiteral(TARPEN_READSTAT));
    QCOMPARE(data.exitCode, 0);
    // readstat ends its lines with a line feed alone, but parseCsv() ends a row only at a carriage
    // return and line feed.
    const QList<QStringList> cases = parseCsv(QByteArray(data.output).replace("\n", "\r\n"));
    QCOMPARE(cases.constFirst().mid(0, 9),
             (QStringList{"file", "stem", "subject", "name", "age", "date", "level", "mean", "sd"}));
    const QList<QStringList> ok = okRows();
    QCOMPARE(cases.size(), 1 + ok.size());
    // readstat shows the stored code and not its label, so the word from the CSV is turned into
    // the code: средний must appear as 2.000000.
    const std::map<QString, int> codes{{"низкий", 1}, {"средний", 2}, {"высокий", 3}, {"очень высокий", 4}};
    for (qsizetype index = 0; index < ok.size(); ++index) {
        const QStringList& csv = ok[index];
        const QStringList& shown = cases[index + 1];
        const Person& person = personOf(csv[0]);
        QCOMPARE(shown.mid(0, 4), (QStringList{csv[0], csv[1], csv[2], QString::fromUtf8(person.name)}));
        // Going through a number removes the decimals readstat adds, so that 19.000000 becomes 19;
        // a missing age must stay empty instead of becoming 0.
        QCOMPARE(shown[4].isEmpty() ? QString() : QString::number(shown[4].toDouble()), QString::fromUtf8(person.age));
        // Seconds from 14 October 1582.
        const QString date = csv[column("date")];
        if (date.isEmpty()) {
            QCOMPARE(shown[5], QString());
        } else {
            // SPSS stores a date as seconds since that day, so the days between are multiplied by
            // 86400.
            const qint64 days = QDate(1582, 10, 14).daysTo(QDate::fromString(date, Qt::ISODate));
            QCOMPARE(shown[5].toDouble(), double(days) * 86400);
        }
        const QString word = levelWord(csv[column("level")]);
        QCOMPARE(shown[6], word.isEmpty() ? QString() : QString::number(codes.at(word)) + QStringLiteral(".000000"));
        // Column 7 is the mean, after file to level. readstat prints six decimals, which sets the
        // tolerance.
        for (int value = column("mean"); value < column("date"); ++value)
            QVERIFY(std::abs(shown[7 + value - column("mean")].toDouble() - csv[value].toDouble()) < 1e-6);
    }
}

void ResearchTablesTest::refusedFilesAreToldAsListTellsThem()
{
    QCOMPARE(m_tablesRun.exitCode, 1);
    QCOMPARE(m_tablesRun.output, QByteArray());
    QCOMPARE(m_tablesRun.error, m_csvRun.error);
    // One line each for q01.txt and q03.txt.
    QCOMPARE(m_tablesRun.error.count(QLatin1Char('\n')), 2);
    QVERIFY(!m_tablesRun.error.contains(QStringLiteral("q02 folder")));

    // A folder without a refused file ends with success.
    QTemporaryDir good;
    QFile file(good.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ResultFixture::scrambled(ResultFixture::join(ResultFixture::lines()), kKey));
    // Closed by hand because the object lives on while the tool runs, and the bytes must be on
    // disk by then.
    file.close();
    const Run run = runCli({"list", "--key", "Ю", "--sav", good.filePath("a.sav"), good.path()});
    QCOMPARE(run.error, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(good.filePath("a.sav")));
}

void ResearchTablesTest::statsIsAnAlignedTable()
{
    const Run run = runCli({"list", "--key", "Ю", "--stats", dataFolder()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.error, m_csvRun.error);
    // Empty lines are kept here, because the blank line between the two tables is part of what is
    // checked.
    const QStringList lines = QString::fromUtf8(run.output).split(QLatin1Char('\n'));
    QCOMPARE(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             (QStringList{"variable", "n", "mean", "sd", "median", "min", "max"}));
    // Header, 22 variables, a blank line, the level header, five level counts and the empty piece
    // after the last line break.
    QCOMPARE(lines.size(), 1 + 22 + 1 + 1 + 5 + 1);
    // The numbers right-aligned in their columns.
    for (int row = 2; row <= 22; ++row)
        QCOMPARE(lines[row].size(), lines[1].size());
    // Nine means one apart around 14.25 have squared deviations that sum to 60; divided by n - 1 =
    // 8, the root is 2.74, so this is the sample's standard deviation.
    QCOMPARE(lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             (QStringList{"mean", "9", "14.25", "2.74", "14.25", "10.25", "18.25"}));
    QVERIFY(lines[3].startsWith(QLatin1String("t1_time ")));
    QCOMPARE(lines[23], QString());
    QCOMPARE(lines[24].split(QLatin1Char(' '), Qt::SkipEmptyParts), (QStringList{"level", "count"}));
    QCOMPARE(lines[25].split(QLatin1Char(' '), Qt::SkipEmptyParts), (QStringList{"низкий", "2"}));
    // The level's name has two words, so splitting at spaces gives three pieces.
    QCOMPARE(lines[28].split(QLatin1Char(' '), Qt::SkipEmptyParts), (QStringList{"очень", "высокий", "1"}));
}

void ResearchTablesTest::pseudonymsAreStableAndNameNoOne()
{
    // Runs the given copy of the tool and returns the Excel sheets and the raw SPSS bytes. Exit
    // code 1 is the expected one, because the folder holds refused files; any other is only warned
    // about, and the checks below then fail.
    const auto pseudonymised = [&](const QString& tool, const QString& stem) {
        const QString xlsx = m_dir.filePath(stem + ".xlsx");
        const QString sav = m_dir.filePath(stem + ".sav");
        const Run run = runCli({"list", "--pseudonymise", "--xlsx", xlsx, "--sav", sav, dataFolder()}, tool);
        if (run.exitCode != 1)
            qWarning("%s", qPrintable(run.error));
        return std::pair{xlsxSheets(xlsx), readFile(sav)};
    };
    const QString toolA = toolWithSecret(QStringLiteral("a"), "Kx8-lab secret");
    // Two runs with the same secret and one with another: the first pair must agree, the third
    // must share no pseudonym with them.
    const auto [first, firstSav] = pseudonymised(toolA, QStringLiteral("pa1"));
    const auto [again, againSav] = pseudonymised(toolA, QStringLiteral("pa2"));
    const auto [other, otherSav]
        = pseudonymised(toolWithSecret(QStringLiteral("b"), "another secret"), QStringLiteral("pb"));

    const Sheet& results = first.at(QStringLiteral("Результаты"));
    // The pseudonym takes the place of file, stem, subject and name, all of which could tell who
    // the person is.
    QCOMPARE(results.rows.constFirst().mid(0, 5), (QStringList{"s:pseudonym", "s:age", "s:date", "s:level", "s:mean"}));
    QCOMPARE(results.rows.size(), 1 + okRows().size());
    // The same table from the same secret; a person's pseudonym by age.
    QCOMPARE(again.at(QStringLiteral("Результаты")).rows, results.rows);
    std::map<QString, QString> byAge;
    QStringList pseudonyms;
    // Eight digits or capitals after P-, without I, L, O and U.
    const QRegularExpression shape(QStringLiteral("^s:P-[0-9A-HJKMNP-TV-Z]{8}$"));
    for (const QStringList& row : results.rows.mid(1)) {
        // Skips p05, p06 and p07, which have no age to be found by; six rows remain.
        if (row.value(1).isEmpty())
            continue;
        QVERIFY2(shape.match(row[0]).hasMatch(), qPrintable(row[0]));
        byAge[row[1]] = row[0];
        pseudonyms << row[0];
    }
    QCOMPARE(pseudonyms.size(), 6);
    // Пётр Петров and петр петров are one person; everybody else another.
    QCOMPARE(byAge["n:101"], byAge["n:25"]);
    // Six rows but five persons, because p08 and p09 are one.
    QCOMPARE(QSet<QString>(pseudonyms.begin(), pseudonyms.end()).size(), 5);
    // Rows without a name have no pseudonym.
    QCOMPARE(std::ranges::count_if(results.rows.mid(1), [](const QStringList& row) { return row[0].isEmpty(); }), 2);

    // Another secret, other pseudonyms.
    QStringList others;
    for (const QStringList& row : other.at(QStringLiteral("Результаты")).rows.mid(1))
        others << row[0];
    for (const QString& pseudonym : pseudonyms)
        QVERIFY(!others.contains(pseudonym));

    // Nothing names a person, a file or the secret, in any sheet or in the
    // SPSS file.
    QByteArray everything = firstSav;
    for (const auto& [name, sheet] : first) {
        for (const QStringList& row : sheet.rows)
            everything += row.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    for (const Person& person : kPersons) {
        if (*person.name)
            QVERIFY2(!everything.contains(QByteArray(person.name).split(' ').constFirst()), person.name);
        // Without its ending the file name is also the start of the stem, so p01 finds a trace of
        // either.
        QVERIFY(!everything.contains(QByteArray(person.file).chopped(4)));
    }
    // Words that could get in through a stem, the settings, a refused file's name, a path or the
    // subject line.
    for (const char* leak : {"stem", "Kx8-lab secret", "q01", "Data", "Испытуемый:"})
        QVERIFY2(!everything.contains(leak), leak);
    // Open's messages belong to files named in the normal sheet; here only the number of refused
    // files is left.
    QCOMPARE(first.at(QStringLiteral("Не прочитано")).rows, (QList<QStringList>{{"s:refused"}, {"n:2"}}));
    QVERIFY(firstSav.contains("pseudonym"));
    QVERIFY(!firstSav.contains("\x04name"));
}

void ResearchTablesTest::pseudonymsNeedASecret()
{
    // No secret given, so tarpen.ini has the key but no [Research] section.
    const QString tool = toolWithSecret(QStringLiteral("none"), {});
    const QString xlsx = m_dir.filePath("none.xlsx");
    const Run run = runCli({"list", "--pseudonymise", "--xlsx", xlsx, dataFolder()}, tool);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, QByteArray());
    const QString ini = QDir::toNativeSeparators(m_dir.filePath("none/tarpen.ini"));
    // The message has to tell the user which file to edit and which section and entry to add, all
    // in one line.
    QVERIFY2(run.error.contains(ini) && run.error.contains(QLatin1String("[Research]"))
                 && run.error.contains(QLatin1String("PseudonymKey=")),
             qPrintable(run.error));
    QCOMPARE(run.error.count(QLatin1Char('\n')), 1);
    // The run must stop before any table is created, so that none is left without pseudonyms.
    QVERIFY(!QFile::exists(xlsx));
}

void ResearchTablesTest::pseudonymiseOnlyWithTables()
{
    // In the last case --sav alone would be allowed, but the CSV beside it would hold the names,
    // so the whole command is refused.
    for (const QStringList& arguments :
         {QStringList{"--pseudonymise"}, QStringList{"--pseudonymise", "--csv", m_dir.filePath("p.csv")},
          QStringList{"--pseudonymise", "--stats"},
          QStringList{"--pseudonymise", "--sav", m_dir.filePath("p.sav"), "--csv", m_dir.filePath("p.csv")}}) {
        const Run run = runCli(QStringList{"list", "--key", "Ю"} + arguments + QStringList{dataFolder()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.error.startsWith(QLatin1String("--pseudonymise applies to --xlsx and --sav")));
    }
    // The command is refused before anything is written, even the SPSS file.
    QVERIFY(!QFile::exists(m_dir.filePath("p.csv")));
    QVERIFY(!QFile::exists(m_dir.filePath("p.sav")));
}

void ResearchTablesTest::unwritableTableIsAFailure()
{
    for (const char* option : {"--xlsx", "--sav"}) {
        const QString missing = m_dir.filePath(QStringLiteral("no folder/t.table"));
        const Run run = runCli({"list", "--key", "Ю", option, missing, dataFolder()});
        QCOMPARE(run.exitCode, 1);
        // Only the end is compared, because the messages about the refused files come first. Those
        // files alone give exit code 1, so it is this text that shows the failed table.
        QVERIFY2(run.error.endsWith(QStringLiteral("Cannot create file %1.\n").arg(missing)
                                    + systemReason(std::errc::no_such_file_or_directory) + QLatin1Char('\n')),
                 qPrintable(run.error));
    }
    // A good file of that name stays as it was when the new one cannot be
    // written in its place.
    const QString kept = m_dir.filePath(QStringLiteral("kept.sav"));
    // A folder by the name of the table cannot be overwritten by a file; it must still be a folder
    // after the run.
    QVERIFY(QDir().mkpath(kept));
    const Run run = runCli({"list", "--key", "Ю", "--sav", kept, dataFolder()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(QFileInfo(kept).isDir());
}

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ResearchTablesTest)
#include "ResearchTablesTest.moc"
