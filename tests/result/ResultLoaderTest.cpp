#include "result/ResultLoader.h"

#include "ResultFixture.h"
#include "result/Conversions.h"

#include <QTest>

// Records what the loader tells its sink, as readable lines.
class RecordingSink final : public ResultSink
{
public:
    QStringList Calls;
    QList<QByteArray> Analysis;
    int Points[7] = {};

    void ClearSeries() override { Calls << "clear"; }
    void SetFileStem(std::string_view line) override { Calls << "stem " + Text(line); }
    void SetSubjectLine(std::string_view line) override { Calls << "subject " + Text(line); }
    void SetAnalysis(const std::vector<std::string_view>& lines) override
    {
        Calls << "analysis";
        for (const auto line : lines)
            Analysis << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    }
    void AddPoint(TaskSeries series, double x, double y, std::string_view label) override
    {
        ++Points[static_cast<int>(series)];
        Calls << QStringLiteral("point %1 %2 %3 %4").arg(static_cast<int>(series)).arg(x).arg(y).arg(Text(label));
    }
    void SetTitle(const std::vector<std::string_view>& lines) override
    {
        Calls << "title " + Text(lines.at(0)) + " | " + Text(lines.at(1));
    }
    void SetFoot(std::string_view line) override { Calls << "foot " + Text(line); }

private:
    static QString Text(std::string_view bytes)
    {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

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
QString Load(const QByteArray& text, RecordingSink& sink, char separator = ',')
{
    ResultText result;
    result.SetText(text.toStdString());
    try {
        LoadResult(result, separator, sink);
    } catch (const EConvertError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

void ResultLoaderTest::goodResult()
{
    RecordingSink sink;
    QCOMPARE(Load(ResultFixture::Join(ResultFixture::Lines()), sink), QString());

    QCOMPARE(sink.Calls.size(), 4 + 35 + 2);
    QCOMPARE(sink.Calls[0], "clear");
    QCOMPARE(sink.Calls[1], "stem 0017");
    QVERIFY(sink.Calls[2].startsWith("subject 17. "));
    QCOMPARE(sink.Calls[3], "analysis");
    // Task 1 in the order of its seven points; counts trimmed in the label.
    const QStringList task1 = sink.Calls.mid(4, 7);
    QCOMPARE(task1, QStringList({
                        "point 6 1 12.5 N+ 7, N- 2, Nadd 1",
                        "point 3 1 14.5 ",
                        "point 5 1 21 ",
                        "point 4 1 8 ",
                        "point 1 1 7 ",
                        "point 0 1 2 ",
                        "point 2 1 1 ",
                    }));
    QCOMPARE(sink.Calls[4 + 7 * 4], "point 6 5 21 N+ 4, N- 4, Nadd 3");
    const QString titlePrefix =
        QString::fromLatin1(QByteArray("\xC3\xF0\xE0\xF4\xE8\xEA")); // График, as Windows-1251 bytes
    QVERIFY(sink.Calls.at(39).startsWith("title " + titlePrefix));
    QVERIFY(sink.Calls.at(39).endsWith("\". line 3 | line 8"));
    QVERIFY(sink.Calls.at(40).startsWith("foot 17. "));
}

void ResultLoaderTest::analysisLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("analysis");

    const QList<QByteArray> lines = ResultFixture::Lines();
    QList<QByteArray> nineteen{lines[0], "", lines[1], ""};
    nineteen << lines.mid(3, 6) << "" << lines.mid(11);
    QTest::newRow("19 lines give 19 memo lines") << ResultFixture::Join(lines) << nineteen;
    QTest::newRow("without final CR LF") << ResultFixture::Join(lines, false) << nineteen;
    QTest::newRow("ending CR LF CR LF shows one empty line")
        << ResultFixture::Join(lines + QList<QByteArray>{""}) << nineteen + QList<QByteArray>{""};
    QTest::newRow("later lines follow")
        << ResultFixture::Join(lines + QList<QByteArray>{"line 19", "line 20"}) << nineteen + QList<QByteArray>{"line 19", "line 20"};
}

void ResultLoaderTest::analysisLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, analysis);
    RecordingSink sink;
    QCOMPARE(Load(text, sink), QString());
    QCOMPARE(sink.Analysis, analysis);
}

void ResultLoaderTest::zeroSdGivesBoundsOnTheMean()
{
    QList<QByteArray> lines = ResultFixture::Lines();
    lines[10] = "0";
    RecordingSink sink;
    QCOMPARE(Load(ResultFixture::Join(lines), sink), QString());
    QCOMPARE(sink.Calls.mid(5, 3), QStringList({"point 3 1 14.5 ", "point 5 1 14.5 ", "point 4 1 14.5 "}));
}

void ResultLoaderTest::failures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("analysisSet");
    // Points per series in TaskSeries order: N-, N+, Nadd, mean, -2SD, +2SD, data.
    QTest::addColumn<QList<int>>("points");

    const QList<QByteArray> good = ResultFixture::Lines();
    const QList<int> none{0, 0, 0, 0, 0, 0, 0};

    QList<QByteArray> lines = good;
    lines[9] = "";
    QTest::newRow("empty mean") << ResultFixture::Join(lines) << "'' is not a valid floating point value" << false << none;

    lines = good;
    lines[10] = "3.25";
    QTest::newRow("SD with the other separator")
        << ResultFixture::Join(lines) << "'3.25' is not a valid floating point value" << false << none;

    QTest::newRow("18 lines") << ResultFixture::Join(good.mid(0, 18))
                              << "'' is not a valid floating point value" << true << QList<int>{4, 4, 4, 4, 4, 4, 4};

    QTest::newRow("LF-only line ends") << good.join("\n") << "'' is not a valid floating point value" << false << none;

    lines = good;
    lines[16] = ResultFixture::TaskRow(3, "", "3", "19", "2");
    lines[16].replace(10, 5, "5    ");
    QTest::newRow("left-aligned N+ of task 3")
        << ResultFixture::Join(lines) << "'5    ' is not a valid integer value" << true << QList<int>{2, 2, 2, 3, 3, 3, 3};

    lines = good;
    lines[15] = ResultFixture::TaskRow(2, "6", "0", "15;25", "0");
    QTest::newRow("bad time of task 2")
        << ResultFixture::Join(lines) << "'  15;25' is not a valid floating point value" << true << QList<int>{1, 1, 1, 1, 1, 1, 1};

    lines = good;
    lines[18] = ResultFixture::TaskRow(5, "4", "4", "21,00", "3").left(27);
    QTest::newRow("missing Nadd at the end of the row")
        << ResultFixture::Join(lines) << "'' is not a valid integer value" << true << QList<int>{5, 5, 4, 5, 5, 5, 5};
}

void ResultLoaderTest::failures()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(bool, analysisSet);
    QFETCH(QList<int>, points);

    RecordingSink sink;
    QCOMPARE(Load(text, sink), error);
    QCOMPARE(sink.Calls.mid(0, 1), QStringList{"clear"});
    QVERIFY(sink.Calls[1].startsWith("stem "));
    QCOMPARE(sink.Calls.contains("analysis"), analysisSet);
    QCOMPARE(QList<int>(std::begin(sink.Points), std::end(sink.Points)), points);
    QVERIFY(!sink.Calls.last().startsWith("title") && !sink.Calls.last().startsWith("foot"));
}

QTEST_APPLESS_MAIN(ResultLoaderTest)
#include "ResultLoaderTest.moc"
