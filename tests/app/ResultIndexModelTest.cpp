// SPDX-License-Identifier: GPL-3.0-or-later

// The results list's model and its proxy: what each column shows and sorts
// by, refused files, and the search.

#include "app/ResultIndexModel.h"
#include "app/ResultFilterProxy.h"
#include "result/StudyValues.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>
#include <QTest>

using namespace std::chrono;

namespace {

// Builds a readable row whose numbers all follow from the mean, so that the expected cells can be
// worked out by hand. The subject's name and age and the level's word go through the program's own
// parsers.
ResultRow result(const std::string& name, double mean, std::optional<year_month_day> date, const std::string& subject,
                 const std::string& level = "Уровень: средний")
{
    ResultRow row;
    row.fileName = name;
    row.fileStem = "stem " + name;
    // The date in this line is the same for every row and differs from the row's own date. A
    // search for it can therefore match only through the subject line.
    row.subjectLine = "17. " + subject + " 12.03.2004";
    row.subject = subject;
    row.person = parseTestPerson(subject);
    row.date = date;
    row.level = level;
    row.levelWord = parseLevelWord(level);
    row.values.mean = mean;
    // A mean of 9.5 gives an SD of 0.95.
    row.values.sd = mean / 10;
    for (std::size_t task = 0; task < row.values.tasks.size(); ++task)
        row.values.tasks[task] = {mean, mean, double(task), 1}; // time, N+, N-, Nadd
    // With five tasks and a mean of 9.5, the totals are N+ 5 × 9.5 = 47.5, N- 0 + 1 + 2 + 3 + 4 =
    // 10 and Nadd 5 × 1 = 5.
    return row;
}

// A file that could not be read: it has a name and a message, and the other fields keep their
// defaults. The message is built from the name, so refused("folder") speaks of /data/folder.
ResultRow refused(const std::string& name)
{
    ResultRow row;
    row.fileName = name;
    row.refused = true;
    row.message = "Cannot open file /data/" + name + ".";
    return row;
}

year_month_day ymd(int y, unsigned m, unsigned d)
{
    return year_month_day(year(y), month(m), day(d));
}

// Takes the abstract model, so it reads the source model and the proxy alike. From the proxy the
// texts come in sorted and filtered order.
QStringList columnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

class ResultIndexModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void columnsShowTheRow();
    void refusedRowIsGreyWithItsMessage();
    void sortsByValue_data();
    void sortsByValue();
    void searchFiltersByNameOrSubject_data();
    void searchFiltersByNameOrSubject();

private:
    // Both are shared by all the tests, and init() refills the model. The model is declared first,
    // so the proxy is destroyed before the source it points to.
    ResultIndexModel m_model;
    ResultFilterProxy m_proxy;
};

void ResultIndexModelTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Connected once: init() changes the rows and leaves the connection alone.
    m_proxy.setSourceModel(&m_model);
}

// Runs before each test and each of its data rows. The source rows are then 0 b.txt, 1 folder, 2
// a.txt, 3 c.cry and 4 d.txt, and the tests address cells by these numbers.
void ResultIndexModelTest::init()
{
    m_model.clear();
    // A search left by a test that stopped early would hide rows from the next one.
    m_proxy.setSearchText({});
    std::vector<ResultRow> rows;
    rows.push_back(result("b.txt", 9.5, ymd(2005, 1, 20), "Испытуемый: Петров Пётр, 24 года", "Уровень: высокий"));
    rows.push_back(refused("folder"));
    rows.push_back(result("a.txt", 10.25, ymd(2004, 9, 14), "Испытуемый: Сидорова Анна, 9 лет", "Уровень: низкий"));
    rows.push_back(result("c.cry", 100, std::nullopt, "Испытуемый: Петров Пётр", "Уровень: другой"));
    m_model.appendRows(std::move(rows));
    // A second batch, to show that rows are added after those already there. This subject has no
    // "Испытуемый:" before the name, and the level is the default средний.
    m_model.appendRows({result("d.txt", 9.5, ymd(2004, 12, 1), "Кузнецов, 101 год")});
}

void ResultIndexModelTest::columnsShowTheRow()
{
    QCOMPARE(m_model.rowCount(), 5);
    QCOMPARE(m_model.columnCount(), int(ResultIndexModel::ColumnCount));
    const auto cell = [this](int row, int column) { return m_model.index(row, column).data().toString(); };
    QCOMPARE(cell(0, ResultIndexModel::FileNameColumn), QStringLiteral("b.txt"));
    QCOMPARE(cell(0, ResultIndexModel::DateColumn), QStringLiteral("20.01.2005"));
    QCOMPARE(cell(0, ResultIndexModel::SubjectColumn), QStringLiteral("Петров Пётр"));
    QCOMPARE(cell(0, ResultIndexModel::AgeColumn), QStringLiteral("24"));
    // The subject of row 3 gives no age, so the cell is empty and not 0.
    QCOMPARE(cell(3, ResultIndexModel::AgeColumn), QString());
    // Two decimals, as the analysis writes them.
    QCOMPARE(cell(0, ResultIndexModel::MeanColumn), QStringLiteral("9,50"));
    QCOMPARE(cell(3, ResultIndexModel::MeanColumn), QStringLiteral("100,00"));
    QCOMPARE(cell(0, ResultIndexModel::SdColumn), QStringLiteral("0,95"));
    // The total over the five tasks, 5 × 9.5, with one decimal where it is needed: 47,5 here, but
    // 10 and 5 below.
    QCOMPARE(cell(0, ResultIndexModel::CorrectColumn), QStringLiteral("47,5"));
    QCOMPARE(cell(0, ResultIndexModel::WrongColumn), QStringLiteral("10"));
    QCOMPARE(cell(0, ResultIndexModel::ExtraColumn), QStringLiteral("5"));
    QCOMPARE(cell(0, ResultIndexModel::LevelColumn), QStringLiteral("высокий"));
    // The whole lines the values come from, as tooltips.
    QCOMPARE(m_model.index(0, ResultIndexModel::SubjectColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Испытуемый: Петров Пётр, 24 года"));
    QCOMPARE(m_model.index(0, ResultIndexModel::LevelColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Уровень: высокий"));
    QCOMPARE(cell(0, ResultIndexModel::FileStemColumn), QStringLiteral("stem b.txt"));
    QCOMPARE(cell(0, ResultIndexModel::SubjectLineColumn),
             QStringLiteral("17. Испытуемый: Петров Пётр, 24 года 12.03.2004"));
    QCOMPARE(cell(0, ResultIndexModel::StatusColumn), QString());
    QCOMPARE(cell(3, ResultIndexModel::DateColumn), QString());
    QCOMPARE(m_model.index(0, ResultIndexModel::SortRole).data(ResultIndexModel::RefusedRole).toBool(), false);
    QCOMPARE(m_model.headerData(ResultIndexModel::MeanColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Среднее"));
}

void ResultIndexModelTest::refusedRowIsGreyWithItsMessage()
{
    const QString message = QStringLiteral("Cannot open file /data/folder.");
    // The message and the grey colour belong to every column, while the text appears in two of
    // them: the file's name and the status.
    for (int column = 0; column < m_model.columnCount(); ++column) {
        const QModelIndex index = m_model.index(1, column);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), message);
        QCOMPARE(index.data(Qt::ForegroundRole).value<QBrush>(),
                 QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
        QVERIFY(index.data(ResultIndexModel::RefusedRole).toBool());
        const QString shown = index.data().toString();
        if (column == ResultIndexModel::FileNameColumn)
            QCOMPARE(shown, QStringLiteral("folder"));
        else if (column == ResultIndexModel::StatusColumn)
            QCOMPARE(shown, message);
        else
            QCOMPARE(shown, QString());
    }
    // A row that was read sets no colour of its own, and its file name needs no tooltip.
    QVERIFY(!m_model.index(0, 0).data(Qt::ForegroundRole).isValid());
    QVERIFY(!m_model.index(0, 0).data(Qt::ToolTipRole).isValid());
}

void ResultIndexModelTest::sortsByValue_data()
{
    // The column and the order travel as plain ints, which QFETCH can read back without
    // registering the enums. The order is cast back before sorting.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("files");
    // 9,5 < 10,25 < 100 as numbers, not as texts; equal means by file name;
    // the refused file after every value.
    QTest::newRow("mean, ascending") << int(ResultIndexModel::MeanColumn) << int(Qt::AscendingOrder)
                                     << QStringList{"b.txt", "d.txt", "a.txt", "c.cry", "folder"};
    // The exact reverse of the ascending list: the tie of b.txt and d.txt is turned round too, and
    // the refused file comes first.
    QTest::newRow("mean, descending") << int(ResultIndexModel::MeanColumn) << int(Qt::DescendingOrder)
                                      << QStringList{"folder", "c.cry", "a.txt", "d.txt", "b.txt"};
    // 14.09.2004 < 01.12.2004 < 20.01.2005 as dates; no date after the dates.
    QTest::newRow("date") << int(ResultIndexModel::DateColumn) << int(Qt::AscendingOrder)
                          << QStringList{"a.txt", "d.txt", "b.txt", "c.cry", "folder"};
    // Each total is five times the mean, so b.txt and d.txt tie at 47.5 and fall back to the file
    // name.
    QTest::newRow("N+ totals") << int(ResultIndexModel::CorrectColumn) << int(Qt::AscendingOrder)
                               << QStringList{"b.txt", "d.txt", "a.txt", "c.cry", "folder"};
    QTest::newRow("file name") << int(ResultIndexModel::FileNameColumn) << int(Qt::AscendingOrder)
                               << QStringList{"a.txt", "b.txt", "c.cry", "d.txt", "folder"};
    // Кузнецов, Петров, Петров, Сидорова: the two results of Петров are ordered by file name.
    QTest::newRow("subject") << int(ResultIndexModel::SubjectColumn) << int(Qt::AscendingOrder)
                             << QStringList{"d.txt", "b.txt", "c.cry", "a.txt", "folder"};
    // 9 < 24 < 101 as numbers; as texts 101 would come first. c.cry has no age and follows the
    // ages, still ahead of the refused file.
    QTest::newRow("age") << int(ResultIndexModel::AgeColumn) << int(Qt::AscendingOrder)
                         << QStringList{"a.txt", "b.txt", "d.txt", "c.cry", "folder"};
    // низкий < средний < высокий, then other words.
    QTest::newRow("level") << int(ResultIndexModel::LevelColumn) << int(Qt::AscendingOrder)
                           << QStringList{"a.txt", "d.txt", "b.txt", "c.cry", "folder"};
    // Only the refused file has a status. The other four are equal and go by file name, reversed
    // because the order is descending.
    QTest::newRow("status") << int(ResultIndexModel::StatusColumn) << int(Qt::DescendingOrder)
                            << QStringList{"folder", "d.txt", "c.cry", "b.txt", "a.txt"};
}

void ResultIndexModelTest::sortsByValue()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, files);
    // The proxy keeps this order for rows added later, which the second half of the test relies
    // on.
    m_proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(columnTexts(m_proxy, ResultIndexModel::FileNameColumn), files);

    // Rows that arrive later take their places.
    m_model.appendRows({result("e.txt", 9.75, ymd(2004, 12, 2), "Е")});
    QCOMPARE(m_proxy.rowCount(), 6);
    // The new mean 9.75 lies between 9.5 (b.txt, d.txt) and 10.25 (a.txt), so e.txt takes row 2.
    // The other cases check the number of rows alone.
    if (column == ResultIndexModel::MeanColumn && order == Qt::AscendingOrder)
        QCOMPARE(m_proxy.index(2, ResultIndexModel::FileNameColumn).data().toString(), QStringLiteral("e.txt"));
}

void ResultIndexModelTest::searchFiltersByNameOrSubject_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("nothing") << "" << QStringList{"a.txt", "b.txt", "c.cry", "d.txt", "folder"};
    // A search of blanks counts as no search and hides nothing.
    QTest::newRow("blanks only") << "  " << QStringList{"a.txt", "b.txt", "c.cry", "d.txt", "folder"};
    QTest::newRow("file name") << "c.c" << QStringList{"c.cry"};
    QTest::newRow("file name, other case") << "TXT" << QStringList{"a.txt", "b.txt", "d.txt"};
    QTest::newRow("subject, other case") << "петров" << QStringList{"b.txt", "c.cry"};
    // The file name d.txt does not contain these words; the stem "stem d.txt" does.
    QTest::newRow("FileStem") << "stem d" << QStringList{"d.txt"};
    // The date stands in the subject line of every row that was read. The refused file has no such
    // line and drops out.
    QTest::newRow("SubjectLine") << "12.03.2004" << QStringList{"a.txt", "b.txt", "c.cry", "d.txt"};
    QTest::newRow("refused file by name") << "fold" << QStringList{"folder"};
    // The search leaves the level and the message alone, though both are shown in columns.
    QTest::newRow("not the level") << "высокий" << QStringList{};
    QTest::newRow("not the message") << "Cannot" << QStringList{};
}

void ResultIndexModelTest::searchFiltersByNameOrSubject()
{
    QFETCH(QString, search);
    QFETCH(QStringList, files);
    // Sorted by name first, so that the expected lists do not depend on the sort left by an
    // earlier test.
    m_proxy.sort(ResultIndexModel::FileNameColumn, Qt::AscendingOrder);
    m_proxy.setSearchText(search);
    QCOMPARE(columnTexts(m_proxy, ResultIndexModel::FileNameColumn), files);
    // Clearing the search must bring back all five rows, the refused one included.
    m_proxy.setSearchText({});
    QCOMPARE(m_proxy.rowCount(), 5);
}

QTEST_MAIN(ResultIndexModelTest)
#include "ResultIndexModelTest.moc"
