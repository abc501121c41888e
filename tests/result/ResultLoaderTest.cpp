// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/ResultLoader.h"

#include "ResultFixture.h"
#include "result/Conversions.h"

#include <QTest>

// Records what the loader tells its sink, as readable lines.
class RecordingSink final : public ResultSink
{
public:
    // One entry per call, in the order of the calls, so a test can check both what arrived and
    // when.
    QStringList calls;
    // Byte copies, since the text behind the views is gone once load() has returned.
    QList<QByteArray> analysis;
    // Calls of addPoint counted per series, indexed by the number of the TaskSeries value.
    int points[7] = {};

    void clearSeries() override { calls << "clear"; }
    void setFileStem(std::string_view line) override { calls << "stem " + text(line); }
    void setSubjectLine(std::string_view line) override { calls << "subject " + text(line); }
    void setAnalysis(const AnalysisLines& lines) override
    {
        calls << "analysis";
        for (const auto line : lines.lines())
            analysis << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    }
    void addPoint(TaskSeries series, double x, double y, std::string_view label) override
    {
        ++points[static_cast<int>(series)];
        calls << QStringLiteral("point %1 %2 %3 %4").arg(static_cast<int>(series)).arg(x).arg(y).arg(text(label));
    }
    void setTitle(const std::vector<std::string_view>& lines) override
    {
        calls << "title " + text(lines.at(0)) + " | " + text(lines.at(1));
    }
    void setFoot(std::string_view line) override { calls << "foot " + text(line); }

private:
    static QString text(std::string_view bytes)
    {
        // Latin-1 maps each byte to one character, so Windows-1251 text arrives as other letters
        // but without loss. Expected strings must be built the same way.
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

// Runs loadResult on fixture texts and compares the recorded calls: for a full load, for the memo
// lines, for an SD of zero, and for texts that fail part of the way.
class ResultLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void goodResult();
    void analysisLines_data();
    void analysisLines();
    void zeroSdGivesBoundsOnTheMean();
    void failures_data();
    void failures();
};

namespace {

// Loads the text; returns the error message, or an empty string.
QString load(const QByteArray& text, RecordingSink& sink, char separator = ',')
{
    ResultText result;
    result.setText(text.toStdString());
    try {
        // Calls made before an exception stay in the sink, which lets failures() see how far the
        // load got.
        loadResult(result, separator, sink);
    } catch (const ConversionError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

void ResultLoaderTest::goodResult()
{
    RecordingSink sink;
    QCOMPARE(load(ResultFixture::join(ResultFixture::lines()), sink), QString());

    // Four opening calls, seven points for each of five tasks, then title and foot. The points are
    // entries 4 to 38, the title is 39 and the foot 40.
    QCOMPARE(sink.calls.size(), 4 + 35 + 2);
    QCOMPARE(sink.calls[0], "clear");
    QCOMPARE(sink.calls[1], "stem 0017");
    QVERIFY(sink.calls[2].startsWith("subject 17. "));
    QCOMPARE(sink.calls[3], "analysis");
    // Task 1 in the order of its seven points; counts trimmed in the label.
    const QStringList task1 = sink.calls.mid(4, 7);
    // An entry reads series, x, y and label, where x is the task number. With a mean of 14.5 and
    // an SD of 3.25 the bounds are 14.5 + 6.5 = 21 and 14.5 - 6.5 = 8. Only the data point, series
    // 6, carries the counts as its label.
    QCOMPARE(task1, QStringList({
                        "point 6 1 12.5 N+ 7, N- 2, Nadd 1",
                        "point 3 1 14.5 ",
                        "point 5 1 21 ",
                        "point 4 1 8 ",
                        "point 1 1 7 ",
                        "point 0 1 2 ",
                        "point 2 1 1 ",
                    }));
    QCOMPARE(sink.calls[4 + 7 * 4], "point 6 5 21 N+ 4, N- 4, Nadd 3");
    const QString titlePrefix
        = QString::fromLatin1(QByteArray("\xC3\xF0\xE0\xF4\xE8\xEA")); // График, as Windows-1251 bytes
    QVERIFY(sink.calls.at(39).startsWith("title " + titlePrefix));
    QVERIFY(sink.calls.at(39).endsWith("\". line 3 | line 8"));
    QVERIFY(sink.calls.at(40).startsWith("foot 17. "));
}

void ResultLoaderTest::analysisLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("analysis");

    const QList<QByteArray> lines = ResultFixture::lines();
    QList<QByteArray> nineteen{lines[0], "", lines[1], ""};
    nineteen << lines.mid(3, 6) << "" << lines.mid(11);
    QTest::newRow("19 lines give 19 memo lines") << ResultFixture::join(lines) << nineteen;
    QTest::newRow("without final CR LF") << ResultFixture::join(lines, false) << nineteen;
    QTest::newRow("ending CR LF CR LF shows one empty line")
        << ResultFixture::join(lines + QList<QByteArray>{""}) << nineteen + QList<QByteArray>{""};
    QTest::newRow("later lines follow") << ResultFixture::join(lines + QList<QByteArray>{"line 19", "line 20"})
                                        << nineteen + QList<QByteArray>{"line 19", "line 20"};
}

void ResultLoaderTest::analysisLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, analysis);
    RecordingSink sink;
    QCOMPARE(load(text, sink), QString());
    QCOMPARE(sink.analysis, analysis);
}

void ResultLoaderTest::zeroSdGivesBoundsOnTheMean()
{
    QList<QByteArray> lines = ResultFixture::lines();
    lines[10] = "0";
    RecordingSink sink;
    QCOMPARE(load(ResultFixture::join(lines), sink), QString());
    // Entry 4 is the data point, so entries 5 to 7 are the mean, +2SD and -2SD of task 1.
    QCOMPARE(sink.calls.mid(5, 3), QStringList({"point 3 1 14.5 ", "point 5 1 14.5 ", "point 4 1 14.5 "}));
}

void ResultLoaderTest::failures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("analysisSet");
    // Points per series in TaskSeries order: N-, N+, Nadd, mean, -2SD, +2SD, data.
    QTest::addColumn<QList<int>>("points");

    const QList<QByteArray> good = ResultFixture::lines();
    const QList<int> none{0, 0, 0, 0, 0, 0, 0};

    QList<QByteArray> lines = good;
    lines[9] = "";
    QTest::newRow("empty mean") << ResultFixture::join(lines) << "'' is not a valid floating point value" << false
                                << none;

    lines = good;
    lines[10] = "3.25";
    QTest::newRow("SD with the other separator")
        << ResultFixture::join(lines) << "'3.25' is not a valid floating point value" << false << none;

    QTest::newRow("18 lines") << ResultFixture::join(good.mid(0, 18)) << "'' is not a valid floating point value"
                              << true << QList<int>{4, 4, 4, 4, 4, 4, 4};

    QTest::newRow("LF-only line ends") << good.join("\n") << "'' is not a valid floating point value" << false << none;

    lines = good;
    lines[16] = ResultFixture::taskRow(3, "", "3", "19", "2");
    // The N+ field is the five characters from index 10. The data, mean and SD points of task 3
    // are added before its counts are converted, hence three of those but two of each count.
    lines[16].replace(10, 5, "5    ");
    QTest::newRow("left-aligned N+ of task 3") << ResultFixture::join(lines) << "'5    ' is not a valid integer value"
                                               << true << QList<int>{2, 2, 2, 3, 3, 3, 3};

    lines = good;
    lines[15] = ResultFixture::taskRow(2, "6", "0", "15;25", "0");
    QTest::newRow("bad time of task 2") << ResultFixture::join(lines) << "'  15;25' is not a valid floating point value"
                                        << true << QList<int>{1, 1, 1, 1, 1, 1, 1};

    lines = good;
    // The cut after 27 characters leaves N+ and N- whole. Both are added before Nadd is converted,
    // so Nadd alone stays at four.
    lines[18] = ResultFixture::taskRow(5, "4", "4", "21,00", "3").left(27);
    QTest::newRow("missing Nadd at the end of the row")
        << ResultFixture::join(lines) << "'' is not a valid integer value" << true << QList<int>{5, 5, 4, 5, 5, 5, 5};
}

void ResultLoaderTest::failures()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(bool, analysisSet);
    QFETCH(QList<int>, points);

    RecordingSink sink;
    QCOMPARE(load(text, sink), error);
    QCOMPARE(sink.calls.mid(0, 1), QStringList{"clear"});
    QVERIFY(sink.calls[1].startsWith("stem "));
    QCOMPARE(sink.calls.contains("analysis"), analysisSet);
    QCOMPARE(QList<int>(std::begin(sink.points), std::end(sink.points)), points);
    // In a full load the title and then the foot are the last calls, so a look at the last entry
    // shows that neither was reached.
    QVERIFY(!sink.calls.last().startsWith("title") && !sink.calls.last().startsWith("foot"));
}

QTEST_APPLESS_MAIN(ResultLoaderTest)
#include "ResultLoaderTest.moc"
