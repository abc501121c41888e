// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"
#include "chart/ResultChart.h"
#include "export/ChartPicture.h"
#include "export/ChartRender.h"
#include "export/colour/MakeIndexedImage.h"
#include "result/ResultLoader.h"
#include "tests/export/gif/GifDecoder.h"

#include "FileDialogDriver.h"
#include "ResultFixture.h"
#include "SavingWindow.h"
#include "SystemReason.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

// Drives the window's save commands for the analysis, the chart and the report from the action
// through the file dialog to the bytes on disk. A typical test builds a SavingWindow, passes an
// action and an answer to save(), then checks the message box it returns, what the dialog showed
// and what lies in the folder. An empty answer cancels the dialog. Slots ending in _data supply
// the rows that the slot of the same name fetches. What tests share is process-wide, such as the
// default locale and the file size limit, so a test that changes it must put it back.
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
    void chartCoversWhateverItIsDrawnOver();
    void sampleChartKeepsItsBytes();
    void chartBytesDoNotDependOnScreenScale_data();
    void chartBytesDoNotDependOnScreenScale();
    void openResetsTheHoverCaption();
    void realDialogKeepsProposalInMissingFolder_data();
    void realDialogKeepsProposalInMissingFolder();
    void fileStemLeadingOutProposesNoName_data();
    void fileStemLeadingOutProposesNoName();
    void linkAtProposedNameIsReplaced_data();
    void linkAtProposedNameIsReplaced();

private:
    static QAction* command(const MainWindow& window, const QString& name);
};

// A name other than "chart" or "report" gives the analysis action, so a data row has to spell its
// command exactly or it tests the analysis instead.
QAction* SaveCommandsTest::command(const MainWindow& window, const QString& name)
{
    if (name == QLatin1String("chart"))
        return saveChartAction(window);
    return name == QLatin1String("report") ? saveReportAction(window) : saveAnalysisAction(window);
}

// Qt Test runs this once before the other slots, also when a single slot is asked for by name. The
// locale stays in force for the whole process.
void SaveCommandsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void SaveCommandsTest::analysisProposesNameFromFileStem()
{
    SavingWindow window;
    ShownDialog shown;
    // The empty answer cancels, so this call only collects the title and the name that the dialog
    // offered.
    window.save(saveAnalysisAction(*window.form), QString(), &shown);
    QCOMPARE(shown.title, QStringLiteral("Запись результатов анализа в txt.файл"));
    QCOMPARE(shown.fileName, window.form->appDir() + QStringLiteral("Results/0017 Orka7.txt"));

    // With the FileStem line emptied, the joining space stays: "0017" gives "0017 Orka7.txt" and
    // an empty stem gives " Orka7.txt".
    QList<QByteArray> withoutStem = ResultFixture::lines();
    withoutStem[ResultLayout::kFileStemLine].clear();
    QVERIFY(!open(*window.form, window.folder.writeResult(QStringLiteral("b.txt"), withoutStem)).shown);
    window.save(saveAnalysisAction(*window.form), QString(), &shown);
    QCOMPARE(shown.fileName, window.form->appDir() + QStringLiteral("Results/ Orka7.txt"));
    // No folder of its own before the first Save -> Chart: the dialog opens
    // in the proposed name's folder.
    QCOMPARE(shown.directory, window.form->appDir() + QStringLiteral("Results"));
    // Both dialogs were cancelled, so neither may have left a file behind.
    QVERIFY(QDir(window.path(QStringLiteral("Results"))).isEmpty());
}

// Each line break of the memo becomes CR LF and the last one adds no further line: the 5
// characters of "A\n\nB\n" come out as 8 bytes.
void SaveCommandsTest::analysisWritesMemoLinesWithCrLf()
{
    SavingWindow window;
    const QString target = window.path(QStringLiteral("Results/a.txt"));

    analysisView(*window.form)->setPlainText(QStringLiteral("A\n\nB\n")); // three lines as Open adds them
    QVERIFY(!window.save(saveAnalysisAction(*window.form), target).shown);
    QCOMPARE(TestFiles::read(target), QByteArray("A\r\n\r\nB\r\n"));

    // The target still holds the 8 bytes of the first save, so a size of 0 also shows that the old
    // content is gone.
    analysisView(*window.form)->clear();
    QVERIFY(!window.save(saveAnalysisAction(*window.form), target).shown);
    // QFileInfo gives size 0 for a file that does not exist as well, so existence has to be
    // checked on its own.
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(QFileInfo(target).size(), 0);
}

void SaveCommandsTest::analysisKeepsTypedTextAndName()
{
    SavingWindow window;
    // The name has no extension on purpose: the file is read back at exactly this path, so the
    // analysis must not get one added as the chart does.
    const QString target = window.path(QStringLiteral("Results/report"));
    // The text goes in after the last line end and has none of its own, so it must be the very end
    // of the file.
    QTextCursor cursor(analysisView(*window.form)->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Дописано вручную, ") + QString(300, QLatin1Char('x')));

    QVERIFY(!window.save(saveAnalysisAction(*window.form), target).shown);
    const QByteArray written = TestFiles::read(target);
    QVERIFY(written.startsWith(ResultFixture::lines()[0] + "\r\n\r\n"));
    // The escapes are the typed Russian words in Windows-1251, one byte a letter: \xC4\xEE is
    // "До". The bytes before them show that the typed text starts a line.
    QVERIFY(
        written.endsWith("\r\n\xC4\xEE\xEF\xE8\xF1\xE0\xED\xEE \xE2\xF0\xF3\xF7\xED\xF3\xFE, " + QByteArray(300, 'x')));
    // A line wrapped for display must not be broken in the file. The 300 letters would add line
    // ends here if the visual lines were written instead of the text's own.
    QCOMPARE(written.count("\r\n"), 19); // the long typed line is one line
}

// One character that the encoding lacks stops the whole save. The Cyrillic around it can be
// encoded, so the message has to pick out the check mark and its line, counted from 1.
void SaveCommandsTest::analysisRefusesCharactersWithoutWindows1251()
{
    SavingWindow window;
    const QString target = window.path(QStringLiteral("Results/a.txt"));
    analysisView(*window.form)->setPlainText(QStringLiteral("Итог\nвсё хорошо ✓\n"));

    const CaughtBox box = window.save(saveAnalysisAction(*window.form), target);
    QCOMPARE(box.text, QStringLiteral("Символ «✓» в строке 2 анализа нельзя записать в кодировке Windows-1251; "
                                      "анализ не записан."));
    // The refusal must come before the target is created, or an empty or partial file would be
    // left here.
    QVERIFY(!QFileInfo::exists(target));
}

void SaveCommandsTest::missingFolderCreatesNothing_data()
{
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("reported");

    QTest::newRow("analysis") << false << "Results/0017 Orka7.txt"
                              << "Results/0017 Orka7.txt";
    // The answer lacks an extension and the message names chart.gif, which shows that the
    // extension is added before the file is created.
    QTest::newRow("chart, after the extension rule") << true << "Results/chart"
                                                     << "Results/chart.gif";
}

void SaveCommandsTest::missingFolderCreatesNothing()
{
    QFETCH(bool, chart);
    QFETCH(QString, answer);
    QFETCH(QString, reported);
    // The argument false gives a window whose folder has no Results in it.
    SavingWindow window(false);
    const CaughtBox box
        = window.save(chart ? saveChartAction(*window.form) : saveAnalysisAction(*window.form), window.path(answer));
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    // The two parts are joined before arg() fills in %1, so the path lands in the first line and
    // the system's reason follows on the second.
    QCOMPARE(box.text, (QStringLiteral("Cannot create file %1.\n") + systemReason(std::errc::no_such_file_or_directory))
                           .arg(QDir::toNativeSeparators(window.path(reported))));
    // Saving must report the missing folder and not make it.
    QVERIFY(!QFileInfo::exists(window.path(QStringLiteral("Results"))));
}

// The order of the three saves is the test: the analysis dialog asks nothing about overwriting at
// first, the chart dialog does, and after that the analysis dialog does too. All three must use
// the same window, since the change carries over from one command to the other.
void SaveCommandsTest::overwritePromptFollowsFirstChartSave()
{
    SavingWindow window;
    ShownDialog shown;
    window.save(saveAnalysisAction(*window.form), QString(), &shown);
    QVERIFY(!shown.overwritePrompt);

    // Showing the chart dialog is enough to switch the prompt on; nothing has to be saved.
    window.save(saveChartAction(*window.form), QString(), &shown); // cancelled
    QVERIFY(shown.overwritePrompt);
    QCOMPARE(shown.title, QStringLiteral("Запись графика в gif-файл"));
    QCOMPARE(shown.directory, window.form->appDir() + QStringLiteral("Results"));
    QCOMPARE(shown.fileName, window.form->appDir() + QStringLiteral("Results/0017 Orka7.gif"));
    QVERIFY(QDir(window.path(QStringLiteral("Results"))).isEmpty());

    window.save(saveAnalysisAction(*window.form), QString(), &shown);
    QVERIFY(shown.overwritePrompt);
    // The folder now has to hold as the dialog's own, left over from the chart command.
    QCOMPARE(shown.directory, window.form->appDir() + QStringLiteral("Results"));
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
    const QString fileName = window.path(target);
    TestFiles::write(fileName, "the good old file");
    // In a one-byte encoding this is 65536 bytes, far over the limit of 4096 set below, so the
    // analysis cannot fit. The chart row does not depend on this text.
    analysisView(*window.form)->setPlainText(QString(64 * 1024, QLatin1Char('y')));

    // A file size limit makes the write stop short, as a full disk does.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ ends the process by default. Ignored, it lets the write fail with an error that the
    // program can report, so this has to come before the limit is lowered.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down. The hard limit stays as it was, which lets an ordinary user
    // raise the soft one again afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const CaughtBox box
        = window.save(chart ? saveChartAction(*window.form) : saveAnalysisAction(*window.form), fileName);
    // The limit and the handler go back before the first check, because a failing QCOMPARE returns
    // at once and would leave later tests with the small limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(box.text, QStringLiteral("Stream write error.\nФайл %1 не записан: File too large.")
                           .arg(QDir::toNativeSeparators(fileName)));
    QCOMPARE(TestFiles::read(fileName), QByteArray("the good old file"));
    // Hidden files are listed too, so a leftover temporary file beside the target would fail the
    // test.
    QCOMPARE(QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden),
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
    const QString fileName = window.path(target);
    // The target's name decides what is put there: "folder" makes a directory, "pipe" a named
    // pipe. A row with another name needs a branch of its own.
    if (target.contains(QLatin1String("folder")))
        QVERIFY(QDir().mkdir(fileName));
#ifdef Q_OS_UNIX
    if (target.contains(QLatin1String("pipe")))
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
#endif
    const QFileInfo before(fileName);

    const CaughtBox box = window.save(saveChartAction(*window.form), fileName);
    // The message is the first line alone, without the system's reason that a missing folder adds.
    QCOMPARE(box.text, QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(fileName)));
    const QFileInfo after(fileName);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isSymLink(), before.isSymLink());
}

// The extension is added, never swapped, and the comparison is case-sensitive: "chart.txt" becomes
// "chart.txt.gif", "chart.GIF" becomes "chart.GIF.gif", and only a name ending in ".gif" stays as
// it is.
void SaveCommandsTest::chartExtensionRule_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");

    QTest::newRow("no extension") << "chart"
                                  << "chart.gif";
    QTest::newRow("other extension") << "chart.txt"
                                     << "chart.txt.gif";
    QTest::newRow("capital GIF") << "chart.GIF"
                                 << "chart.GIF.gif";
    QTest::newRow("exactly .gif") << "x.gif"
                                  << "x.gif";
}

void SaveCommandsTest::chartExtensionRule()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    SavingWindow window;
    QVERIFY(!window.save(saveChartAction(*window.form), window.path(QStringLiteral("Results/") + answer)).shown);
    // Comparing the whole listing proves both the exact name and that no second file was written
    // under the name as typed.
    QCOMPARE(QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden), QStringList{written});
}

void SaveCommandsTest::chartFileHoldsTheChartsPixels()
{
    SavingWindow window;
    ResultChart& chart = *resultChart(*window.form);
    // Drawn before the caption changes; the last check needs it as the picture that must not be in
    // the file.
    const Bitmap plain = renderChart(chart);
    chart.setBottomAxisCaption(chartSeries(*window.form, ResultChart::TimeSeries)->label(2));
    const QString target = window.path(QStringLiteral("Results/chart.gif"));
    QVERIFY(!window.save(saveChartAction(*window.form), target).shown);

    const QByteArray file = TestFiles::read(target);
    const DecodedGif gif = decodeGif(std::vector<std::uint8_t>(file.begin(), file.end()));
    QCOMPARE(gif.version, std::string("87a"));
    QCOMPARE(gif.width, 1023);
    QCOMPARE(gif.height, 369);
    QCOMPARE(gif.globalColors.size(), std::size_t{256});
    QCOMPARE(gif.frames.size(), std::size_t{1});

    // The decoded picture is the reduction of the chart as it shows now,
    // with the hover's caption, and not the chart as it was before.
    const auto reduced = [](const Bitmap& bitmap) {
        const IndexedImage indexed = makeIndexedImage(&bitmap);
        QImage image(indexed.width(), indexed.height(), QImage::Format_RGB32);
        for (int y = 0; y < indexed.height(); ++y) {
            // Stored rows count from the bottom, pictures from the top. With a height of 369,
            // picture row 0 is stored row 368.
            const std::uint8_t* row = indexed.storedRow(indexed.height() - 1 - y);
            for (int x = 0; x < indexed.width(); ++x) {
                const Rgb c = indexed.color(row[x]);
                image.setPixel(x, y, qRgb(c.red, c.green, c.blue));
            }
        }
        return image;
    };
    QImage decoded(gif.width, gif.height, QImage::Format_RGB32);
    for (int y = 0; y < gif.height; ++y) {
        for (int x = 0; x < gif.width; ++x) {
            // The frame's indices run row by row from the top: with a width of 1023, x = 2 in row
            // 1 is index 1025.
            const Rgb c = gif.globalColors[gif.frames[0].indices[std::size_t(y) * gif.width + x]];
            decoded.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    }
    QCOMPARE(decoded, reduced(renderChart(chart)));
    // Without this the check above could pass for a stale picture: it shows that the caption still
    // changes pixels after the reduction to 256 colours.
    QVERIFY(decoded != reduced(plain));
}

// chartBytesDoNotDependOnScreenScale starts this slot by its name in a child process, so renaming
// it means changing the string there as well.
void SaveCommandsTest::sampleChartKeepsItsBytes()
{
    // The chart of a sample as earlier versions wrote it, glyph edges and all:
    // a title's edge pixels come out a level off when its text is not drawn
    // as QCustomPlot's buffers drew it.
    if (QFontInfo(QFont(QStringLiteral("Arial"))).family() != QLatin1String("Liberation Sans"))
        QSKIP("the stored chart was drawn with Liberation Sans for Arial");
    SavingWindow window;
    // Stored under regional settings with a full stop, as the sample's times are written.
    QLocale::setDefault(QLocale::c());
    // The guard restores the locale on every way out, including the early return of a failed
    // check.
    const auto russianAgain = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); });
    const QString sample = window.path(QStringLiteral("Data/0019_Kuznecov.cry"));
    QVERIFY(QFile::copy(QStringLiteral(TARPEN_SAMPLES "/0019_Kuznecov.cry"), sample));
    const CaughtBox opened = open(*window.form, sample);
    QVERIFY2(!opened.shown, qPrintable(opened.text));
    const QString target = window.path(QStringLiteral("Results/chart.gif"));
    // Drawn for the screen first, as a user sees it before saving.
    resultChart(*window.form)->grab();
    QVERIFY(!window.save(saveChartAction(*window.form), target).shown);
    // Byte for byte, so a change in the colour table's order or in the compression fails here even
    // if the picture looks the same.
    QCOMPARE(TestFiles::read(target), TestFiles::read(QStringLiteral(TARPEN_STORED_CHARTS "/0019_Kuznecov.gif")));
}

void SaveCommandsTest::chartCoversWhateverItIsDrawnOver()
{
    // The picture is drawn into fresh rows of zeros: where the chart left a
    // pixel unpainted, black would show instead of what the chart shows.
    // Drawn with its background over rows of another colour, nothing of
    // that colour may show and the picture is the same.
    SavingWindow window;
    ResultChart& chart = *resultChart(*window.form);
    const Bitmap fresh = renderChart(chart);
    QImage over(chart.size(), QImage::Format_RGB32);
    over.fill(QColor(0xA5, 0xA5, 0xA5));
    chart.render(&over);
    QImage picture(fresh.width, fresh.height, QImage::Format_RGB32);
    for (int y = 0; y < fresh.height; ++y) {
        // A pixel is four bytes in the order blue, green, red and one that is not used. Rows count
        // from the top here, as in the QImage it is compared with.
        const std::uint8_t* pixel = fresh.row(y);
        for (int x = 0; x < fresh.width; ++x, pixel += 4)
            picture.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
    }
    // The gray picture took its size from the widget, so this also fails if renderChart() gives a
    // picture of another size.
    QCOMPARE(picture, over);
}

void SaveCommandsTest::chartBytesDoNotDependOnScreenScale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::newRow("1") << QStringLiteral("1");
    QTest::newRow("1.25") << QStringLiteral("1.25");
    QTest::newRow("2") << QStringLiteral("2");
}

void SaveCommandsTest::chartBytesDoNotDependOnScreenScale()
{
    // The screen's scale is fixed when the program starts: the stored
    // chart's test runs again in a program of its own on a scaled screen.
    QFETCH(QString, scale);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt reads this variable at startup, so it goes into the child's environment; setting it in
    // the running test would change nothing.
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(environment);
    // Both channels are read as one, so the failure message below holds all that the child
    // printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sampleChartKeepsItsBytes")});
    // The value -1 waits without a limit; the default would give up after 30 seconds.
    QVERIFY(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // A skipped test still exits with 0, so only the output tells it from a pass. Without this the
    // row would count as passed where the font is missing.
    if (output.contains("SKIP"))
        QSKIP("the stored chart was drawn with Liberation Sans for Arial");
}

void SaveCommandsTest::openResetsTheHoverCaption()
{
    QList<QByteArray> second = ResultFixture::lines();
    // This line and the task row below make the second result differ from the first, so a caption
    // or curve left over would show.
    second[2] = "0042";
    second[16] = ResultFixture::taskRow(3, "1", "9", "19", "4");

    // The first person's counts under the mouse, then the mouse off the
    // plotting area (which keeps the caption) and the second result.
    SavingWindow window;
    ResultChart& chart = *resultChart(*window.form);
    // The window must be on screen before the mouse is moved, or the hover would not reach the
    // chart.
    QVERIFY(QTest::qWaitForWindowExposed(window.form.get()));
    QCoreApplication::processEvents(); // the chart drawn, so its points have places
    QCursor::setPos(chart.mapToGlobal(chart.dataPointPosition(2).toPoint()));
    QCoreApplication::processEvents();
    QCOMPARE(chart.bottomAxisCaption(), QStringLiteral("N+ 5, N- 3, Nadd 2"));
    QCursor::setPos(chart.mapToGlobal(QPoint(1, 1)));
    QCoreApplication::processEvents();
    // The caption outlives the mouse leaving the plot, so the reset checked after the next open
    // can only come from opening the result.
    QCOMPARE(chart.bottomAxisCaption(), QStringLiteral("N+ 5, N- 3, Nadd 2"));
    QVERIFY(!open(*window.form, window.folder.writeResult(QStringLiteral("b.txt"), second)).shown);
    QCOMPARE(chart.bottomAxisCaption(), QStringLiteral("Номер задания"));
    const QString target = window.path(QStringLiteral("Results/b.gif"));
    QVERIFY(!window.save(saveChartAction(*window.form), target).shown);

    // The same picture as from a window that never showed the first result.
    SavingWindow fresh;
    QVERIFY(!open(*fresh.form, fresh.folder.writeResult(QStringLiteral("b.txt"), second)).shown);
    const QString freshTarget = fresh.path(QStringLiteral("Results/b.gif"));
    QVERIFY(!fresh.save(saveChartAction(*fresh.form), freshTarget).shown);

    const QByteArray file = TestFiles::read(target);
    const QByteArray freshFile = TestFiles::read(freshTarget);
    const DecodedGif gif = decodeGif(std::vector<std::uint8_t>(file.begin(), file.end()));
    const DecodedGif freshGif = decodeGif(std::vector<std::uint8_t>(freshFile.begin(), freshFile.end()));
    QCOMPARE(gif.frames.size(), std::size_t{1});
    QCOMPARE(freshGif.frames.size(), std::size_t{1});
    QCOMPARE(gif.globalColors, freshGif.globalColors);
    // QVERIFY instead of QCOMPARE: a table of indices for a whole picture has no useful printed
    // form.
    QVERIFY(gif.frames[0].indices == freshGif.frames[0].indices);

    // And not the picture with the first person's counts in the caption.
    chart.setBottomAxisCaption(QStringLiteral("N+ 5, N- 3, Nadd 2"));
    const QString stale = window.path(QStringLiteral("Results/stale.gif"));
    QVERIFY(!window.save(saveChartAction(*window.form), stale).shown);
    // Shows that the caption reaches the file, without which the match with the fresh window would
    // prove nothing about it.
    QVERIFY(TestFiles::read(stale) != file);
}

void SaveCommandsTest::realDialogKeepsProposalInMissingFolder_data()
{
    QTest::addColumn<bool>("chart");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("analysis") << false << "Results/0017 Orka7.txt";
    QTest::newRow("chart") << true << "Results/0017 Orka7.gif";
}

void SaveCommandsTest::realDialogKeepsProposalInMissingFolder()
{
    QFETCH(bool, chart);
    QFETCH(QString, proposed);
    // A new install: no Results folder. The result is opened through the
    // real dialog, which so was last in Data.
    SavingWindow window(false);
    const QString second = window.folder.writeResult(QStringLiteral("b.txt"), ResultFixture::lines());
    const RealOpen opened = openThroughRealDialog(*window.form, second);
    QVERIFY(opened.dialogShown);
    QVERIFY(!opened.box.shown);
    // Taken after b.txt was written and opened, so the comparison at the end sees only what the
    // save command adds.
    const QStringList data = QDir(window.path(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden);

    // Enter on the proposed name.
    QString shownName;
    // The driver and the catcher must exist before trigger(), which does not return until the
    // dialog and the message box have been answered.
    FileDialogDriver driver([&](QFileDialog& dialog) {
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        pressEnter(dialog);
    });
    MessageBoxCatcher catcher;
    (chart ? saveChartAction(*window.form) : saveAnalysisAction(*window.form))->trigger();
    QVERIFY(driver.shown);
    // The field holds the bare name; the folder is not part of the text that Enter accepts.
    QCOMPARE(shownName, QFileInfo(proposed).fileName());
    QVERIFY(catcher.box.shown);
    // The path in the message is in Results although the dialog was last in Data: the name must
    // not quietly move to the folder that happens to exist.
    QCOMPARE(catcher.box.text,
             (QStringLiteral("Cannot create file %1.\n") + systemReason(std::errc::no_such_file_or_directory))
                 .arg(QDir::toNativeSeparators(window.path(proposed))));
    QVERIFY(!QFileInfo::exists(window.path(QStringLiteral("Results"))));
    QCOMPARE(QDir(window.path(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden), data);
}

void SaveCommandsTest::fileStemLeadingOutProposesNoName_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("stem");
    QTest::addColumn<QString>("ending");
    QTest::newRow("analysis, ../../x") << "analysis" << QByteArray("../../x") << " Orka7.txt";
    QTest::newRow("chart, ../../x") << "chart" << QByteArray("../../x") << " Orka7.gif";
    QTest::newRow("report, ../../x") << "report" << QByteArray("../../x") << " Orka7.pdf";
    // The many "../" steps climb to the root of the file system, so a plainly joined path would
    // end in /tmp.
    QTest::newRow("chart, into /tmp") << "chart" << QByteArray("../../../../../../../../tmp/ESCAPED") << " Orka7.gif";
    // A backslash counts as a separator on each platform, also where the file system allows it in
    // a name.
    QTest::newRow("analysis, backslash") << "analysis" << QByteArray("..\\x") << " Orka7.txt";
}

// The FileStem comes from the file: one that leads out of Results proposes
// the folder alone, and what is written is the name the dialog shows, in
// the folder it shows, here the name that the FileStem's last part gave.
void SaveCommandsTest::fileStemLeadingOutProposesNoName()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, stem);
    QFETCH(QString, ending);
    SavingWindow window;
    QList<QByteArray> lines = ResultFixture::lines();
    lines[ResultLayout::kFileStemLine] = stem;
    QVERIFY(!open(*window.form, window.folder.writeResult(QStringLiteral("b.txt"), lines)).shown);
    const QString results = window.path(QStringLiteral("Results"));
    // The path that plain joining would give: for "../../x" two levels above Results, which must
    // not exist after the save.
    const QString escaped = results + QLatin1Char('/') + QString::fromLatin1(stem) + ending;
    // Keeps what follows the last slash or backslash: "../../x" and "..\x" both give "x" and then
    // the ending, such as "x Orka7.txt".
    const QString typed = QString::fromLatin1(stem).section(QRegularExpression(QStringLiteral("[/\\\\]")), -1) + ending;

    ShownDialog shown;
    const CaughtBox box = window.save(SaveCommandsTest::command(*window.form, command), typed, &shown);
    QVERIFY2(!box.shown, qPrintable(box.text));
    QCOMPARE(shown.fileName, QString());
    QCOMPARE(shown.directory, results);
    // The typed name has no folder, so finding the file here shows that it was taken relative to
    // the folder the dialog showed.
    QVERIFY(QFileInfo(QDir(results).filePath(typed)).isFile());
    QVERIFY(!QFileInfo::exists(escaped));
    // Catches a file that climbed just one level, from Results into the window's own folder, where
    // only the settings file belongs.
    QCOMPARE(QDir(window.path(QString())).entryList(QDir::Files), QStringList{"tarpen.ini"});
}

// Accepting the proposed name writes a file there, replacing a link that
// someone with a hand in Results planted; a name the user typed still leads
// where the user's own links lead.
void SaveCommandsTest::linkAtProposedNameIsReplaced_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name"); // the answer, in Results
    QTest::addColumn<bool>("proposed");
    QTest::newRow("analysis, proposed") << "analysis"
                                        << "0017 Orka7.txt" << true;
    QTest::newRow("chart, proposed") << "chart"
                                     << "0017 Orka7.gif" << true;
    QTest::newRow("report, proposed") << "report"
                                      << "0017 Orka7.pdf" << true;
    QTest::newRow("analysis, typed") << "analysis"
                                     << "mine.txt" << false;
    QTest::newRow("chart, typed") << "chart"
                                  << "mine.gif" << false;
    QTest::newRow("report, typed") << "report"
                                   << "mine.pdf" << false;
}

void SaveCommandsTest::linkAtProposedNameIsReplaced()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, proposed);
    SavingWindow window;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    TestFiles::write(victim, "someone else's");
    const QString link = window.path(QStringLiteral("Results/") + name);
    // The link stands in Results under the name that will be answered, and points to a file in
    // another temporary folder.
    QVERIFY(QFile::link(victim, link));

    ShownDialog shown;
    const CaughtBox box = window.save(SaveCommandsTest::command(*window.form, command), name, &shown);
    QVERIFY2(!box.shown, qPrintable(box.text));
    // Checks the row itself: the full proposed path equals the link's path exactly in the rows
    // marked as proposed.
    QCOMPARE(shown.fileName == link, proposed);
    // A proposed name turns the link into a file of its own, while a typed name leaves the link in
    // place.
    QCOMPARE(QFileInfo(link).isSymLink(), !proposed);
    // The other half of the same rule: the victim keeps its text for a proposed name and is
    // written through the link for a typed one.
    QCOMPARE(TestFiles::read(victim) == "someone else's", proposed);
    // Reading follows a link, so this finds the saved data in both cases, in the new file or in
    // the victim.
    QVERIFY(TestFiles::read(link).size() > 0);
}

// QTEST_MAIN makes the QApplication that windows and dialogs need and passes the command line to
// Qt Test, which is how the child process runs one slot by name.
QTEST_MAIN(SaveCommandsTest)
#include "SaveCommandsTest.moc"
