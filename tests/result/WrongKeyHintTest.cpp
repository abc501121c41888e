// SPDX-License-Identifier: GPL-3.0-or-later

#include "result/WrongKeyHint.h"
#include "result/ResultLoader.h"

#include "ResultFixture.h"

#include <QTest>

// Takes nothing; Open's conversions fail before or while it is told.
class SilentSink final : public ResultSink
{
public:
    void clearSeries() override { }
    void setFileStem(std::string_view) override { }
    void setSubjectLine(std::string_view) override { }
    void setAnalysis(const AnalysisLines&) override { }
    void addPoint(TaskSeries, double, double, std::string_view) override { }
    void setTitle(const std::vector<std::string_view>&) override { }
    void setFoot(std::string_view) override { }
};

// Checks when a failed load points at the key. isPlainlyNotText judges a text by its share of
// control bytes, and the error thrown by loadResult carries a hint only when the text it came from
// is plainly not text.
class WrongKeyHintTest : public QObject
{
    Q_OBJECT

private slots:
    void plainlyNotText_data();
    void plainlyNotText();
    void failedOpenHintsAtTheKey_data();
    void failedOpenHintsAtTheKey();
};

void WrongKeyHintTest::plainlyNotText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("notText");

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("a good result") << ResultFixture::join(ResultFixture::lines()) << false;
    QTest::newRow("line breaks and tabs are text") << QByteArray("\r\n\r\n\t\t\n\r") << false;
    // One in ten is still text, while two in nineteen, about 10.5 percent, is not, so the limit
    // lies at or just above a tenth. The literal is split because the letters a to f would be read
    // as more digits of the escape.
    QTest::newRow("one control byte in ten") << QByteArray("\x01"
                                                           "abcdefghi")
                                             << false;
    QTest::newRow("two control bytes in nineteen") << QByteArray("\x01\x1F"
                                                                 "abcdefghijklmnopq")
                                                   << true;
    QTest::newRow("zero bytes") << QByteArray(20, '\0') << true;
    // One control byte in eleven stays under the limit. If 0x20 or 0x7F counted as well, it would
    // be six in eleven.
    QTest::newRow("0x1F is a control byte, 0x20 and 0x7F are not")
        << QByteArray("\x1F \x7F \x7F \x7F \x7F \x7F") << false;
    QTest::newRow("high bytes are text") << QByteArray("\x80\x98\xC0\xFF") << false;
}

void WrongKeyHintTest::plainlyNotText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, notText);
    // The length is passed along, so zero bytes are counted and do not end the text.
    QCOMPARE(isPlainlyNotText(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))), notText);
}

void WrongKeyHintTest::failedOpenHintsAtTheKey_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hinted");

    const QByteArray good = ResultFixture::join(ResultFixture::lines());
    // The key typed in the wrong case: "ю" (0xFE) for "Ю" (0xDE).
    QTest::newRow("unscrambled with the wrong key")
        << ResultFixture::scrambled(good, "\x20") << "'' is not a valid floating point value" << true;
    // A key that turns the text into other letters leaves text, not control bytes.
    QTest::newRow("wrong key giving letters")
        << ResultFixture::scrambled(good, "\x40") << "'' is not a valid floating point value" << false;
    QList<QByteArray> lines = ResultFixture::lines();
    // The text around the bad mean stays readable, so the error carries no hint at the key.
    lines[9] = "mean";
    QTest::newRow("a bad field in a good text")
        << ResultFixture::join(lines) << "'mean' is not a valid floating point value" << false;
    lines = ResultFixture::lines();
    lines[16] = ResultFixture::taskRow(3, "\x01\x01", "3", "19", "2");
    // The two control bytes in the count are too few by themselves; these 400 push the share over
    // the limit.
    lines.append(QByteArray(400, '\x02'));
    QTest::newRow("a bad count in a text of control bytes")
        << ResultFixture::join(lines) << QStringLiteral("'   \u2401\u2401' is not a valid integer value") << true;
}

void WrongKeyHintTest::failedOpenHintsAtTheKey()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(bool, hinted);

    ResultText lines;
    lines.setText(text.toStdString());
    SilentSink sink;
    try {
        loadResult(lines, ',', sink);
        // Reached only if nothing was thrown; without it a load that succeeds would pass
        // unnoticed.
        QFAIL("the result loaded");
    } catch (const ConversionError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), message); // control bytes quoted as their pictures
        // The hint is looked for in the dynamic type of the exception, so the catch has to be by
        // reference. A null pointer means that the error carries no hint.
        const auto* hint = dynamic_cast<const ErrorHint*>(&error);
        QCOMPARE(hint != nullptr, hinted);
        if (hint)
            QCOMPARE(QString::fromStdString(hint->hint()),
                     QStringLiteral("Возможно, ключ ResultKey не подходит к этому файлу."));
    }
}

QTEST_APPLESS_MAIN(WrongKeyHintTest)
#include "WrongKeyHintTest.moc"
