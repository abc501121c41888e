/*
 * Drives the main form through its menu actions and compares the memo, the chart's series, the
 * stem and the Save menu with what the opened result should give. Each test builds its own folder
 * and form, writes scrambled results into the Data folder, and answers the open dialog and message
 * boxes through helpers. Much of the checking concerns failure: an open that stops halfway leaves
 * a definite mix of old and new state, and the data rows spell that mix out. The last tests cover
 * the About command and the dialog's file filter.
 */
#include "app/TForm1.h"

#include "AppFolder.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "ResultFixture.h"
#include "app/TAboutBox.h"
#include "chart/ChartTime.h"
#include "export/AnalysisText.h"

#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Lets the expected point counts travel as a column of the data-driven test.
Q_DECLARE_METATYPE(QList<int>)

namespace {

const QString kOpenTitle = QStringLiteral("Данные по методике \"Оперативная память на числа\"");

QByteArray SecondResultLine0() { return "Second result"; }

// Differs from the fixture in its first line, stem, title and mean, so a test can tell which parts
// of the form come from the second file. The failing files are made from it as well.
QList<QByteArray> SecondResult()
{
    QList<QByteArray> lines = ResultFixture::Lines();
    lines[0] = SecondResultLine0();
    lines[2] = "0042";
    lines[3] = "second title";
    lines[9] = "10";
    return lines;
}

// One number per series in the chart's order. A whole result gives five points, one per task, in
// each of seven series.
QList<int> PointCounts(const TForm1& form)
{
    QList<int> counts;
    for (int i = 0; i < form.ChartTime->SeriesCount(); ++i)
        counts << form.ChartTime->Series(i).Count();
    return counts;
}

// A line past the end gives an invalid block and so an empty string, not a crash.
QString MemoLine(const TForm1& form, int line)
{
    return form.meAnalysis->document()->findBlockByNumber(line).text();
}

} // namespace

// The tests share nothing but the locale. Each declares its folder before its form, so the form is
// destroyed while its files still exist.
class TForm1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutResult();
    void opensResult();
    void secondOpenReplacesFirst();
    void cancelChangesNothing();
    void failedOpenLeavesSpecifiedState_data();
    void failedOpenLeavesSpecifiedState();
    void failedFirstOpenKeepsPaneHidden();
    void memoKeepsEveryByte();
    void onlyCommand1025ShowsAboutBox_data();
    void onlyCommand1025ShowsAboutBox();
    void dialogFilterMatchesAnyCase_data();
    void dialogFilterMatchesAnyCase();
    void openDialogListsMatchingFiles();
};

void TForm1Test::initTestCase()
{
    // The fixture's results are written with a decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TForm1Test::startsWithoutResult()
{
    AppFolder folder;
    TForm1 form(folder.Path());
    QCOMPARE(form.windowTitle(), QStringLiteral("Ludrak.Orka7 - Тест на Оперативную зрительную память"));
    // AppDir ends in a slash, although the path handed over does not.
    QCOMPARE(form.AppDir, folder.Path() + QLatin1Char('/'));

    const QList<QAction*> menu = form.MainMenu1->actions();
    QCOMPARE(menu.at(0)->text(), QStringLiteral("Open"));
    QVERIFY(menu.at(0)->isEnabled());
    QCOMPARE(menu.at(1)->text(), QStringLiteral("Save"));
    QVERIFY(!menu.at(1)->isEnabled());
    QCOMPARE(form.mmSave->actions(), QList<QAction*>({form.mmAnalysis, form.mmChart}));
    QCOMPARE(form.mmAnalysis->text(), QStringLiteral("Analysis"));
    QCOMPARE(form.mmChart->text(), QStringLiteral("Chart"));
#ifndef Q_OS_WIN
    // On other systems About is an item of the menu bar; on Windows it is reached by a system
    // command, tested further down.
    QCOMPARE(menu.last()->text(), QStringLiteral("О программе"));
#endif

    // The form itself is never shown, so isVisible() would be false for any child. isHidden()
    // tells whether the pane has been hidden.
    QVERIFY(form.paTest->isHidden());
    QVERIFY(form.meAnalysis->toPlainText().isEmpty());
    // The memo starts right under the chart: 1 + 369 = 370.
    QCOMPARE(form.ChartTime->geometry(), QRect(1, 1, 1023, 369));
    QCOMPARE(form.meAnalysis->geometry(), QRect(1, 370, 1023, 360));
    QCOMPARE(form.meAnalysis->font().pixelSize(), 16);
    QCOMPARE(form.meAnalysis->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(form.meAnalysis->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!form.meAnalysis->isReadOnly());
    QCOMPARE(form.SaveDialog.FilterDescription(), QStringLiteral("Reults files (*.txt;*gif)"));
    QCOMPARE(form.OpenDialog1.FilterDescription(), QStringLiteral("Data files (*.txt;*.cry)"));
}

void TForm1Test::opensResult()
{
    AppFolder folder;
    TForm1 form(folder.Path());
    const QString fileName = folder.WriteResult(QStringLiteral("a.txt"), ResultFixture::Lines());
    // A name left from earlier must be cleared before the dialog appears; the check of
    // shown.FileName below fails otherwise.
    form.OpenDialog1.FileName = QStringLiteral("left over");

    DialogAnswer shown;
    Choose(form, fileName, &shown);
    MessageBoxCatcher catcher;
    form.mmOpen->trigger();
    QVERIFY2(!catcher.Box.Shown, qPrintable(catcher.Box.Text));

    QCOMPARE(shown.Title, kOpenTitle);
    QCOMPARE(shown.FileName, QString());
    QCOMPARE(shown.InitialDir, folder.Path() + QStringLiteral("/Data"));

    QCOMPARE(MemoLine(form, 0), QStringLiteral("Тест оперативной памяти"));
    QCOMPARE(MemoLine(form, 2), QStringLiteral("17. Петров П.П. 12.03.2004"));
    QCOMPARE(form.meAnalysis->document()->blockCount(), 19 + 1); // and the line after the last line break
    QCOMPARE(form.FileStem, QStringLiteral("0017"));
    QCOMPARE(form.SubjectLine, QStringLiteral("17. Петров П.П. 12.03.2004"));

    QCOMPARE(PointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    // The tasks stand at 1 to 5 on the axis, not at 0 to 4.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(form.SeriesBarNadd->XValue(i), i + 1.0);
    QCOMPARE(form.SeriesTData->Label(0), QStringLiteral("N+ 7, N- 2, Nadd 1"));
    QCOMPARE(form.SeriesTData->YValue(3), 9.75);
    // Two standard deviations above the mean: 14.5 + 2 * 3.25 = 21.
    QCOMPARE(form.SeriesT2SDp->YValue(0), 14.5 + 2 * 3.25);
    QCOMPARE(form.ChartTime->Title(),
             QStringList({QStringLiteral("График выполнения заданий теста \"Оперативная память на числа\". line 3"),
                          QStringLiteral("line 8")}));
    QCOMPARE(form.ChartTime->Foot(), QStringList{form.SubjectLine});

    QVERIFY(form.mmSave->menuAction()->isEnabled());
    // Asks whether the pane would be visible if the form were, since the form is not shown.
    QVERIFY(form.paTest->isVisibleTo(&form));
    // The wait cursor and the memo's stopped repainting are both undone by the end; left over,
    // they would outlast the command.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.meAnalysis->updatesEnabled());
}

void TForm1Test::secondOpenReplacesFirst()
{
    AppFolder folder;
    TForm1 form(folder.Path());
    QVERIFY(!Open(form, folder.WriteResult(QStringLiteral("a.txt"), ResultFixture::Lines())).Shown);
    QVERIFY(!Open(form, folder.WriteResult(QStringLiteral("b.cry"), SecondResult())).Shown);

    // Still five points in each, not ten, so the first result's points were cleared.
    QCOMPARE(PointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    QCOMPARE(form.SeriesTMean->YValue(4), 10.0);
    QCOMPARE(MemoLine(form, 0), QString::fromLatin1(SecondResultLine0()));
    // The memo is replaced as well: 19 lines and the empty last one, as after a single open.
    QCOMPARE(form.meAnalysis->document()->blockCount(), 20);
    QCOMPARE(form.FileStem, QStringLiteral("0042"));
    QVERIFY(form.ChartTime->Title().constFirst().endsWith(QStringLiteral("second title")));
}

void TForm1Test::cancelChangesNothing()
{
    AppFolder folder;
    TForm1 form(folder.Path());
    QVERIFY(!Open(form, folder.WriteResult(QStringLiteral("a.txt"), ResultFixture::Lines())).Shown);
    const QString memo = form.meAnalysis->toPlainText();

    // The empty name plays the cancelled dialog. Without a file there is neither an error box nor
    // a change.
    QVERIFY(!Open(form, QString()).Shown);
    QCOMPARE(form.meAnalysis->toPlainText(), memo);
    QCOMPARE(form.FileStem, QStringLiteral("0017"));
    QCOMPARE(PointCounts(form), QList<int>({5, 5, 5, 5, 5, 5, 5}));
    QVERIFY(!QApplication::overrideCursor());
}

// The rows follow the order of work. The file is read first, then the stem is taken and the series
// cleared, then the mean is parsed, then the memo is replaced, then the tasks are drawn one by
// one. Whatever came before the failing step stays changed, so moving a step changes these
// expectations.
void TForm1Test::failedOpenLeavesSpecifiedState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // plain text, scrambled when written
    QTest::addColumn<QString>("message");    // %1 is the full file name
    QTest::addColumn<bool>("memoReplaced");
    QTest::addColumn<QString>("fileStem");   // empty: the previous one stays
    QTest::addColumn<QList<int>>("points");  // per series, in the chart's order

    // Both failures below come before anything is taken from the file, so the first result stays
    // whole.
    const QList<int> untouched{5, 5, 5, 5, 5, 5, 5};
    QList<QByteArray> lines = SecondResult();

    QTest::newRow("missing file") << "missing.txt" << QByteArray() << "Cannot open file %1." << false << "" << untouched;
    QTest::newRow("folder") << "folder.txt" << QByteArray() << "Cannot open file %1." << false << "" << untouched;

    lines[9] = "";
    // The stem is already new and the points are gone, but the memo still shows the old text.
    QTest::newRow("empty mean") << "mean.txt" << ResultFixture::Join(lines)
                                << "'' is not a valid floating point value." << false << "0042"
                                << QList<int>{0, 0, 0, 0, 0, 0, 0};

    // Starts afresh, or the blanked mean would stop the open before it reached the tasks.
    lines = SecondResult();
    lines[16].replace(10, 5, "5    ");
    QTest::newRow("left-aligned N+ of task 3") << "count.txt" << ResultFixture::Join(lines)
                                               << "'5    ' is not a valid integer value." << true << "0042"
                                               << QList<int>{2, 2, 2, 3, 3, 3, 3};

    QTest::newRow("18 lines") << "short.txt" << ResultFixture::Join(SecondResult().mid(0, 18))
                              << "'' is not a valid floating point value." << true << "0042"
                              << QList<int>{4, 4, 4, 4, 4, 4, 4};
}

void TForm1Test::failedOpenLeavesSpecifiedState()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, memoReplaced);
    QFETCH(QString, fileStem);
    QFETCH(QList<int>, points);

    AppFolder folder;
    TForm1 form(folder.Path());
    // A good open comes first, so that each row starts from a known state: stem 0017, five points
    // per series, Save enabled.
    QVERIFY(!Open(form, folder.WriteResult(QStringLiteral("a.txt"), ResultFixture::Lines())).Shown);
    // The title is set only by an open that succeeds, so it must be the old one afterwards even
    // where stem and memo are new.
    const QStringList title = form.ChartTime->Title();

    const QString fileName = folder.File(QStringLiteral("Data/") + name);
    // Three ways to prepare the file: a folder of that name, nothing at all when the content is
    // empty, or the text scrambled with the test folder's key.
    if (name == QLatin1String("folder.txt"))
        QVERIFY(QDir().mkdir(fileName));
    else if (!content.isEmpty())
        folder.WriteFile(QStringLiteral("Data/") + name, ResultFixture::Scrambled(content, AppFolder::kKey));

    const CaughtBox box = Open(form, fileName);
    QVERIFY(box.Shown);
    QCOMPARE(box.Caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QVERIFY(box.OnlyOk);
    QCOMPARE(box.Text, message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(fileName)) : message);

    QCOMPARE(MemoLine(form, 0) == QString::fromLatin1(SecondResultLine0()), memoReplaced);
    QCOMPARE(form.FileStem, fileStem.isEmpty() ? QStringLiteral("0017") : fileStem);
    QCOMPARE(PointCounts(form), points);
    QCOMPARE(form.ChartTime->Title(), title);
    // Save and the pane were switched on by the first open, and a failure does not take them back.
    QVERIFY(form.mmSave->menuAction()->isEnabled());
    QVERIFY(form.paTest->isVisibleTo(&form));
    // The failing path must restore cursor and repainting just as the successful one does.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.meAnalysis->updatesEnabled());
}

void TForm1Test::failedFirstOpenKeepsPaneHidden()
{
    AppFolder folder;
    // Removed before the form is built, so no key can have been read earlier.
    QVERIFY(QFile::remove(folder.File(QStringLiteral("tarpen.ini"))));
    TForm1 form(folder.Path());
    bool asked = false;
    // The assignment both records the call and returns true, which would accept the dialog.
    form.OpenDialog1.SetChooser([&asked](FileDialog&) { return asked = true; });

    MessageBoxCatcher catcher;
    form.mmOpen->trigger();
    QVERIFY(catcher.Box.Shown);
    QCOMPARE(catcher.Box.Text,
             QStringLiteral("Не найден файл настроек %1 с ключом ResultKey (раздел [General])")
                 .arg(QDir::toNativeSeparators(folder.File(QStringLiteral("tarpen.ini")))));
    // The key is looked for before the user is asked for a file, so the dialog never appears.
    QVERIFY(!asked);
    QVERIFY(form.paTest->isHidden());
    QVERIFY(!form.mmSave->menuAction()->isEnabled());
}

void TForm1Test::memoKeepsEveryByte()
{
    QByteArray everyByte;
    // Among the 256 values are NUL, CR and LF, which text handling likes to drop or turn into line
    // breaks.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    QList<QByteArray> lines = ResultFixture::Lines();
    lines[0] = everyByte;
    lines[1] = "\r"; // a lone CR just before the line break
    // The length is given because the text holds a NUL; without it the array would end after the
    // first byte. The bytes are LF, NUL, e, n, d.
    lines.append(QByteArray("\n\0end", 5));

    AppFolder folder;
    TForm1 form(folder.Path());
    QVERIFY(!Open(form, folder.WriteResult(QStringLiteral("bytes.txt"), lines)).Shown);

    // The empty string after the first line is the blank line the memo adds there; the lone CR
    // must follow it unchanged.
    QByteArray expected = ResultFixture::Join({everyByte, "", "\r", ""});
    QVERIFY(AnalysisFileBytes(*form.meAnalysis->document()).startsWith(expected));
    // The nine bytes are the CR LF ending the previous line, the five bytes of the appended line,
    // and its own CR LF. The lone LF must not have grown into CR LF.
    QVERIFY(AnalysisFileBytes(*form.meAnalysis->document()).endsWith(QByteArray("\r\n\n\0end\r\n", 9)));
}

void TForm1Test::onlyCommand1025ShowsAboutBox_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("shown");

    QTest::newRow("cmAbout") << 1025u << true;
    // The command is compared whole. 1025 is 0x401 and 1029 is 0x405, and with the low four bits
    // masked off both would become 0x400.
    QTest::newRow("cmAbout with low bits set") << 1029u << false;
    QTest::newRow("system move") << 0xF010u << false;
    QTest::newRow("system close") << 0xF060u << false;
}

void TForm1Test::onlyCommand1025ShowsAboutBox()
{
    QFETCH(unsigned, command);
    QFETCH(bool, shown);
    AppFolder folder;
    TForm1 form(folder.Path());
    // On the stack but a child of the form, so it must be declared after it. It is then destroyed
    // first and leaves the form's children before the form deletes them.
    TAboutBox aboutBox(&form);
    form.SetAboutBox(&aboutBox);
    form.WMSysCommand(command);
    QCOMPARE(aboutBox.isVisible(), shown);
#ifndef Q_OS_WIN
    // Closes the box if the command opened it; otherwise the check after the menu item would pass
    // without the item doing anything.
    aboutBox.OKButtonClick();
    form.MainMenu1->actions().last()->trigger();
    QVERIFY(aboutBox.isVisible());
#endif
}

void TForm1Test::dialogFilterMatchesAnyCase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("listed");

    QTest::newRow("txt") << "result.txt" << true;
    QTest::newRow("TXT") << "RESULT.TXT" << true;
    QTest::newRow("cry") << "result.cry" << true;
    // The pattern is *CRY with no dot, so the ending alone is enough, while txt needs its dot.
    QTest::newRow("CRY without a dot") << "RESULTCRY" << true;
    QTest::newRow("Cry mixed case") << "a.Cry" << true;
    QTest::newRow("cr alone") << "result.cr" << false;
    QTest::newRow("gif") << "chart.gif" << false;
    // The pattern must match the whole name, so an extension in the middle does not count.
    QTest::newRow("txt inside") << "a.txt.bak" << false;
}

void TForm1Test::dialogFilterMatchesAnyCase()
{
    QFETCH(QString, fileName);
    QFETCH(bool, listed);
    AppFolder folder;
    TForm1 form(folder.Path());
    // Asks the filter the form sets up itself; no dialog is opened.
    QCOMPARE(form.OpenDialog1.Matches(fileName), listed);
}

void TForm1Test::openDialogListsMatchingFiles()
{
    AppFolder folder;
    // The first four match the filter and the last two do not.
    for (const char* name : {"a.txt", "B.TXT", "cCRY", "d.Cry", "e.cr", "f.gif"})
        folder.WriteFile(QStringLiteral("Data/") + name, "x");
    TForm1 form(folder.Path());
    form.OpenDialog1.InitialDir = folder.File(QStringLiteral("Data"));
    // The part before the bar is what the user sees; the patterns after it do the choosing.
    form.OpenDialog1.SetFilter(QStringLiteral("Data files (*.txt;*.cry)|*.TXT;*CRY"));

    // The real Qt dialog, read once its folder is listed, then cancelled
    // whatever it shows.
    QStringList listed;
    QString shownFilter;
    // Queued before Execute() blocks, so it runs inside the dialog's own event loop, when the
    // dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownFilter = dialog->selectedNameFilter();
        // This is the object name inside Qt's own file dialog. Rows are counted below the root
        // index, which is the folder shown.
        if (auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"))) {
            const auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
            (void)QTest::qWaitFor([&] { return rows() >= 4; }, 2000);
            // The folder is listed in the background, so the wait above gives it up to two seconds
            // to reach four rows. If it never does, the rows found so far are still collected and
            // the comparison below fails.
            for (int row = 0; row < rows(); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        }
        // Outside the search for the view, so that Execute() returns even when no list is found.
        dialog->reject();
    });
    QVERIFY(!form.OpenDialog1.Execute(&form));
    // Sorting goes by character code, which puts capitals first: B.TXT before a.txt.
    listed.sort();
    QCOMPARE(listed, QStringList({"B.TXT", "a.txt", "cCRY", "d.Cry"}));
    QCOMPARE(shownFilter, QStringLiteral("Data files (*.txt;*.cry)"));
}

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
