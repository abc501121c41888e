// SPDX-License-Identifier: GPL-3.0-or-later

// The results index on its own: the fields of a row, the date, what a
// rescan reads again, files that vanish during a scan, and stopping a scan.

#include "result/ResultIndex.h"
#include "ResultFixture.h"
#include "TestFiles.h"
#include "result/ResultDate.h"
#include "result/Windows1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace std::chrono;

namespace {

// The one-byte key with which write() scrambles the files and index() reads them. Both sides must
// use the same key or the lines come out as noise.
const QByteArray kKey = "\xDE";

// encodeName gives the bytes under which Qt itself stores the name, so both Qt and std::filesystem
// reach the same file even if the name is not plain ASCII.
std::filesystem::path pathOf(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// The conversion result is dereferenced without a check, so pass only text whose characters all
// exist in Windows-1251.
QByteArray windows1251(const char* utf8)
{
    return QByteArray::fromStdString(*Windows1251::fromUtf8(utf8));
}

// Starts from the fixture's lines and replaces three of them: 3 is the subject, 4 the date and 8
// the level. The level is built from the subject, so each row can be recognised by two fields.
QList<QByteArray> resultLines(const char* subject, const char* date)
{
    QList<QByteArray> lines = ResultFixture::lines();
    lines[3] = windows1251(subject);
    lines[4] = windows1251(date);
    lines[8] = "level " + lines[3];
    return lines;
}

} // namespace

// Lets an optional date travel through a test table column and QFETCH, which handle only types
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<year_month_day>)

class ResultIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowHoldsTheLinesAndNumbers();
    void dateOfTheDateLine_data();
    void dateOfTheDateLine();
    void rescanReadsOnlyWhatChanged();
    void fileVanishingDuringTheScanIsRefused();
    void cancelledScanKeepsWhatItRead();
    void sameRowsOnOneOrAllCores();
    void folderThatCannotBeListed();

private:
    // Writes a result as it would lie on disk: the lines are joined, scrambled with kKey and
    // stored in the test's folder. Writing an existing name again is how a test changes a file.
    QString write(const QString& name, const QList<QByteArray>& lines)
    {
        const QString fileName = m_dir->filePath(name);
        TestFiles::write(fileName, ResultFixture::scrambled(ResultFixture::join(lines), kKey));
        return fileName;
    }
    // The comma is the decimal separator the fixture's numbers use. Tests that depend on the order
    // of reading pass 1 for the threads.
    ResultIndex index(unsigned threads = 0) const { return ResultIndex({kKey.toStdString(), ',', threads}); }
    std::filesystem::path folder() const { return pathOf(m_dir->path()); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again before each data row. Replacing the
// pointer deletes the previous folder with its files, so counts of rows and files read start from
// an empty folder.
void ResultIndexTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void ResultIndexTest::rowHoldsTheLinesAndNumbers()
{
    write("b.txt", resultLines("Испытуемый: Б", "Дата обследования: 12.03.2004"));
    write("a.CRY", resultLines("Испытуемый: А", "Дата: 1.2.2004"));
    // This name must not show up in the rows: of the four entries made here, only a.CRY, b.txt and
    // the folder are expected.
    write("ignored.gif", resultLines("x", "y"));
    // A folder among the results is listed too, but it cannot be read as a file and so gives a
    // refused row.
    QVERIFY(QDir(m_dir->path()).mkdir("old"));

    ResultIndex results = index();
    const std::vector<ResultRow> rows = results.scan(folder());
    QCOMPARE(rows.size(), std::size_t(3));
    // Rows come sorted by file name and not in the order of writing, which was b.txt first. The
    // upper-case extension of a.CRY is accepted.
    QCOMPARE(rows[0].fileName, "a.CRY");
    QCOMPARE(rows[1].fileName, "b.txt");
    QCOMPARE(rows[2].fileName, "old");
    QCOMPARE(rows[1].file, (folder() / "b.txt").string());
    QCOMPARE(rows[1].path, folder() / "b.txt");

    const ResultRow& row = rows[1];
    QVERIFY(!row.refused);
    QCOMPARE(row.message, "");
    // Taken from the text of the result and not from the name on disk, which is b.txt.
    QCOMPARE(row.fileStem, "0017");
    QCOMPARE(row.subjectLine, "17. Петров П.П. 12.03.2004");
    QCOMPARE(row.subject, "Испытуемый: Б");
    QCOMPARE(row.dateLine, "Дата обследования: 12.03.2004");
    QVERIFY(row.date == year_month_day(year(2004), month(3), day(12)));
    QCOMPARE(row.level, "level Испытуемый: Б");
    QCOMPARE(row.values.mean, 14.5);
    QCOMPARE(row.values.sd, 3.25);
    QCOMPARE(row.values.tasks[0].time, 12.5);
    QCOMPARE(row.values.tasks[0].correct, 7.0);
    QCOMPARE(row.values.tasks[0].wrong, 2.0);
    QCOMPARE(row.values.tasks[0].extra, 1.0);
    QCOMPARE(row.values.tasks[4].extra, 3.0);

    // The line holds 1.2.2004, and a date needs two digits for day and month, so the field stays
    // empty.
    QVERIFY(!rows[0].date);
    QVERIFY(rows[2].refused);
    // A refused row still carries its name and a message with the full path, while the text fields
    // remain empty.
    QCOMPARE(rows[2].message, "Cannot open file " + (folder() / "old").string() + ".");
    QCOMPARE(rows[2].subject, "");
}

void ResultIndexTest::dateOfTheDateLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::optional<year_month_day>>("date");
    // Returns the optional and not the bare date, because the streamed type must match the column
    // type exactly.
    const auto date = [](int y, unsigned m, unsigned d) {
        return std::optional<year_month_day>(year_month_day(year(y), month(m), day(d)));
    };
    QTest::newRow("after a caption") << QByteArray("Дата обследования: 12.03.2004") << date(2004, 3, 12);
    QTest::newRow("alone") << QByteArray("01.01.1999") << date(1999, 1, 1);
    QTest::newRow("29 February of a leap year") << QByteArray("29.02.2024") << date(2024, 2, 29);
    QTest::newRow("29 February of another year") << QByteArray("29.02.2023") << std::optional<year_month_day>();
    QTest::newRow("month 13") << QByteArray("12.13.2004") << std::optional<year_month_day>();
    QTest::newRow("day 0") << QByteArray("00.10.2004") << std::optional<year_month_day>();
    QTest::newRow("one-digit day") << QByteArray("1.03.2004") << std::optional<year_month_day>();
    // The text contains 12.03.2004 from its second character on, but a digit directly before or
    // after the pattern rules the match out.
    QTest::newRow("more digits before") << QByteArray("112.03.2004") << std::optional<year_month_day>();
    QTest::newRow("more digits after") << QByteArray("12.03.20045") << std::optional<year_month_day>();
    QTest::newRow("other separators") << QByteArray("12/03/2004 12-03-2004") << std::optional<year_month_day>();
    // 31.02.2004 has the right shape but is no calendar day, so the search goes on and takes
    // 05.06.2007. The later 01.01.2001 no longer matters.
    QTest::newRow("first real one wins") << QByteArray("31.02.2004 then 05.06.2007, 01.01.2001") << date(2007, 6, 5);
    QTest::newRow("empty") << QByteArray() << std::optional<year_month_day>();
}

void ResultIndexTest::dateOfTheDateLine()
{
    QFETCH(QByteArray, line);
    QFETCH(std::optional<year_month_day>, date);
    QVERIFY(parseResultDate(line.toStdString()) == date);
    // Formatting the parsed date must give back characters that stand in the line, which ties
    // parser and formatter to the same day.month.year form.
    if (date) {
        QVERIFY(line.contains(QByteArray::fromStdString(formatResultDate(*date))));
    }
    QCOMPARE(formatIsoDate(year_month_day(year(2004), month(3), day(5))), "2004-03-05");
    QCOMPARE(formatResultDate(year_month_day(year(2004), month(3), day(5))), "05.03.2004");
}

void ResultIndexTest::rescanReadsOnlyWhatChanged()
{
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("r%1.txt").arg(i), ResultFixture::lines());
    // A link to a file that does not exist is found when the folder is listed but fails on
    // opening. It gives one lasting refusal among the 21 entries.
    QVERIFY(QFile::link(m_dir->filePath("missing"), m_dir->filePath("dangling.txt")));

    ResultIndex results = index();
    QCOMPARE(results.scan(folder()).size(), std::size_t(21));
    QCOMPARE(results.filesReadByLastScan(), std::size_t(21));

    // Nothing changed: only the file that could not be opened is tried again.
    std::vector<ResultRow> rows = results.scan(folder());
    QCOMPARE(rows.size(), std::size_t(21));
    QCOMPARE(results.filesReadByLastScan(), std::size_t(1));
    QVERIFY(rows[0].refused); // dangling.txt

    // One file changes, one appears, one goes.
    QList<QByteArray> changed = ResultFixture::lines();
    changed[9] = "99";
    write("r3.txt", changed);
    write("new.txt", ResultFixture::lines());
    QVERIFY(QFile::remove(m_dir->filePath("r7.txt")));
    QVERIFY(QFile::remove(m_dir->filePath("dangling.txt")));
    rows = results.scan(folder());
    // 21 rows, plus new.txt, minus r7.txt and the link, leave 20. Only r3.txt and new.txt had to
    // be read, and removed files cost no read.
    QCOMPARE(rows.size(), std::size_t(20));
    QCOMPARE(results.filesReadByLastScan(), std::size_t(2));
    const auto r3 = std::ranges::find(rows, std::string("r3.txt"), &ResultRow::fileName);
    QCOMPARE(r3->values.mean, 99.0);

    // The same size, another time: read again.
    QFile file(m_dir->filePath("r4.txt"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time moves an hour back, not forward, so a rescan has to look for a different time and
    // not merely a newer one.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    rows = results.scan(folder());
    QCOMPARE(results.filesReadByLastScan(), std::size_t(1));

    // Another folder starts afresh.
    QTemporaryDir other;
    QVERIFY(results.scan(pathOf(other.path())).empty());
    results.scan(folder());
    // Scanning the other folder discarded the rows kept for this one, so all 20 files are read
    // again on return.
    QCOMPARE(results.filesReadByLastScan(), std::size_t(20));
}

void ResultIndexTest::fileVanishingDuringTheScanIsRefused()
{
    for (int i = 0; i < 5; ++i)
        write(QStringLiteral("r%1.txt").arg(i), ResultFixture::lines());
    // One thread makes the files be read in name order, so r3.txt is certain to be still unread
    // when the callback removes it after the first file.
    ResultIndex results = index(1);
    std::vector<std::string> told;
    const std::vector<ResultRow> rows
        = results.scan(folder(), [&](const ResultRow& row, std::size_t done, std::size_t total) {
              told.push_back(row.fileName);
              // The total is fixed when the folder is listed, so the file that vanishes is still
              // counted and still reported to the callback.
              QCOMPARE(total, std::size_t(5));
              QCOMPARE(done, told.size());
              if (done == 1)
                  QFile::remove(m_dir->filePath("r3.txt"));
          });
    QCOMPARE(told.size(), std::size_t(5));
    QCOMPARE(rows.size(), std::size_t(5));
    QVERIFY(!rows[2].refused);
    // The lost file keeps its place among the rows, and the file after it is read as usual.
    QVERIFY(rows[3].refused);
    QCOMPARE(rows[3].message, "Cannot open file " + (folder() / "r3.txt").string() + ".");
    QVERIFY(!rows[4].refused);
}

void ResultIndexTest::cancelledScanKeepsWhatItRead()
{
    for (int i = 0; i < 10; ++i)
        write(QStringLiteral("r%1.txt").arg(i), ResultFixture::lines());
    ResultIndex results = index(1);
    std::atomic<bool> cancel{false};
    // The callback raises the flag on the fourth file, and the single thread sees it before
    // starting the fifth. With more threads, further files could already be under way.
    const std::vector<ResultRow> rows = results.scan(
        folder(), [&](const ResultRow&, std::size_t done, std::size_t) { cancel = done == 4; }, &cancel);
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(results.scan(folder()).size(), std::size_t(10));
    // Four of the ten rows were kept from the cancelled scan, so the second one reads only the
    // other six.
    QCOMPARE(results.filesReadByLastScan(), std::size_t(6));
}

void ResultIndexTest::sameRowsOnOneOrAllCores()
{
    for (int i = 0; i < 200; ++i) {
        QList<QByteArray> lines = ResultFixture::lines();
        // The mean equals the file's number, so a row whose values landed under another name would
        // show up in the comparison.
        lines[9] = QByteArray::number(i);
        // Every seventh file gets an SD that is no number (0, 7, up to 196, which makes 29 files),
        // so messages are compared as well as values.
        if (i % 7 == 0)
            lines[10] = "bad";
        write(QStringLiteral("r%1.txt").arg(i), lines);
    }
    std::size_t told = 0;
    // The callback changes told without a lock, so even with eight threads the calls must not
    // overlap. They must also arrive with done counting 1, 2, 3 and so on.
    const std::vector<ResultRow> parallel
        = index(8).scan(folder(), [&](const ResultRow&, std::size_t done, std::size_t) { QCOMPARE(done, ++told); });
    QCOMPARE(told, std::size_t(200));
    const std::vector<ResultRow> serial = index(1).scan(folder());
    QCOMPARE(parallel.size(), serial.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        QCOMPARE(parallel[i].fileName, serial[i].fileName);
        QCOMPARE(parallel[i].refused, serial[i].refused);
        QCOMPARE(parallel[i].message, serial[i].message);
        QCOMPARE(parallel[i].values.mean, serial[i].values.mean);
    }
}

void ResultIndexTest::folderThatCannotBeListed()
{
    ResultIndex results = index();
    const std::filesystem::path missing = folder() / "missing";
    // A folder that cannot be listed ends the scan with an exception, unlike a single unreadable
    // file, which only gives a refused row.
    try {
        results.scan(missing);
        QFAIL("no error");
    } catch (const FolderListingError& error) {
        QCOMPARE(std::string(error.what()), "Cannot open folder " + missing.string());
    }
}

QTEST_MAIN(ResultIndexTest)
#include "ResultIndexTest.moc"
