// SPDX-License-Identifier: GPL-3.0-or-later

// The window's filters as Windows' own file dialog gets them: a typed name
// with the proposed extension must match a pattern (or Windows adds the
// first pattern's extension, as "chart.gif.txt"), and a name typed without
// one gets the proposed extension.

#include "app/NativeFileDialogs.h"

#include <QTest>

class NativeFileFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void filter_data();
    void filter();
};

void NativeFileFilterTest::filter_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    const QString save = QStringLiteral("Reults files (*.txt;*gif)");
    const QStringList savePatterns{"*.TXT", "*GIF"};
    QTest::newRow("chart: its extension first") << save << savePatterns << "gif" << save + " (*.gif *.txt)";
    QTest::newRow("analysis: its extension first") << save << savePatterns << "txt" << save + " (*.txt *.gif)";
    QTest::newRow("suffix in capitals") << save << savePatterns << "GIF" << save + " (*.gif *.txt)";
    QTest::newRow("no proposed name: the filter's order") << save << savePatterns << "" << save + " (*.txt *.gif)";
    QTest::newRow("open: *CRY names its extension") << "Data files (*.txt;*.cry)" << QStringList{"*.TXT", "*CRY"} << ""
                                                    << "Data files (*.txt;*.cry) (*.txt *.cry)";
    QTest::newRow("a pattern without a star stays") << "Any" << QStringList{"Results?.txt"} << "txt"
                                                    << "Any (results?.txt)";
}

void NativeFileFilterTest::filter()
{
    QFETCH(QString, description);
    QFETCH(QStringList, patterns);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(nativeFileFilter(description, patterns, suffix), expected);
}

QTEST_APPLESS_MAIN(NativeFileFilterTest)
#include "NativeFileFilterTest.moc"
