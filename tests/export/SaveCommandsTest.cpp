#include "app/TForm1.h"
#include "chart/ChartTime.h"
#include "export/BitmapFromImage.h"
#include "export/ChartPicture.h"
#include "export/colour/MakeIndexedImage.h"
#include "tests/export/gif/GifDecoder.h"

#include "ResultFixture.h"
#include "SavingWindow.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>
#endif

class SaveCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void analysisProposesNameFromFileStem();
    void analysisWritesMemoLinesWithCrLf();
    void analysisKeepsTypedTextAndName();
    void analysisRefusesCharactersWithoutWindows1251();
    void missingFolderCreatesNothing_data();
    void missingFolderCreatesNothing();
    void overwritePromptFollowsFirstChartSave();
    void failedWriteKeepsExistingFile_data();
    void failedWriteKeepsExistingFile();
    void specialFilesAreNotReplaced_data();
    void specialFilesAreNotReplaced();
    void chartExtensionRule_data();
    void chartExtensionRule();
    void chartFileHoldsTheChartsPixels();
};

void SaveCommandsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void SaveCommandsTest::analysisProposesNameFromFileStem()
{
    SavingWindow window;
    SaveAnswer shown;
    window.Save(window.Form->mmAnalysis, QString(), &shown);
    QCOMPARE(shown.Title, QStringLiteral("Запись результатов анализа в txt.файл"));
    QCOMPARE(shown.FileName, window.Form->AppDir + QStringLiteral("Results/0017 Orka7.txt"));

    window.Form->FileStem.clear();
    window.Save(window.Form->mmAnalysis, QString(), &shown);
    QCOMPARE(shown.FileName, window.Form->AppDir + QStringLiteral("Results/ Orka7.txt"));
    QCOMPARE(shown.InitialDir, QString());
    QVERIFY(QDir(window.Path(QStringLiteral("Results"))).isEmpty());
}

void SaveCommandsTest::analysisWritesMemoLinesWithCrLf()
{
    SavingWindow window;
    const QString target = window.Path(QStringLiteral("Results/a.txt"));

    window.Form->meAnalysis->setPlainText(QStringLiteral("A\n\nB\n")); // three lines as Open adds them
    QVERIFY(!window.Save(window.Form->mmAnalysis, target).Shown);
    QCOMPARE(TestFiles::Read(target), QByteArray("A\r\n\r\nB\r\n"));

    window.Form->meAnalysis->clear();
    QVERIFY(!window.Save(window.Form->mmAnalysis, target).Shown);
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(QFileInfo(target).size(), 0);
}

void SaveCommandsTest::analysisKeepsTypedTextAndName()
{
    SavingWindow window;
    const QString target = window.Path(QStringLiteral("Results/report"));
    QTextCursor cursor(window.Form->meAnalysis->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Дописано вручную, ") + QString(300, QLatin1Char('x')));

    QVERIFY(!window.Save(window.Form->mmAnalysis, target).Shown);
    const QByteArray written = TestFiles::Read(target);
    QVERIFY(written.startsWith(ResultFixture::Lines()[0] + "\r\n\r\n"));
    QVERIFY(written.endsWith("\r\n\xC4\xEE\xEF\xE8\xF1\xE0\xED\xEE \xE2\xF0\xF3\xF7\xED\xF3\xFE, " + QByteArray(300, 'x')));
    QCOMPARE(written.count("\r\n"), 19); // the long typed line is one line
}

void SaveCommandsTest::analysisRefusesCharactersWithoutWindows1251()
{
    SavingWindow window;
    const QString target = window.Path(QStringLiteral("Results/a.txt"));
    window.Form->meAnalysis->setPlainText(QStringLiteral("Итог\nвсё хорошо ✓\n"));

    const CaughtBox box = window.Save(window.Form->mmAnalysis, target);
    QCOMPARE(box.Text, QStringLiteral("Символ «✓» в строке 2 анализа нельзя записать в кодировке Windows-1251; "
                                      "анализ не записан."));
    QVERIFY(!QFileInfo::exists(target));
}

void SaveCommandsTest::missingFolderCreatesNothing_data()
{
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reported");

    QTest::newRow("analysis") << false << "Results/0017 Orka7.txt" << "Results/0017 Orka7.txt";
    QTest::newRow("chart, after the extension rule") << true << "Results/chart" << "Results/chart.gif";
}

void SaveCommandsTest::missingFolderCreatesNothing()
{
    QFETCH(bool, chart);
    QFETCH(QString, answer);
    QFETCH(QString, reported);
    SavingWindow window(false);
    const CaughtBox box = window.Save(chart ? window.Form->mmChart : window.Form->mmAnalysis, window.Path(answer));
    QCOMPARE(box.Caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.Text, QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(window.Path(reported))));
    QVERIFY(!QFileInfo::exists(window.Path(QStringLiteral("Results"))));
}

void SaveCommandsTest::overwritePromptFollowsFirstChartSave()
{
    SavingWindow window;
    SaveAnswer shown;
    window.Save(window.Form->mmAnalysis, QString(), &shown);
    QVERIFY(!shown.OverwritePrompt);

    window.Save(window.Form->mmChart, QString(), &shown); // cancelled
    QVERIFY(shown.OverwritePrompt);
    QCOMPARE(shown.Title, QStringLiteral("Запись графика в gif-файл"));
    QCOMPARE(shown.InitialDir, window.Form->AppDir + QStringLiteral("Results"));
    QCOMPARE(shown.FileName, window.Form->AppDir + QStringLiteral("Results/0017 Orka7.gif"));
    QVERIFY(QDir(window.Path(QStringLiteral("Results"))).isEmpty());

    window.Save(window.Form->mmAnalysis, QString(), &shown);
    QVERIFY(shown.OverwritePrompt);
    QCOMPARE(shown.InitialDir, window.Form->AppDir + QStringLiteral("Results"));
}

void SaveCommandsTest::failedWriteKeepsExistingFile_data()
{
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("target");

    QTest::newRow("analysis") << false << "Results/a.txt";
    QTest::newRow("chart") << true << "Results/a.gif";
}

void SaveCommandsTest::failedWriteKeepsExistingFile()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, chart);
    QFETCH(QString, target);
    SavingWindow window;
    const QString fileName = window.Path(target);
    TestFiles::Write(fileName, "the good old file");
    window.Form->meAnalysis->setPlainText(QString(64 * 1024, QLatin1Char('y')));

    // A file size limit makes the write stop short, as a full disk does.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const CaughtBox box = window.Save(chart ? window.Form->mmChart : window.Form->mmAnalysis, fileName);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(box.Text, QStringLiteral("Stream write error."));
    QCOMPARE(TestFiles::Read(fileName), QByteArray("the good old file"));
    QCOMPARE(QDir(window.Path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(fileName).fileName()});
#else
    QSKIP("needs a file size limit");
#endif
}

void SaveCommandsTest::specialFilesAreNotReplaced_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder") << "Results/folder.gif";
#ifdef Q_OS_UNIX
    QTest::newRow("pipe") << "Results/pipe.gif";
#endif
}

void SaveCommandsTest::specialFilesAreNotReplaced()
{
    QFETCH(QString, target);
    SavingWindow window;
    const QString fileName = window.Path(target);
    if (target.contains(QLatin1String("folder")))
        QVERIFY(QDir().mkdir(fileName));
#ifdef Q_OS_UNIX
    if (target.contains(QLatin1String("pipe")))
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
#endif
    const QFileInfo before(fileName);

    const CaughtBox box = window.Save(window.Form->mmChart, fileName);
    QCOMPARE(box.Text, QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(fileName)));
    const QFileInfo after(fileName);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isSymLink(), before.isSymLink());
}

void SaveCommandsTest::chartExtensionRule_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");

    QTest::newRow("no extension") << "chart" << "chart.gif";
    QTest::newRow("other extension") << "chart.txt" << "chart.txt.gif";
    QTest::newRow("capital GIF") << "chart.GIF" << "chart.GIF.gif";
    QTest::newRow("exactly .gif") << "x.gif" << "x.gif";
}

void SaveCommandsTest::chartExtensionRule()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    SavingWindow window;
    QVERIFY(!window.Save(window.Form->mmChart, window.Path(QStringLiteral("Results/") + answer)).Shown);
    QCOMPARE(QDir(window.Path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden), QStringList{written});
}

void SaveCommandsTest::chartFileHoldsTheChartsPixels()
{
    SavingWindow window;
    ChartTime& chart = *window.Form->ChartTime;
    const QImage plain = GrabScreenRect(chart);
    chart.SetBottomAxisCaption(window.Form->SeriesTData->Label(2));
    const QString target = window.Path(QStringLiteral("Results/chart.gif"));
    QVERIFY(!window.Save(window.Form->mmChart, target).Shown);

    const QByteArray file = TestFiles::Read(target);
    const DecodedGif gif = DecodeGif(std::vector<std::uint8_t>(file.begin(), file.end()));
    QCOMPARE(gif.Version, std::string("87a"));
    QCOMPARE(gif.Width, 1023);
    QCOMPARE(gif.Height, 369);
    QCOMPARE(gif.GlobalColors.size(), std::size_t{256});
    QCOMPARE(gif.Frames.size(), std::size_t{1});

    // The decoded picture is the reduction of the chart as it shows now,
    // with the hover's caption, and not the chart as it was before.
    const auto reduced = [](const QImage& picture) {
        const TBitmap bitmap = BitmapFromImage(picture);
        const IndexedImage indexed = MakeIndexedImage(&bitmap);
        QImage image(indexed.Width(), indexed.Height(), QImage::Format_RGB32);
        for (int y = 0; y < indexed.Height(); ++y) {
            const std::uint8_t* row = indexed.StoredRow(indexed.Height() - 1 - y);
            for (int x = 0; x < indexed.Width(); ++x) {
                const TRGB c = indexed.Color(row[x]);
                image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
        }
        return image;
    };
    QImage decoded(gif.Width, gif.Height, QImage::Format_RGB32);
    for (int y = 0; y < gif.Height; ++y) {
        for (int x = 0; x < gif.Width; ++x) {
            const TRGB c = gif.GlobalColors[gif.Frames[0].Indices[std::size_t(y) * gif.Width + x]];
            decoded.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
        }
    }
    QCOMPARE(decoded, reduced(GrabScreenRect(chart)));
    QVERIFY(decoded != reduced(plain));
}

QTEST_MAIN(SaveCommandsTest)
#include "SaveCommandsTest.moc"
