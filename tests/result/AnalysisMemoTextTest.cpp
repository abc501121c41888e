// SPDX-License-Identifier: GPL-3.0-or-later

// The analysis memo as Open fills it from a result's lines: every line of the
// analysis table, each cut to its first 4,096 characters, saved back as the
// bytes it was read from; the first 256 lines a paragraph each, later ones
// in paragraphs of 256. Open from a file fills it as a load of the same lines
// does, also when a conversion after the analysis fails.

#include "ResultFixture.h"
#include "export/AnalysisText.h"
#include "result/ResultDocument.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <stdexcept>

class AnalysisMemoTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void memoHoldsEveryLine_data();
    void memoHoldsEveryLine();
    void failedOpenShowsTheWholeAnalysis();
};

namespace {

// The memo's lines for a result whose lines 19 on are extra: lines 0, 1, 3
// to 8 with the empty ones between, lines 11 to 18, then the extra lines.
QList<QByteArray> memoLines(const QList<QByteArray>& result)
{
    QList<QByteArray> lines{result[0], {}, result[1], {}};
    lines += result.mid(3, 6);
    lines += QByteArray();
    for (const QByteArray& line : result.mid(11))
        lines += line.left(4096);
    return lines;
}

const QByteArray kKey = "\xDE";

// The text as a result file scrambled with kKey, opened into document.
void openAsFile(ResultDocument& document, const QByteArray& text)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("a.txt")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(ResultFixture::scrambled(text, kKey)) != text.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    document.open(file.fileName(), kKey.toStdString());
}

} // namespace

void AnalysisMemoTextTest::initTestCase()
{
    // The fixture's numbers have a comma, which Open takes from the locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void AnalysisMemoTextTest::memoHoldsEveryLine_data()
{
    QTest::addColumn<QList<QByteArray>>("extra");
    QTest::addColumn<QByteArray>("end");

    const auto same = [](int count, const QByteArray& line) { return QList<QByteArray>(count, line); };
    // The memo has 19 lines before the extra ones; 237 more make 256.
    QTest::newRow("no extra line") << QList<QByteArray>{} << QByteArray("\r\n");
    QTest::newRow("one empty extra line") << same(1, "") << QByteArray("\r\n");
    QTest::newRow("two line breaks at the end") << same(1, "a") << QByteArray("\r\n\r\n");
    QTest::newRow("no line break at the end") << same(1, "a") << QByteArray();
    QTest::newRow("256 lines, a paragraph each") << same(237, "x") << QByteArray("\r\n");
    QTest::newRow("one line more") << same(238, "x") << QByteArray("\r\n");
    QTest::newRow("one paragraph of 256 after them") << same(237 + 256, "x") << QByteArray("\r\n");
    QTest::newRow("and one line more") << same(237 + 257, "x") << QByteArray("\r\n");
    QTest::newRow("100,000 lines") << same(100'000, "abc") << QByteArray("\r\n");
    QTest::newRow("empty lines past several pieces") << same(200'000, "") << QByteArray("\r\n\r\n");
    QTest::newRow("long lines cut, across pieces") << same(40, QByteArray(5000, 'w')) << QByteArray();
    QTest::newRow("a line of exactly 4,096") << same(3, QByteArray(4096, 'z')) << QByteArray("\r\n");
    QList<QByteArray> bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += "[" + QByteArray(1, static_cast<char>(byte)) + "]\n\r";
    bytes += QByteArray("\r\r\r");
    QTest::newRow("every byte, lone CR and LF") << bytes << QByteArray("\r");
}

void AnalysisMemoTextTest::memoHoldsEveryLine()
{
    QFETCH(QList<QByteArray>, extra);
    QFETCH(QByteArray, end);

    const QList<QByteArray> result = ResultFixture::lines() + extra;
    ResultText text;
    text.setText((result.join("\r\n") + end).toStdString());
    ResultDocument document;
    document.load(QStringLiteral("a.txt"), text, ',');
    ResultDocument opened;
    openAsFile(opened, result.join("\r\n") + end);

    // A final lone CR is a character of the last line; a second CR LF an
    // empty line.
    QList<QByteArray> expected = memoLines(result);
    if (end == "\r")
        expected.last() += "\r";
    if (end == "\r\n\r\n")
        expected += QByteArray();
    QCOMPARE(analysisFileBytes(document.analysis()), expected.join("\r\n") + "\r\n");
    QCOMPARE(analysisFileBytes(opened.analysis()), analysisFileBytes(document.analysis()));
    QCOMPARE(opened.analysis().blockCount(), document.analysis().blockCount());

    const QTextDocument& memo = document.analysis();
    const int lines = static_cast<int>(expected.size());
    const int grouped = std::max(0, lines - 256);
    QCOMPARE(memo.blockCount(), std::min(lines, 256) + (grouped + 255) / 256 + 1);
    // Every paragraph but the empty one after the last line break.
    for (QTextBlock block = memo.begin(); block.next().isValid(); block = block.next()) {
        const qsizetype blockLines = block.text().count(QChar::LineSeparator) + 1;
        QCOMPARE(blockLines, block.blockNumber() < 256 ? 1 : std::min(256, lines - 256 * (block.blockNumber() - 255)));
    }
}

void AnalysisMemoTextTest::failedOpenShowsTheWholeAnalysis()
{
    // The last task's time is converted after the analysis is shown.
    QList<QByteArray> result = ResultFixture::lines();
    result[18] = ResultFixture::taskRow(5, "4", "4", "21;00", "3");
    result += QList<QByteArray>(100'000, QByteArray(80, 'x'));
    ResultDocument document;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, openAsFile(document, ResultFixture::join(result)));
    QVERIFY(!document.isWhole());
    QCOMPARE(analysisFileBytes(document.analysis()), ResultFixture::join(memoLines(result)));
}

QTEST_MAIN(AnalysisMemoTextTest)
#include "AnalysisMemoTextTest.moc"
