// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainWindow.h"

#include "AppFolder.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "ResultFixture.h"
#include "SavingWindow.h"
#include "TestFiles.h"
#include "app/AboutBox.h"
#include "chart/ResultChart.h"
#include "export/AnalysisText.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <utime.h>
#endif

// Drives the main window through its real menu actions, key presses and dialogs, and checks what
// the user would then see: memo text, chart series, menu state, message boxes and saved bytes. A
// typical test makes a temporary application folder, writes a scrambled result into its Data
// folder, builds a window on that folder, opens the file and reads the window's widgets back.
// Table-driven tests get their rows from a slot of the same name ending in _data. The folder is
// declared before the window that uses it, so it outlives the window. Expected memo and chart
// values come from one fixture result, altered line by line where a test needs a difference.
Q_DECLARE_METATYPE(QList<int>)

namespace {

const QString kOpenTitle = QStringLiteral("Данные по методике \"Оперативная память на числа\"");

// Kept apart from secondResult() because the tests compare the memo's first line with it to tell
// whether the memo was replaced. It is plain ASCII, so fromLatin1() gives the same text.
QByteArray secondResultLine0()
{
    return "Second result";
}

QList<QByteArray> secondResult()
{
    QList<QByteArray> lines = ResultFixture::lines();
    lines[0] = secondResultLine0();
    lines[2] = "0042";
    lines[3] = "second title";
    lines[9] = "10";
    return lines;
}

// Gives one count per series, in the chart's order, so an open that stops halfway through a task
// shows up as unequal numbers, such as 2, 2, 2, 3, 3, 3, 3.
QList<int> pointCounts(const MainWindow& form)
{
    QList<int> counts;
    for (int i = 0; i < resultChart(form)->seriesCount(); ++i)
        counts << resultChart(form)->series(i).count();
    return counts;
}

// Lines count from 0. A number past the end gives an empty string, because Qt then returns an
// invalid block whose text is empty.
QString memoLine(const MainWindow& form, int line)
{
    return analysisView(form)->document()->findBlockByNumber(line).text();
}

// Runs Open through the menu, hands its real dialog to `act` and cancels the
// dialog afterwards if `act` left it open; whether the dialog came.
bool withOpenDialog(MainWindow& form, const std::function<void(QFileDialog&)>& act)
{
    // The driver and the catcher have to exist before trigger(), since Open runs its dialog inside
    // that call. A message box makes the result false even if the dialog also came.
    FileDialogDriver driver(act);
    MessageBoxCatcher catcher;
    openAction(form)->trigger();
    return driver.shown && !catcher.box.shown;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase() first. A slot
// ending in _data is not a test itself: it fills the table for the slot it is named after, which
// then runs once per row.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutResult();
    void opensResult();
    void secondOpenReplacesFirst();
    void chartNotesStatisticsItCannotSpan();
    void cancelChangesNothing();
    void failedOpenLeavesSpecifiedState_data();
    void failedOpenLeavesSpecifiedState();
    void failedFirstOpenKeepsPaneHidden();
    void memoKeepsEveryByte();
    void veryLongAnalysisKeepsEveryLine();
    void typedAnalysisIsSaved();
    void failedOpenSaysWhatIsWrong_data();
    void failedOpenSaysWhatIsWrong();
    void onlyCommand1025ShowsAboutBox_data();
    void onlyCommand1025ShowsAboutBox();
    void dialogFilterMatchesAnyCase_data();
    void dialogFilterMatchesAnyCase();
    void openDialogListsMatchingFiles();
    void dialogSortsLikeQtsModel_data();
    void dialogSortsLikeQtsModel();
    void menuHasMnemonicsAndShortcuts();
    void keysReachTheCommands();
    void tabInTheMemoMovesTheFocus();
};

// Runs once before the other tests, so the windows they build see this default locale. The row
// with full stops instead of commas depends on it as well.
void MainWindowTest::initTestCase()
{
    // The fixture's results are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void MainWindowTest::startsWithoutResult()
{
    AppFolder folder;
    MainWindow form(folder.path());
    QCOMPARE(form.windowTitle(), QStringLiteral("Ludrak.Orka7 - Тест на Оперативную зрительную память"));
    // The window adds the closing slash itself: it is given the folder without one and reports it
    // with one.
    QCOMPARE(form.appDir(), folder.path() + QLatin1Char('/'));

    const QList<QAction*> menu = form.menuBar()->actions();
    QCOMPARE(shownText(menu.at(0)), QStringLiteral("Open"));
    QVERIFY(menu.at(0)->isEnabled());
    QCOMPARE(shownText(menu.at(1)), QStringLiteral("Save"));
    QVERIFY(!menu.at(1)->isEnabled());
    // The design's two items, then the report and, apart, printing.
    const QList<QAction*> saveItems = saveMenu(form)->actions();
    // Five counts the separator too: analysis, chart, report, separator, print.
    QCOMPARE(saveItems.size(), 5);
    QCOMPARE(saveItems.mid(0, 3),
             QList<QAction*>({saveAnalysisAction(form), saveChartAction(form), saveReportAction(form)}));
    QVERIFY(saveItems.at(3)->isSeparator());
    QCOMPARE(saveItems.at(4), printAction(form));
    QCOMPARE(shownText(saveAnalysisAction(form)), QStringLiteral("Analysis"));
    QCOMPARE(shownText(saveChartAction(form)), QStringLiteral("Chart"));
#ifndef Q_OS_WIN
    QCOMPARE(shownText(menu.last()), QStringLiteral("О программе"));
#endif

    QVERIFY(resultPane(form)->isHidden());
    QVERIFY(analysisView(form)->toPlainText().isEmpty());
    // The two panes meet without a gap: the chart starts at y = 1 and is 369 high, so the memo
    // begins at 1 + 369 = 370.
    QCOMPARE(resultChart(form)->geometry(), QRect(1, 1, 1023, 369));
    QCOMPARE(analysisView(form)->geometry(), QRect(1, 370, 1023, 360));
    QCOMPARE(analysisView(form)->font().pixelSize(), 16);
    QCOMPARE(analysisView(form)->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(analysisView(form)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!analysisView(form)->isReadOnly());

    // The filters as the dialogs offer them, the open one before any result
    // and the save one as soon as there is one.
    ShownDialog openShown;
    // An empty file name makes the helper cancel the dialog, so the filters can be read while the
    // window still has no result.
    QVERIFY(!open(form, QString(), &openShown).shown);
    QCOMPARE(openShown.nameFilters, QStringList{QStringLiteral("Data files (*.txt;*.cry)")});
    QCOMPARE(openShown.filter, QStringLiteral("Data files (*.txt;*.cry)"));
    QVERIFY(resultPane(form)->isHidden());
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines())).shown);
    ShownDialog saveShown;
    // The answer is set up before trigger() because the save dialog runs inside that call. An
    // empty name cancels it, so nothing is saved here.
    answerNextDialog(QString(), &saveShown);
    saveAnalysisAction(form)->trigger();
    dropPendingAnswer();
    // Compared letter for letter, so a change to the filter text in the window has to be made here
    // too.
    QCOMPARE(saveShown.nameFilters, QStringList{QStringLiteral("Reults files (*.txt;*gif)")});
    QCOMPARE(saveShown.filter, QStringLiteral("Reults files (*.txt;*gif)"));
}

void MainWindowTest::opensResult()
{
    AppFolder folder;
    MainWindow form(folder.path());
    const QString fileName = folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines());

    ShownDialog shown;
    const CaughtBox box = open(form, fileName, &shown);
    QVERIFY2(!box.shown, qPrintable(box.text));

    QCOMPARE(shown.title, kOpenTitle);
    QCOMPARE(shown.fileName, QString());
    QCOMPARE(shown.directory, folder.path() + QStringLiteral("/Data"));

    QCOMPARE(memoLine(form, 0), QStringLiteral("Тест оперативной памяти"));
    QCOMPARE(memoLine(form, 2), QStringLiteral("17. Петров П.П. 12.03.2004"));
    QCOMPARE(analysisView(form)->document()->blockCount(), 19 + 1); // and the line after the last line break
    QCOMPARE(form.document().fileStem(), QStringLiteral("0017"));
    QCOMPARE(form.document().subjectLine(), QStringLiteral("17. Петров П.П. 12.03.2004"));

    // Seven series with one point for each of the five tasks. The mean and its bounds get a point
    // per task as well, although their value is the same throughout.
    QCOMPARE(pointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(chartSeries(form, ResultChart::ExtraSeries)->xValue(i), i + 1.0);
    QCOMPARE(chartSeries(form, ResultChart::TimeSeries)->label(0), QStringLiteral("N+ 7, N- 2, Nadd 1"));
    QCOMPARE(chartSeries(form, ResultChart::TimeSeries)->yValue(3), 9.75);
    // The upper bound is the mean plus two SDs: 14.5 + 6.5 = 21.
    QCOMPARE(chartSeries(form, ResultChart::UpperBoundSeries)->yValue(0), 14.5 + 2 * 3.25);
    QCOMPARE(resultChart(form)->title(),
             QStringList({QStringLiteral("График выполнения заданий теста \"Оперативная память на числа\". line 3"),
                          QStringLiteral("line 8")}));
    QCOMPARE(resultChart(form)->foot(), QStringList{form.document().subjectLine()});

    QVERIFY(saveMenu(form)->menuAction()->isEnabled());
    // The form is not shown in this test, so isVisible() would be false for its children.
    // isVisibleTo() asks whether the pane would appear once the form does.
    QVERIFY(resultPane(form)->isVisibleTo(&form));
    // A finished open must leave no override cursor behind and the memo must repaint again. The
    // failure tests check the same, because an early exit must restore both too.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(analysisView(form)->updatesEnabled());
}

void MainWindowTest::secondOpenReplacesFirst()
{
    AppFolder folder;
    MainWindow form(folder.path());
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines())).shown);
    // The dialog comes again with an empty name box in Data, whichever file
    // the first Open chose.
    ShownDialog shown;
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("b.cry"), secondResult()), &shown).shown);
    QCOMPARE(shown.title, kOpenTitle);
    QCOMPARE(shown.fileName, QString());
    QCOMPARE(shown.directory, folder.path() + QStringLiteral("/Data"));

    QCOMPARE(pointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    QCOMPARE(chartSeries(form, ResultChart::MeanSeries)->yValue(4), 10.0);
    QCOMPARE(memoLine(form, 0), QString::fromLatin1(secondResultLine0()));
    // Still 20 blocks, as after the first open: the second memo takes the place of the first and
    // is not added to it.
    QCOMPARE(analysisView(form)->document()->blockCount(), 20);
    QCOMPARE(form.document().fileStem(), QStringLiteral("0042"));
    QVERIFY(resultChart(form)->title().constFirst().endsWith(QStringLiteral("second title")));
}

// A mean and SD beyond what the time axis can span: the times are drawn, and
// a line under the chart says the mean and its band are not; an ordinary
// result after it has no such line.
void MainWindowTest::chartNotesStatisticsItCannotSpan()
{
    AppFolder folder;
    MainWindow form(folder.path());
    QList<QByteArray> huge = ResultFixture::lines();
    // Each value is a valid double, but the upper bound would be 1E308 + 2 * 1E308 = 3E308, beyond
    // the largest double of about 1.8E308. The file must therefore open without an error while the
    // band cannot be drawn.
    huge[9] = "1E308";
    huge[10] = "1E308";
    const CaughtBox box = open(form, folder.writeResult(QStringLiteral("a.txt"), huge));
    QVERIFY2(!box.shown, qPrintable(box.text));
    QCOMPARE(chartSeries(form, ResultChart::TimeSeries)->yValue(3), 9.75);
    // The note is kept apart from the foot, which still holds the subject line alone.
    QCOMPARE(resultChart(form)->foot(), QStringList{form.document().subjectLine()});
    QCOMPARE(resultChart(form)->offChartNote(),
             QStringLiteral("Линии Mean +/- 2SD не показаны: их значения вне пределов графика"));

    QVERIFY(!open(form, folder.writeResult(QStringLiteral("b.txt"), ResultFixture::lines())).shown);
    QCOMPARE(resultChart(form)->offChartNote(), QString());
}

void MainWindowTest::cancelChangesNothing()
{
    AppFolder folder;
    MainWindow form(folder.path());
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines())).shown);
    const QString memo = analysisView(form)->toPlainText();

    // An empty name cancels the dialog. Memo, file stem and chart must all be as the first open
    // left them.
    QVERIFY(!open(form, QString()).shown);
    QCOMPARE(analysisView(form)->toPlainText(), memo);
    QCOMPARE(form.document().fileStem(), QStringLiteral("0017"));
    QCOMPARE(pointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    QVERIFY(!QApplication::overrideCursor());
}

// The rows follow the order in which an open changes the window: file stem and cleared series
// first, then the mean, then the memo, then the points task by task. Each row stops at a different
// place, and its expected values say which of these steps were already done.
void MainWindowTest::failedOpenLeavesSpecifiedState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // plain text, scrambled when written
    QTest::addColumn<QString>("message"); // %1 is the full file name
    QTest::addColumn<bool>("memoReplaced");
    QTest::addColumn<QString>("fileStem"); // empty: the previous one stays
    QTest::addColumn<QList<int>>("points"); // per series, in the chart's order

    const QList<int> untouched{5, 5, 5, 5, 5, 5, 5};
    QList<QByteArray> lines = secondResult();

    // When the file cannot be opened, nothing has been changed yet: the old memo, stem and all
    // points stay.
    QTest::newRow("missing file") << "missing.txt" << QByteArray() << "Cannot open file %1." << false << ""
                                  << untouched;
    QTest::newRow("folder") << "folder.txt" << QByteArray() << "Cannot open file %1." << false << "" << untouched;

    lines[9] = "";
    QTest::newRow("empty mean") << "mean.txt" << ResultFixture::join(lines) << "'' is not a valid floating point value."
                                << false << "0042" << QList<int>{0, 0, 0, 0, 0, 0, 0};

    // Starts again from a whole second result, since the row above emptied the mean in this list.
    lines = secondResult();
    lines[16].replace(10, 5, "5    ");
    QTest::newRow("left-aligned N+ of task 3")
        << "count.txt" << ResultFixture::join(lines) << "'5    ' is not a valid integer value." << true << "0042"
        << QList<int>{2, 2, 2, 3, 3, 3, 3};

    // The 19th line, task 5, is absent and reads as empty text. Its first conversion, a floating
    // point one, fails before any series gets a point, so all seven stay level at four.
    QTest::newRow("18 lines") << "short.txt" << ResultFixture::join(secondResult().mid(0, 18))
                              << "'' is not a valid floating point value." << true << "0042"
                              << QList<int>{4, 4, 4, 4, 4, 4, 4};
}

void MainWindowTest::failedOpenLeavesSpecifiedState()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, memoReplaced);
    QFETCH(QString, fileStem);
    QFETCH(QList<int>, points);

    AppFolder folder;
    MainWindow form(folder.path());
    // A good result is opened first, so that what a failed open keeps can be told from what it
    // replaces.
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines())).shown);
    const QStringList title = resultChart(form)->title();

    const QString fileName = folder.file(QStringLiteral("Data/") + name);
    // Three cases: a folder bearing the file's name, a file with scrambled content, or nothing on
    // disk for the row whose content is empty.
    if (name == QLatin1String("folder.txt"))
        QVERIFY(QDir().mkdir(fileName));
    else if (!content.isEmpty())
        folder.writeFile(QStringLiteral("Data/") + name, ResultFixture::scrambled(content, AppFolder::kKey));

    const CaughtBox box = open(form, fileName);
    QVERIFY(box.shown);
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.onlyOk);
    // arg() is called just for messages with a %1, because Qt prints a warning when there is no
    // place marker to fill. The window shows the path with the platform's own separators.
    QCOMPARE(box.text,
             message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(fileName)) : message);

    // Compares two truths: the memo starts with the second result's first line exactly when the
    // row says the memo was replaced.
    QCOMPARE(memoLine(form, 0) == QString::fromLatin1(secondResultLine0()), memoReplaced);
    QCOMPARE(form.document().fileStem(), fileStem.isEmpty() ? QStringLiteral("0017") : fileStem);
    QCOMPARE(pointCounts(form), points);
    QCOMPARE(resultChart(form)->title(), title);
    QVERIFY(saveMenu(form)->menuAction()->isEnabled());
    QVERIFY(resultPane(form)->isVisibleTo(&form));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(analysisView(form)->updatesEnabled());
}

void MainWindowTest::failedFirstOpenKeepsPaneHidden()
{
    AppFolder folder;
    // remove() returns true only if the file was there, so this also proves that the folder came
    // with a settings file to begin with.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("tarpen.ini"))));
    MainWindow form(folder.path());
    // Rejects the dialog should it come after all, so that a failing test ends instead of waiting
    // for a user. The check on asked.shown below expects that it did not come, as the settings
    // error is reported first.
    FileDialogDriver asked([](QFileDialog& dialog) { dialog.reject(); });

    MessageBoxCatcher catcher;
    openAction(form)->trigger();
    QVERIFY(catcher.box.shown);
    QCOMPARE(catcher.box.text, QStringLiteral("Не найден файл настроек %1 с ключом ResultKey (раздел [General])")
                                   .arg(QDir::toNativeSeparators(folder.file(QStringLiteral("tarpen.ini")))));
    QVERIFY(!asked.shown);
    QVERIFY(resultPane(form)->isHidden());
    QVERIFY(!saveMenu(form)->menuAction()->isEnabled());
}

void MainWindowTest::memoKeepsEveryByte()
{
    // In ascending order the line feed (10) comes before the carriage return (13), so the 256
    // bytes hold no CR LF pair and stay a single line of the file.
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    QList<QByteArray> lines = ResultFixture::lines();
    lines[0] = everyByte;
    lines[1] = "\r"; // a lone CR just before the line break
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The expected ending below gives its length of 9 for the same reason.
    lines.append(QByteArray("\n\0end", 5));

    AppFolder folder;
    MainWindow form(folder.path());
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("bytes.txt"), lines)).shown);

    // The two blank entries are the lines the memo puts after each of the first two lines. The
    // lone CR has to survive in front of its line break, giving CR CR LF.
    QByteArray expected = ResultFixture::join({everyByte, "", "\r", ""});
    QVERIFY(analysisFileBytes(*analysisView(form)->document()).startsWith(expected));
    QVERIFY(analysisFileBytes(*analysisView(form)->document()).endsWith(QByteArray("\r\n\n\0end\r\n", 9)));
}

void MainWindowTest::veryLongAnalysisKeepsEveryLine()
{
    // Every seventh added line is empty, to check that blank lines are neither dropped nor merged.
    // The last one, i = 299999 = 7 * 42857, is blank too, so the document ends in a blank line
    // followed by the empty block after the final break.
    QList<QByteArray> lines = ResultFixture::lines();
    for (int i = 0; i < 300'000; ++i)
        lines.append(i % 7 == 0 ? QByteArray() : QByteArray::number(i));
    AppFolder folder;
    MainWindow form(folder.path());
    form.resize(1100, 800);
    form.show();
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("long.txt"), lines)).shown);

    // Rebuilds the memo's layout from the file's lines: 0, blank, 1, blank, 3 to 8, blank, then 11
    // onwards. From index 11 on, memo and file indexes agree again.
    QList<QByteArray> memo{lines[0], "", lines[1], ""};
    memo << lines.mid(3, 6) << "" << lines.mid(11);
    QCOMPARE(analysisFileBytes(form.document().analysis()), ResultFixture::join(memo));
    // Shown line by line: every line of the result is a line of the memo.
    const QStringList shown = analysisView(form)->document()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), memo.size() + 1);
    QCOMPARE(shown.at(5000), QString::fromLatin1(memo.at(5000)));
    QCOMPARE(shown.at(memo.size() - 1), QString::fromLatin1(memo.last()));
    QVERIFY(shown.last().isEmpty());

    // Text typed at the end is saved after the last line.
    QTextCursor cursor(analysisView(form)->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("typed"));
    QCOMPARE(analysisFileBytes(form.document().analysis()), ResultFixture::join(memo) + "typed");
    QVERIFY(analysisView(form)->updatesEnabled());
}

void MainWindowTest::typedAnalysisIsSaved()
{
    SavingWindow window;
    MainWindow& form = *window.form;
    // Keys typed into the memo: a word put before the first line, and a
    // line of its own after the second.
    QPlainTextEdit* memo = analysisView(form);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // keyClicks takes Latin-1 alone: the Cyrillic keys one by one.
    for (const QChar character : QStringLiteral("Итог"))
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::keyClicks(memo, QStringLiteral(": "));
    // The cursor goes from the end of the typed word to the blank second line. Down moves by
    // displayed line, so this relies on the first line not wrapping. Return then splits the blank
    // line, which leaves it in place and puts the new line after it.
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("new line"));

    const QList<QByteArray> lines = ResultFixture::lines();
    // The four escaped bytes are the typed Cyrillic word in Windows-1251, the encoding in which
    // the analysis is saved.
    QList<QByteArray> expected{"\xC8\xF2\xEE\xE3: " + lines[0], "", "new line", lines[1], ""};
    expected << lines.mid(3, 6) << "" << lines.mid(11);
    QCOMPARE(analysisFileBytes(form.document().analysis()), ResultFixture::join(expected));

    const CaughtBox box = window.save(saveAnalysisAction(form), window.path(QStringLiteral("Results/edited.txt")));
    QVERIFY2(!box.shown, qPrintable(box.text));
    // The file must match the bytes checked above, so typed text reaches the disk just as the
    // document gives it.
    QCOMPARE(TestFiles::read(window.path(QStringLiteral("Results/edited.txt"))), ResultFixture::join(expected));
}

// The key column goes into the settings file, while the data is scrambled with AppFolder::kKey in
// all rows. The conversion error comes first in the message, and a second line is added where a
// likely cause can be named.
void MainWindowTest::failedOpenSaysWhatIsWrong_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray good = ResultFixture::join(ResultFixture::lines());
    QList<QByteArray> badMean = ResultFixture::lines();
    badMean[9] = "none";
    QByteArray fullStops = good;
    fullStops.replace(',', '.');
    QTest::newRow("key in the wrong case") << "ю" << good
                                           << "'' is not a valid floating point value.\n"
                                              "Возможно, ключ ResultKey не подходит к этому файлу.";
    QTest::newRow("key one bit off") << "#223" << good
                                     << "'' is not a valid floating point value.\n"
                                        "Возможно, ключ ResultKey не подходит к этому файлу.";
    // Has a single-line message: with the fitting key the faulty text itself is readable, so no
    // hint about the key is expected.
    QTest::newRow("right key, bad mean") << "Ю" << ResultFixture::join(badMean)
                                         << "'none' is not a valid floating point value.";
    QTest::newRow("a full stop under Russian settings")
        << "Ю" << fullStops
        << "'  14.5 ' is not a valid floating point value.\nДробная часть чисел в файле отделена знаком «.», а в "
           "региональных настройках десятичный разделитель — «,».";
    QTest::newRow("empty file") << "Ю" << QByteArray() << "'' is not a valid floating point value.\nФайл пуст.";
}

void MainWindowTest::failedOpenSaysWhatIsWrong()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    AppFolder folder;
    // Overwrites the folder's settings before the window is built, so the window sees this key. It
    // is written as UTF-8.
    folder.writeFile(QStringLiteral("tarpen.ini"), "[General]\nResultKey=" + key.toUtf8() + "\n");
    // Writes the file even when the text is empty, because the empty-file row needs a file that
    // exists and holds nothing.
    folder.writeFile(QStringLiteral("Data/a.txt"), ResultFixture::scrambled(text, AppFolder::kKey));
    MainWindow form(folder.path());
    const CaughtBox box = open(form, folder.file(QStringLiteral("Data/a.txt")));
    QVERIFY(box.shown);
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, message);
}

// Windows uses the low four bits of a system command for itself, and code often masks them off.
// Masked, 1025 (0x401) and 1029 (0x405) would both become 0x400, so the second row fails unless
// the whole number is compared.
void MainWindowTest::onlyCommand1025ShowsAboutBox_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("shown");

    QTest::newRow("cmAbout") << 1025u << true;
    QTest::newRow("cmAbout with low bits set") << 1029u << false;
    QTest::newRow("system move") << 0xF010u << false;
    QTest::newRow("system close") << 0xF060u << false;
}

void MainWindowTest::onlyCommand1025ShowsAboutBox()
{
    QFETCH(unsigned, command);
    QFETCH(bool, shown);
    AppFolder folder;
    MainWindow form(folder.path());
    // Declared after the form on purpose: locals are destroyed in reverse order, so the box goes
    // first and leaves its parent's list of children. The other way round, the form would delete a
    // box that lives on the stack.
    AboutBox aboutBox(&form);
    form.setAboutBox(&aboutBox);
    form.handleSystemCommand(command);
    QCOMPARE(aboutBox.isVisible(), shown);
#ifndef Q_OS_WIN
    // Closes the box if the command showed it, so that its being visible below is due to the last
    // item of the menu bar alone.
    aboutBox.okClicked();
    form.menuBar()->actions().last()->trigger();
    QVERIFY(aboutBox.isVisible());
#endif
}

void MainWindowTest::dialogFilterMatchesAnyCase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("listed");

    QTest::newRow("txt") << "result.txt" << true;
    QTest::newRow("TXT") << "RESULT.TXT" << true;
    QTest::newRow("cry") << "result.cry" << true;
    // A name counts by its ending, so one that ends in cry is expected even without the dot that
    // the filter text shows.
    QTest::newRow("CRY without a dot") << "RESULTCRY" << true;
    QTest::newRow("Cry mixed case") << "a.Cry" << true;
    QTest::newRow("cr alone") << "result.cr" << false;
    QTest::newRow("gif") << "chart.gif" << false;
    QTest::newRow("txt inside") << "a.txt.bak" << false;
}

void MainWindowTest::dialogFilterMatchesAnyCase()
{
    QFETCH(QString, fileName);
    QFETCH(bool, listed);
    AppFolder folder;
    folder.writeFile(QStringLiteral("Data/") + fileName, "x");
    MainWindow form(folder.path());

    // Stays unset if the folder's listing was not read, which is different from an empty list:
    // that is the right outcome for a row whose single file must not be listed.
    std::optional<QStringList> names;
    QVERIFY(withOpenDialog(form, [&names](QFileDialog& dialog) { names = listedNames(dialog, 1); }));
    QVERIFY2(names, "the open dialog did not list its folder");
    QCOMPARE(names->contains(fileName), listed);
}

void MainWindowTest::openDialogListsMatchingFiles()
{
    AppFolder folder;
    for (const char* name : {"a.txt", "B.TXT", "cCRY", "d.Cry", "e.cr", "f.gif"})
        folder.writeFile(QStringLiteral("Data/") + name, "x");
    MainWindow form(folder.path());

    // The real Qt dialog of Open, read once its folder is listed, then
    // cancelled whatever it shows.
    std::optional<QStringList> listed;
    QString shownFilter;
    QVERIFY2(withOpenDialog(form,
                            [&](QFileDialog& dialog) {
                                shownFilter = dialog.selectedNameFilter();
                                // Six is the number of files written above, including the two that
                                // must not appear in the list.
                                listed = listedNames(dialog, 6);
                            }),
             "the open dialog was not shown");
    QVERIFY2(listed, "the dialog did not list its folder");
    // Capitals come before small letters here, so B.TXT precedes a.txt. e.cr and f.gif are left
    // out.
    QCOMPARE(*listed, QStringList({"B.TXT", "a.txt", "cCRY", "d.Cry"}));
    QCOMPARE(shownFilter, QStringLiteral("Data files (*.txt;*.cry)"));
    QVERIFY(resultPane(form)->isHidden());
}

// By name and by size, folders come before files in ascending order and after them in descending
// order. By date they are mixed in with the files. Names ignore case and compare digits as
// numbers, so a9.txt precedes A10.txt. The type rows have no fixed list and rely on the comparison
// with Qt's model.
void MainWindowTest::dialogSortsLikeQtsModel_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("expected"); // empty: only as Qt's model sorts

    QTest::newRow("name") << 0 << Qt::AscendingOrder
                          << QStringList{"adir", "Zdir", "a9.txt", "A10.txt", "b.TXT", "c.cry"};
    QTest::newRow("name, descending") << 0 << Qt::DescendingOrder
                                      << QStringList{"c.cry", "b.TXT", "A10.txt", "a9.txt", "Zdir", "adir"};
    QTest::newRow("size") << 1 << Qt::AscendingOrder
                          << QStringList{"adir", "Zdir", "c.cry", "b.TXT", "a9.txt", "A10.txt"};
    QTest::newRow("size, descending") << 1 << Qt::DescendingOrder
                                      << QStringList{"A10.txt", "a9.txt", "b.TXT", "c.cry", "Zdir", "adir"};
    QTest::newRow("type") << 2 << Qt::AscendingOrder << QStringList();
    QTest::newRow("type, descending") << 2 << Qt::DescendingOrder << QStringList();
    QTest::newRow("date") << 3 << Qt::AscendingOrder
                          << QStringList{"b.TXT", "Zdir", "A10.txt", "c.cry", "adir", "a9.txt"};
    QTest::newRow("date, descending") << 3 << Qt::DescendingOrder
                                      << QStringList{"a9.txt", "adir", "c.cry", "A10.txt", "Zdir", "b.TXT"};
}

void MainWindowTest::dialogSortsLikeQtsModel()
{
#ifdef Q_OS_UNIX
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, expected);

    // Sizes of 0, 2, 1000 bytes and 17 MiB (as text "17 MiB" sorts before
    // "2 bytes"), folders named in both cases, dates out of name order.
    AppFolder folder;
    const QString data = folder.file(QStringLiteral("Data"));
    // A size of -1 marks a folder. The years are all different, so sorting by date has a single
    // right order.
    const struct
    {
        const char* name;
        qint64 size;
        int year;
    } entries[] = {{"adir", -1, 2005}, {"Zdir", -1, 2002}, {"a9.txt", 1000, 2006}, {"A10.txt", 17 * 1024 * 1024, 2003},
                   {"b.TXT", 2, 2001}, {"c.cry", 0, 2004}};
    for (const auto& entry : entries) {
        const QString path = data + QLatin1Char('/') + QLatin1String(entry.name);
        if (entry.size < 0) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length without writing any content, so the 17 MiB file costs little time.
            QVERIFY(file.resize(entry.size));
        }
        // The time is set last, after the file has been closed, because creating and resizing it
        // would change its date again.
        const auto time = QDateTime(QDate(entry.year, 6, 1), QTime(12, 0)).toSecsSinceEpoch();
        const utimbuf times{time, time};
        QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
    }
    // Present in the folder but kept out by the filter: the view should show 6 entries while Qt's
    // model also holds this one.
    folder.writeFile(QStringLiteral("Data/skipped.gif"), "not listed");

    MainWindow form(folder.path());
    QStringList shown;
    QStringList byQt;
    // Results are gathered in variables and checked after the dialog has closed. A failing QVERIFY
    // inside the lambda would merely return from the lambda, and the test would go on.
    bool wideEnough = true;
    const bool dialogShown = withOpenDialog(form, [&](QFileDialog& opened) {
        QFileDialog* dialog = &opened;
        dialog->setViewMode(QFileDialog::Detail);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex root = model->index(data);
        // Every entry listed with its size and date.
        (void)QTest::qWaitFor(
            [&] {
                // The model reads the folder in the background, so rows can appear before their
                // sizes. Six rows are the two folders and four matching files; the size of A10.txt
                // shows that file details have arrived as well.
                return view->model()->rowCount(view->rootIndex()) == 6
                       && model->size(model->index(data + QStringLiteral("/A10.txt"))) == 17 * 1024 * 1024;
            },
            5000);

        // The view's rows are copied before the model is sorted below, so that the list holds the
        // order the view made by itself.
        view->sortByColumn(column, order);
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            shown << view->model()->index(row, 0, view->rootIndex()).data().toString();
        model->sort(column, order);
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString name = model->index(row, 0, root).data().toString();
            // The model is read directly, without the dialog's filter, so the file that the view
            // leaves out has to be skipped by hand.
            if (name != QLatin1String("skipped.gif"))
                byQt << name;
        }

        // Lets pending layout work finish, so the widths measured next are the final ones.
        QCoreApplication::processEvents();
        // Every caption and every cell has the room it asks for.
        for (int section = 0; section < 4; ++section) {
            if (view->header()->sectionSize(section) < view->header()->sectionSizeHint(section))
                wideEnough = false;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                const QModelIndex cell = view->model()->index(row, section, view->rootIndex());
                if (view->visualRect(cell).width() < view->sizeHintForIndex(cell).width())
                    wideEnough = false;
            }
        }
        dialog->reject();
    });
    QVERIFY(dialogShown);
    QVERIFY(resultPane(form)->isHidden());
    // The main check for all rows: the dialog's order equals that of Qt's model. The fixed list is
    // an additional check where a row has one.
    QCOMPARE(shown, byQt);
    if (!expected.isEmpty())
        QCOMPARE(shown, expected);
    QVERIFY(wideEnough);
#else
    QSKIP("sets file times with utime");
#endif
}

namespace {

// The key of an action's mnemonic, empty for none.
QKeySequence mnemonicOf(const QAction* action)
{
    // Takes the letter after the ampersand in the text: \"&Open\" would give Alt+O.
    return QKeySequence::mnemonic(action->text());
}

} // namespace

void MainWindowTest::menuHasMnemonicsAndShortcuts()
{
    AppFolder folder;
    MainWindow form(folder.path());
    // Within the menu bar and within Save, every item has a key of its own.
    for (const QList<QAction*>& items : {form.menuBar()->actions(), saveMenu(form)->actions()}) {
        // Begins empty for each of the two menus, so a letter may be used once in the menu bar and
        // again within Save.
        QList<QKeySequence> keys;
        for (const QAction* action : items) {
            if (action->isSeparator())
                continue;
            QVERIFY2(!mnemonicOf(action).isEmpty(), qPrintable(action->text()));
            QVERIFY2(!keys.contains(mnemonicOf(action)), qPrintable(action->text()));
            keys << mnemonicOf(action);
        }
    }
    QCOMPARE(openAction(form)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(printAction(form)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void MainWindowTest::keysReachTheCommands()
{
    AppFolder folder;
    const QString file = folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines());
    MainWindow form(folder.path());
    form.show();
    // Shortcuts and focus need an active window, so the test waits here before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Print's key waits for a result, as its menu does.
    QVERIFY(!printAction(form)->isEnabled());
    // Ctrl+O is Open, dialog and all.
    ShownDialog shown;
    // The answer has to be ready before the key is sent, because the dialog opens and closes
    // inside keyClick().
    answerNextDialog(file, &shown);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    dropPendingAnswer();
    QVERIFY(!resultPane(form)->isHidden());
    QVERIFY(printAction(form)->isEnabled());

    // F10 takes the keyboard to the menu bar, on Open; the arrow goes on to
    // Save and Down opens it.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(form.menuBar()->activeAction(), openAction(form));
    QVERIFY(form.menuBar()->hasFocus());
    QTest::keyClick(form.menuBar(), Qt::Key_Right);
    QCOMPARE(form.menuBar()->activeAction(), saveMenu(form)->menuAction());
    // Goes back from Save to Open, so that Return below runs Open.
    QTest::keyClick(form.menuBar(), Qt::Key_Left);
    // Enter on Open runs it.
    ShownDialog again;
    // Cancels the second dialog. Its title, equal to the first one's, is the proof that Return
    // really ran Open.
    answerNextDialog(QString(), &again);
    QTest::keyClick(form.menuBar(), Qt::Key_Return);
    dropPendingAnswer();
    QCOMPARE(again.title, shown.title);

    // Ctrl+Q closes the window as its close box does.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!form.isVisible());
}

void MainWindowTest::tabInTheMemoMovesTheFocus()
{
    AppFolder folder;
    MainWindow form(folder.path());
    form.show();
    // In an inactive window hasFocus() is false whatever Tab does, so the last check needs the
    // window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!open(form, folder.writeResult(QStringLiteral("a.txt"), ResultFixture::lines())).shown);
    const QString before = analysisView(form)->toPlainText();
    analysisView(form)->setFocus();
    QTest::keyClick(analysisView(form), Qt::Key_Tab);
    // Tab must not reach the text as a character. Together with the lost focus, this shows that
    // the key moved on instead of being typed.
    QCOMPARE(analysisView(form)->toPlainText(), before);
    QVERIFY(!analysisView(form)->hasFocus());
}

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// after it because the test class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
