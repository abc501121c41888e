// SPDX-License-Identifier: GPL-3.0-or-later

// The test person's name and age, the level's word and the group summary.

#include "result/StudyValues.h"
#include "result/GroupSummary.h"

#include <QTest>

#include <cmath>

// Checks how a person's name and age and the level's word are read from text lines, and how result
// rows are summed up for a group. The two parsers take one UTF-8 line and give empty values for
// what they cannot read. The group tests build rows with result(), hand pointers to them to
// summariseGroup and look the variables up by name. The macro makes std::optional<int> known to
// Qt's meta-type system, through which the age column of the data table passes.
Q_DECLARE_METATYPE(std::optional<int>)

class StudyValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void testPerson_data();
    void testPerson();
    void levelWord_data();
    void levelWord();
    void levelsSortInTheirOrder();
    void summaryOfAGroup();
    void summaryOfOneAndOfNone();
};

void StudyValuesTest::testPerson_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<int>>("age");

    const std::optional<int> none;
    QTest::newRow("sample") << "Испытуемый: Иванова Елена Николаевна, 19 лет"
                            << "Иванова Елена Николаевна" << std::optional(19);
    QTest::newRow("no age") << "Испытуемый: Петров Пётр Петрович"
                            << "Петров Пётр Петрович" << none;
    QTest::newRow("age 1") << "Испытуемый: Малыш, 1 год"
                           << "Малыш" << std::optional(1);
    QTest::newRow("age 21") << "Испытуемый: Петров Пётр, 21 год"
                            << "Петров Пётр" << std::optional(21);
    QTest::newRow("age 22") << "Испытуемый: Петров Пётр, 22 года"
                            << "Петров Пётр" << std::optional(22);
    QTest::newRow("age 25") << "Испытуемый: Петров Пётр, 25 лет"
                            << "Петров Пётр" << std::optional(25);
    QTest::newRow("age 101") << "Испытуемый: Петров Пётр, 101 год"
                             << "Петров Пётр" << std::optional(101);
    // An age of 0 is a value and differs from no age.
    QTest::newRow("age 0") << "Испытуемый: Петров Пётр, 0 лет"
                           << "Петров Пётр" << std::optional(0);
    QTest::newRow("hyphen") << "Испытуемый: Римская-Корсакова Анна, 30 лет"
                            << "Римская-Корсакова Анна" << std::optional(30);
    // Runs of blanks and tabs shrink to one space inside the name. Blanks around the colon, the
    // comma and the number are ignored, and so is the full stop at the end.
    QTest::newRow("extra spaces") << "  Испытуемый :   Петров    Пётр\tПетрович ,   24   года . "
                                  << "Петров Пётр Петрович" << std::optional(24);
    QTest::newRow("no-break spaces") << "Испытуемый:\u00A0Петров\u00A0Пётр,\u00A024\u00A0года"
                                     << "Петров Пётр" << std::optional(24);
    QTest::newRow("no label") << "Петров Пётр Петрович, 24 года"
                              << "Петров Пётр Петрович" << std::optional(24);
    QTest::newRow("no space before the unit") << "Испытуемый: Петров Пётр, 24года"
                                              << "Петров Пётр" << std::optional(24);
    QTest::newRow("line missing") << ""
                                  << "" << none;
    QTest::newRow("label only") << "Испытуемый:"
                                << "" << none;
    QTest::newRow("age alone") << "Испытуемый: 24 года"
                               << "" << std::optional(24);
    // In this row and the five after it the part behind the comma is no valid age. The name is
    // then dropped along with the age, not kept with a doubtful tail.
    QTest::newRow("unknown unit") << "Испытуемый: Петров Пётр, 24 г."
                                  << "" << none;
    QTest::newRow("months") << "Испытуемый: Петров Пётр, 24 месяца"
                            << "" << none;
    QTest::newRow("age too great") << "Испытуемый: Петров Пётр, 200 лет"
                                   << "" << none;
    QTest::newRow("four digits") << "Испытуемый: Петров Пётр, 1024 года"
                                 << "" << none;
    QTest::newRow("negative") << "Испытуемый: Петров Пётр, -5 лет"
                              << "" << none;
    QTest::newRow("comma not an age") << "Испытуемый: Петров, Пётр Петрович"
                                      << "" << none;
    // A digit spoils the name alone; the age is still read.
    QTest::newRow("digit in name") << "Испытуемый: Петров 2, 24 года"
                                   << "" << std::optional(24);
    QTest::newRow("age unit only") << "Испытуемый: Петров Пётр, лет"
                                   << "" << none;
}

void StudyValuesTest::testPerson()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(std::optional<int>, age);
    const TestPerson person = parseTestPerson(line.toStdString());
    QCOMPARE(QString::fromStdString(person.name), name);
    QCOMPARE(person.age, age);
}

void StudyValuesTest::levelWord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");
    QTest::newRow("sample") << "Уровень оперативной зрительной памяти: средний"
                            << "средний";
    // The word starts after the last colon, and the blank at its end is dropped.
    QTest::newRow("last colon") << "Уровень: памяти: высокий "
                                << "высокий";
    QTest::newRow("two words") << "Уровень:  ниже   среднего"
                               << "ниже среднего";
    QTest::newRow("no colon") << "Уровень средний"
                              << "";
    QTest::newRow("nothing after") << "Уровень:  "
                                   << "";
    QTest::newRow("missing") << ""
                             << "";
}

void StudyValuesTest::levelWord()
{
    QFETCH(QString, line);
    QFETCH(QString, word);
    QCOMPARE(QString::fromStdString(parseLevelWord(line.toStdString())), word);
}

void StudyValuesTest::levelsSortInTheirOrder()
{
    QVERIFY(levelRank("низкий") < levelRank("средний"));
    QVERIFY(levelRank("средний") < levelRank("высокий"));
    QVERIFY(levelRank("высокий") < levelRank("очень высокий"));
    // Case counts: with a capital letter the word is no known level.
    QCOMPARE(levelRank("Средний"), kOtherLevelRank);
}

namespace {

// Builds a row whose figures follow from the arguments: the SD is a tenth of the mean, and task n,
// counted from 0, gets the time firstTime + n and n as its second value. That is why t5_np is 4 in
// each row.
ResultRow result(double mean, const char* level, double firstTime = 10)
{
    ResultRow row;
    row.values.mean = mean;
    row.values.sd = mean / 10;
    for (int task = 0; task < 5; ++task)
        row.values.tasks[static_cast<std::size_t>(task)] = {firstTime + task, double(task), 1, 0};
    row.levelWord = level;
    return row;
}

// The reference points into summary, which must outlive it. An unknown name ends the program
// through qFatal, as there is no entry to return.
const VariableSummary& variable(const GroupSummary& summary, const char* name)
{
    for (const VariableSummary& entry : summary.variables) {
        if (entry.variable->name == name)
            return entry;
    }
    qFatal("no variable %s", name);
}

} // namespace

void StudyValuesTest::summaryOfAGroup()
{
    // A mean of 1000 and a second "низкий" would show in the figures below if the refused row were
    // counted.
    ResultRow refused = result(1000, "низкий");
    refused.refused = true;
    const std::vector<ResultRow> rows{result(10, "средний", 8),  result(20, "высокий", 12), refused,
                                      result(15, "средний", 30), result(30, "другой", 10),  result(11, "", 10),
                                      result(12, "низкий", 10)};
    std::vector<const ResultRow*> pointers;
    // The loop variable has to be a reference: the address of a copy would dangle after each
    // round. The pointers stay valid because rows does not change.
    for (const ResultRow& row : rows)
        pointers.push_back(&row);
    const GroupSummary summary = summariseGroup(pointers);

    QCOMPARE(summary.count, 6u);
    // Mean and SD, then four values for each of five tasks: 2 + 5 * 4 = 22. The task variables
    // therefore start at index 2.
    QCOMPARE(summary.variables.size(), 22u);
    QCOMPARE(summary.variables[2].variable->name, "t1_time");
    const VariableSummary& mean = variable(summary, "mean");
    QCOMPARE(mean.mean, 98.0 / 6);
    // In order the means are 10, 11, 12, 15, 20 and 30. With an even count the median is halfway
    // between the middle two, 12 and 15.
    QCOMPARE(mean.median, 13.5);
    QCOMPARE(mean.minimum, 10.0);
    QCOMPARE(mean.maximum, 30.0);
    // Sample SD of 10, 20, 15, 30, 11, 12.
    double squares = 0;
    for (const double value : {10.0, 20.0, 15.0, 30.0, 11.0, 12.0})
        squares += (value - 98.0 / 6) * (value - 98.0 / 6);
    QVERIFY(mean.sd);
    // The divisor is 5, one less than the six values. The tolerance allows for sums rounded in
    // another way.
    QVERIFY(std::abs(*mean.sd - std::sqrt(squares / 5)) < 1e-12);
    const VariableSummary& time1 = variable(summary, "t1_time");
    QCOMPARE(time1.median, 10.0);
    QCOMPARE(time1.maximum, 30.0);
    const VariableSummary& correct5 = variable(summary, "t5_np");
    QCOMPARE(correct5.mean, 4.0);
    QCOMPARE(*correct5.sd, 0.0);

    QCOMPARE(summary.levels.size(), 5u);
    // Known levels come first in the order of their rank, then other words, then the empty one. A
    // level that no row has, here "очень высокий", gets no entry.
    const std::vector<std::pair<std::string, std::size_t>> expected{
        {"низкий", 1}, {"средний", 2}, {"высокий", 1}, {"другой", 1}, {"", 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(summary.levels[i].word, expected[i].first);
        QCOMPARE(summary.levels[i].count, expected[i].second);
    }
}

void StudyValuesTest::summaryOfOneAndOfNone()
{
    const ResultRow one = result(10, "средний");
    const GroupSummary single = summariseGroup({&one});
    QCOMPARE(single.count, 1u);
    QCOMPARE(single.variables[0].median, 10.0);
    // With one value the divisor n - 1 would be 0, so the SD is left unset.
    QVERIFY(!single.variables[0].sd);
    const GroupSummary none = summariseGroup({});
    QCOMPARE(none.count, 0u);
    // An empty group gives empty lists, not 22 variables without figures.
    QVERIFY(none.variables.empty());
    QVERIFY(none.levels.empty());
}

QTEST_APPLESS_MAIN(StudyValuesTest)
#include "StudyValuesTest.moc"
