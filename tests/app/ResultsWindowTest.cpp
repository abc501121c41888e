// SPDX-License-Identifier: GPL-3.0-or-later

// The results window offscreen, driven as a user drives it: the menu item,
// the list filling off the GUI thread, the search field, double-click and
// Enter opening files in the main window as Open does, and Compare with its
// note and its PNG and PDF files.

#include "app/ResultsWindow.h"
#include "app/MainWindow.h"
#include "app/ResultIndexModel.h"

#include "AppFolder.h"
#include "FileDialogDriver.h"
#include "MessageBoxCatcher.h"
#include "ResultFixture.h"
#include "TestFiles.h"
#include "WindowParts.h"
#include "chart/CompareChart.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes Russian text as the result files hold it. The letters А to я lie in one run in both
// codes, so П, 0x41F, becomes 0x41F - 0x410 + 0xC0 = 0xCF; ё and Ё lie outside the run and are set
// by hand. Other characters are cut to one byte, which is right for ASCII, so use no others here.
QByteArray windows1251(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        const ushort code = character.unicode();
        if (code == 0x451 || code == 0x401) // ё, Ё
            bytes += code == 0x451 ? '\xB8' : '\xA8';
        else
            bytes += code >= 0x410 && code <= 0x44F ? char(code - 0x410 + 0xC0) : char(code);
    }
    return bytes;
}

// A result of a person on a date with the given mean.
QList<QByteArray> resultOf(const QString& person, const QByteArray& date, const QByteArray& mean,
                           const QByteArray& stem)
{
    // Starts from the fixture's lines and replaces the ones that tell results apart. The SD and
    // the counts of the tasks stay the fixture's, so results made here differ in person, date,
    // stem and mean alone.
    QList<QByteArray> lines = ResultFixture::lines();
    lines[1] = stem + ". " + windows1251(person) + " " + date;
    lines[2] = stem;
    lines[3] = windows1251(QStringLiteral("Испытуемый: ") + person);
    lines[4] = windows1251(QStringLiteral("Дата обследования: ")) + date;
    // The mean goes in as text with a decimal comma, such as "12,5", and is read back as 12.5.
    lines[9] = mean;
    return lines;
}

// This and the two functions below find widgets by object name, so renaming a widget in the window
// makes them return null.
QTableView* table(const ResultsWindow& window)
{
    return window.findChild<QTableView*>(QStringLiteral("resultsTable"));
}

CompareChart* compareChart(const ResultsWindow& window)
{
    return window.findChild<CompareChart*>(QStringLiteral("compareChart"));
}

QPushButton* button(const ResultsWindow& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

// The view row showing a file.
int rowOf(const ResultsWindow& window, const QString& fileName)
{
    // The view's model has the current sort and search applied, so the row found here holds until
    // the list is sorted, searched or read again.
    const QAbstractItemModel* model = table(window)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, ResultIndexModel::FileNameColumn).data().toString() == fileName)
            return row;
    }
    // Also the answer for a file that the search has hidden.
    return -1;
}

void doubleClickRow(const ResultsWindow& window, int row)
{
    QTableView* view = table(window);
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the view. The row has to be scrolled into sight for them to hit it.
    const QRect cell = view->visualRect(view->model()->index(row, ResultIndexModel::FileNameColumn));
    // The first click of a double-click is a click of its own.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Types text as a keyboard would, letter by letter, Cyrillic included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar character : text) {
        // The letter travels as the event's text, which is what a line edit inserts; the key code
        // is left unknown. QTest::keyClicks takes Latin-1 characters and cannot type Cyrillic. The
        // text goes in at the cursor, after whatever the field already holds.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

// What a reader of tables prints: xlsx_cells.py for a workbook, the
// readstat tool's CSV for an SPSS file; one line a row.
QStringList readBack(const QString& fileName)
{
    // The extension picks the reader. If the reader does not start or prints nothing, the list is
    // empty, and the callers' checks on the number of lines fail.
    QProcess reader;
    if (fileName.endsWith(QLatin1String(".xlsx")))
        reader.start(QStringLiteral(TARPEN_PYTHON3), {QStringLiteral(TARPEN_XLSX_CELLS), fileName});
    else
        reader.start(QStringLiteral(TARPEN_READSTAT), {fileName, QStringLiteral("-")});
    reader.waitForFinished(30000);
    // Empty lines are dropped, so the line break at the end of the output does not count as a row.
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Answers the next file dialog with fileName, the check box below its
// fields set to check; what the dialog and its box showed goes into shown
// and boxText.
void answerWithCheckBox(const QString& fileName, bool check, ShownDialog* shown, QString* boxText)
{
    // The driver is kept in pendingAnswer() because the dialog appears after this function has
    // returned. For the same reason the arguments are captured by value, and the objects behind
    // shown and boxText must outlive the dialog.
    pendingAnswer() = std::make_unique<FileDialogDriver>([=](QFileDialog& dialog) {
        *shown = shownDialog(dialog);
        // The box's text is noted only if the box is there, visible and not yet ticked. A caller
        // that finds the text in boxText has thereby checked that the option is off by default.
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("optionCheckBox"));
        *boxText = box && box->isVisible() && !box->isChecked() ? box->text() : QString();
        // Ticked or cleared before the name is given, so that the dialog is accepted with the
        // wanted state.
        if (box)
            box->setChecked(check);
        answer(dialog, fileName);
    });
}

// Selects exactly the given view rows, as a user does with Ctrl held. A Ctrl-click toggles a row,
// so a row listed twice would end up unselected, and the old selection has to be cleared first.
void selectRows(const ResultsWindow& window, const QList<int>& rows)
{
    QTableView* view = table(window);
    view->clearSelection();
    for (const int row : rows) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    }
}

} // namespace

// Each test gets its own program folder and main window from init(), and most reach the results
// window through showResults(). Files that a test adds have to be written before the list is read,
// or the list has to be opened again.
class ResultsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resultsItemOpensOneNonModalWindow();
    void listFillsOffTheGuiThread();
    void searchFiltersAsOneTypes();
    void refusedFileIsGreyWithItsMessage();
    void doubleClickOrEnterOpensAsOpenDoes();
    void anotherFolderCanBeChosen();
    void unusableKeyIsTold();
    void compareTwoResultsInDateOrder();
    void compareDifferentPersonsShowsTheNote();
    void compareNeedsTwoToSevenReadResults();
    void comparisonIsSavedAsPngAndPdf();
    void comparisonReplacesALinkAtItsProposedName();
    void comparisonPictureIsTheSameOnScaledScreens();
    void failedSaveLeavesNoFile();
    void searchFoldsYoIntoYe_data();
    void searchFoldsYoIntoYe();
    void compareKnowsAPersonByName();
    void compareSaysWhyItCannot();
    void anotherFolderDropsTheComparison();
    void longStatusKeepsTheWindowOnTheScreen();
    void keyboardReachesEveryControl();
    void tableExportHoldsTheRowsShown();
    void pseudonymisedExportNeedsTheSecret();
    void summaryPanelFollowsTheRowsShown();

private:
    // Opens the results window by its menu item and returns once the list is complete. Called a
    // second time, it has the folder read again, which is how a test brings in files written in
    // between.
    ResultsWindow* showResults()
    {
        QAction* results = m_window->findChild<QAction*>(QStringLiteral("resultsAction"));
        results->trigger();
        ResultsWindow* window = m_window->resultsWindow();
        // Asked before waiting: if the reading were already over, the signal would not come again
        // and the wait would last its full 20 seconds.
        if (window && window->isScanning()) {
            QSignalSpy finished(window, &ResultsWindow::scanFinished);
            finished.wait(20000);
        }
        return window;
    }

    // The folder is declared before the window, so the window is destroyed first, while its files
    // still exist. cleanup() keeps the same order.
    std::unique_ptr<AppFolder> m_app;
    std::unique_ptr<MainWindow> m_window;
};

void ResultsWindowTest::initTestCase()
{
    // Set before any window is made. The expected texts, such as "12,42", have the decimal comma
    // of this locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void ResultsWindowTest::init()
{
    // Every test starts with four files in Data: two results of Петров, one of Сидорова and one
    // file that is no result. By file name 0001 comes before 0002, but its date is the later one,
    // so the order of the files and the order of the dates can be told apart.
    m_app = std::make_unique<AppFolder>();
    m_app->writeResult("0001_Petrov.txt", resultOf(QStringLiteral("Петров"), "20.01.2005", "12,5", "0001"));
    m_app->writeResult("0002_Petrov.txt", resultOf(QStringLiteral("Петров"), "14.09.2004", "15", "0002"));
    m_app->writeResult("0003_Sidorova.CRY", resultOf(QStringLiteral("Сидорова"), "01.02.2005", "9,75", "0003"));
    // This file takes a row of its own and is counted as not read, which is why the lists here
    // have four rows for three results.
    m_app->writeFile("Data/notes.txt", "not a result");
    m_window = std::make_unique<MainWindow>(m_app->path());
    m_window->show();
}

void ResultsWindowTest::cleanup()
{
    m_window.reset();
    m_app.reset();
}

void ResultsWindowTest::resultsItemOpensOneNonModalWindow()
{
    const QList<QAction*> items = m_window->menuBar()->actions();
    // The search compares the text shown for each action, not the action itself.
    const auto results = std::ranges::find(items, QStringLiteral("Results"), &shownText);
    QVERIFY(results != items.end());
    // Results stands directly after Save in the menu bar.
    QCOMPARE(shownText(*(results - 1)), QStringLiteral("Save"));

    ResultsWindow* window = showResults();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(window->folder(), m_app->file("Data"));
    QCOMPARE(table(*window)->model()->rowCount(), 4);

    // Closing hides the window without destroying it: the menu item brings back the same object.
    window->close();
    QCOMPARE(showResults(), window);
    QVERIFY(window->isVisible());
    // The main window's commands stay usable beside it.
    QVERIFY(openAction(*m_window)->isEnabled());
}

void ResultsWindowTest::listFillsOffTheGuiThread()
{
    // So many files that the list is still being read when the trigger returns. With the four
    // files of init() alone, the check of isScanning() could come too late.
    for (int i = 0; i < 1500; ++i)
        m_app->writeResult(QStringLiteral("many%1.txt").arg(i), ResultFixture::lines());
    m_window->findChild<QAction*>(QStringLiteral("resultsAction"))->trigger();
    ResultsWindow* window = m_window->resultsWindow();
    // The command returned before the list was read: the reading runs on
    // other threads while the window shows its progress.
    QVERIFY(window->isScanning());
    auto* progress = window->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(progress->isVisible());
    QSignalSpy finished(window, &ResultsWindow::scanFinished);
    // A table exported now would hold part of the folder, so the button waits for the end of the
    // reading.
    QVERIFY(!button(*window, "exportTableButton")->isEnabled());
    QVERIFY(finished.wait(20000));
    QVERIFY(!progress->isVisible());
    QVERIFY(button(*window, "exportTableButton")->isEnabled());
    // The 1500 files written here and the four of init(). A refused file moves the progress on as
    // well.
    QCOMPARE(progress->value(), 1504);
    QCOMPARE(table(*window)->model()->rowCount(), 1504);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
             QStringLiteral("Файлов: 1504, не прочитано: 1"));
}

void ResultsWindowTest::searchFiltersAsOneTypes()
{
    ResultsWindow* window = showResults();
    auto* search = window->findChild<QLineEdit*>(QStringLiteral("searchField"));
    // Found through the subject, in another case: the file names spell Petrov in Latin letters and
    // do not match.
    type(search, QStringLiteral("петр"));
    QCOMPARE(table(*window)->model()->rowCount(), 2);
    // Four keys for four letters, so the field is emptied as a user would do it. The Latin text
    // after it can go through keyClicks.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClicks(search, QStringLiteral("cry"));
    // Matches the extension of 0003_Sidorova.CRY, again in another case.
    QCOMPARE(table(*window)->model()->rowCount(), 1);
    QCOMPARE(table(*window)->model()->index(0, 0).data().toString(), QStringLiteral("0003_Sidorova.CRY"));
    QVERIFY(
        window->findChild<QLabel*>(QStringLiteral("statusLabel"))->text().endsWith(QStringLiteral(", показано: 1")));
    // With the search empty, the file that was not read is listed again too.
    search->clear();
    QCOMPARE(table(*window)->model()->rowCount(), 4);
}

void ResultsWindowTest::refusedFileIsGreyWithItsMessage()
{
    ResultsWindow* window = showResults();
    // Asked in the column of the mean, which shows no text for this file: the message and the
    // colour are there all the same.
    const QModelIndex notes = table(*window)->model()->index(rowOf(*window, "notes.txt"), ResultIndexModel::MeanColumn);
    QCOMPARE(notes.data(Qt::ToolTipRole).toString(), QStringLiteral("'' is not a valid floating point value."));
    QVERIFY(notes.data(Qt::ForegroundRole).isValid());
}

void ResultsWindowTest::doubleClickOrEnterOpensAsOpenDoes()
{
    ResultsWindow* window = showResults();
    doubleClickRow(*window, rowOf(*window, "0003_Sidorova.CRY"));
    // The stem comes from inside the file. Taken from the file's name it would be 0003_Sidorova.
    QCOMPARE(m_window->document().fileStem(), QStringLiteral("0003"));
    QCOMPARE(m_window->document().values().mean, 9.75);
    QVERIFY(resultPane(*m_window)->isVisible());

    QTableView* view = table(*window);
    // Enter opens the current row, so the row is made current first.
    view->setCurrentIndex(view->model()->index(rowOf(*window, "0002_Petrov.txt"), 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(m_window->document().fileStem(), QStringLiteral("0002"));

    // A refused file gives Open's box, and the result shown stays.
    MessageBoxCatcher catcher;
    view->setCurrentIndex(view->model()->index(rowOf(*window, "notes.txt"), 0));
    // Key_Enter is the key of the number pad, Key_Return above the main one. Both have to open the
    // file.
    QTest::keyClick(view, Qt::Key_Enter);
    QVERIFY(catcher.box.shown);
    QCOMPARE(catcher.box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(catcher.box.text, QStringLiteral("'' is not a valid floating point value."));
    QVERIFY(catcher.box.onlyOk);
    // Still the mean of 0002_Petrov.txt, the last file that opened.
    QCOMPARE(m_window->document().values().mean, 15.0);

    // A file that went away after the list was read: Open's own message.
    QVERIFY(QFile::remove(m_app->file("Data/0001_Petrov.txt")));
    // A new catcher, because the first one still holds the message of notes.txt.
    MessageBoxCatcher vanished;
    // The list is not read again when a file is removed, so the row is still there to be clicked.
    doubleClickRow(*window, rowOf(*window, "0001_Petrov.txt"));
    QCOMPARE(vanished.box.text, QStringLiteral("Cannot open file %1.").arg(m_app->file("Data/0001_Petrov.txt")));
}

void ResultsWindowTest::anotherFolderCanBeChosen()
{
    ResultsWindow* window = showResults();
    AppFolder other;
    other.writeResult("x.txt", ResultFixture::lines());
    // The spy is set up before the folder is changed, so that the signal cannot be missed.
    QSignalSpy finished(window, &ResultsWindow::scanFinished);
    window->showFolder(other.file("Data"));
    QVERIFY(finished.wait(20000));
    QCOMPARE(table(*window)->model()->rowCount(), 1);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("folderLabel"))->text(), other.file("Data"));

    QSignalSpy missing(window, &ResultsWindow::scanFinished);
    window->showFolder(other.file("missing"));
    // A folder that cannot be opened ends its reading like any other, with no rows and the reason
    // in the status line.
    QVERIFY(missing.wait(20000));
    QCOMPARE(table(*window)->model()->rowCount(), 0);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(),
             QStringLiteral("Cannot open folder %1.").arg(other.file("missing")));
}

void ResultsWindowTest::unusableKeyIsTold()
{
    m_app->writeFile("tarpen.ini", "[General]\n");
    // The main window is made anew, so that it starts with the ini file that has no ResultKey.
    m_window = std::make_unique<MainWindow>(m_app->path());
    ResultsWindow* window = showResults();
    // Without a usable key no file is listed, not even as refused, and the status line names the
    // missing entry.
    QCOMPARE(table(*window)->model()->rowCount(), 0);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("statusLabel"))->text().contains(QStringLiteral("ResultKey")));
}

void ResultsWindowTest::compareTwoResultsInDateOrder()
{
    ResultsWindow* window = showResults();
    // Row 0 is the test of 20.01.2005 and row 1 that of 14.09.2004. The rows are thus against the
    // order of the dates, and the chart has to turn them round.
    QCOMPARE(rowOf(*window, "0001_Petrov.txt"), 0);
    selectRows(*window, {0, 1});
    QVERIFY(button(*window, "compareButton")->isEnabled());
    // Nothing has been compared yet, so there is no picture to save.
    QVERIFY(!button(*window, "savePngButton")->isEnabled());
    QTest::mouseClick(button(*window, "compareButton"), Qt::LeftButton);

    CompareChart* chart = compareChart(*window);
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->labels(), (QStringList{"14.09.2004", "20.01.2005"}));
    const QList<ComparedResult> results = chart->results();
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].mean, 15.0);
    QCOMPARE(results[1].mean, 12.5);
    // The SD and the counts below are the fixture's, as resultOf() leaves those lines alone.
    QCOMPARE(results[0].sd, 3.25);
    QCOMPARE(results[0].correct, 30.0); // 7 + 6 + 5 + 8 + 4
    QCOMPARE(results[0].wrong, 10.0); // 2 + 0 + 3 + 1 + 4
    QCOMPARE(chart->note(), QString());
    // With one person the name is the title and the columns need the dates alone.
    QCOMPARE(chart->title(), QStringLiteral("Испытуемый: Петров"));
    QVERIFY(button(*window, "savePngButton")->isEnabled());
    QVERIFY(button(*window, "savePdfButton")->isEnabled());
    // Proposed under the person's name and the first and last date.
    QVERIFY(QDir(m_app->path()).mkdir("Results"));
    ShownDialog shown;
    answerNextDialog(QString(), &shown);
    QTest::mouseClick(button(*window, "savePdfButton"), Qt::LeftButton);
    // The dates are written year first and run from the earlier to the later. The extension
    // follows the button pressed.
    QCOMPARE(shown.fileName, m_app->file("Results/Сравнение Петров 2004-09-14–2005-01-20.pdf"));
}

void ResultsWindowTest::compareDifferentPersonsShowsTheNote()
{
    ResultsWindow* window = showResults();
    // Rows are looked up by file name, as their numbers depend on the sort.
    selectRows(*window, {rowOf(*window, "0001_Petrov.txt"), rowOf(*window, "0003_Sidorova.CRY")});
    QVERIFY(window->compareSelected());
    QCOMPARE(compareChart(*window)->note(), QStringLiteral("выбраны разные испытуемые"));
    // Each column says whose it is.
    QCOMPARE(compareChart(*window)->labels(), (QStringList{"20.01.2005\nПетров", "01.02.2005\nСидорова"}));
    QCOMPARE(compareChart(*window)->title(), QString());

    // Rows 0 and 1 are both Петров's, so the note and the names under the columns have to go
    // again.
    selectRows(*window, {0, 1});
    QVERIFY(window->compareSelected());
    QCOMPARE(compareChart(*window)->note(), QString());

    // Two tests on one day are told apart by their FileStems.
    m_app->writeResult("0004_Petrov.txt", resultOf(QStringLiteral("Петров"), "20.01.2005", "11", "0004"));
    m_app->writeResult("0005_Petrov.txt", resultOf(QStringLiteral("Петров"), "no date", "11", "0005"));
    // Opened again so that the two new files are in the list.
    window = showResults();
    // Row 2 is Сидорова's and is left out. By date, 0002 comes first, then 0001 and 0004 of the
    // same day, each with its stem, and last 0005, which has no date and shows its stem instead.
    selectRows(*window, {0, 1, 3, 4});
    QVERIFY(window->compareSelected());
    QCOMPARE(compareChart(*window)->labels(),
             (QStringList{"14.09.2004", "20.01.2005\n0001", "20.01.2005\n0004", "0005"}));
}

void ResultsWindowTest::compareNeedsTwoToSevenReadResults()
{
    for (int i = 0; i < 6; ++i)
        m_app->writeResult(QStringLiteral("more%1.txt").arg(i), ResultFixture::lines());
    ResultsWindow* window = showResults();
    // Six new files and the four of init().
    QCOMPARE(table(*window)->model()->rowCount(), 10);
    selectRows(*window, {0});
    QVERIFY(!button(*window, "compareButton")->isEnabled());
    // The function refuses by itself as well: a caller that does not go through the button gets
    // false.
    QVERIFY(!window->compareSelected());
    // Seven is the largest number allowed; the eight rows below are one too many.
    selectRows(*window, {0, 1, 2, 3, 4, 5, 6});
    QVERIFY(button(*window, "compareButton")->isEnabled());
    QVERIFY(window->compareSelected());
    QCOMPARE(compareChart(*window)->labels().size(), 7);
    selectRows(*window, {0, 1, 2, 3, 4, 5, 6, 7});
    QVERIFY(!button(*window, "compareButton")->isEnabled());
    QVERIFY(!window->compareSelected());
    // Two rows are enough by number, but one of them is a file that was not read.
    selectRows(*window, {0, rowOf(*window, "notes.txt")});
    QVERIFY(!button(*window, "compareButton")->isEnabled());
    QVERIFY(!window->compareSelected());
    // The last comparison stays.
    QCOMPARE(compareChart(*window)->labels().size(), 7);
}

void ResultsWindowTest::comparisonIsSavedAsPngAndPdf()
{
    ResultsWindow* window = showResults();
    selectRows(*window, {rowOf(*window, "0001_Petrov.txt"), rowOf(*window, "0003_Sidorova.CRY")});
    QVERIFY(window->compareSelected());
    QVERIFY(QDir(m_app->path()).mkdir("Results"));

    ShownDialog shown;
    // The name is given without an extension, and the file checked below is compared.png: the save
    // has to add it.
    answerNextDialog(m_app->file("Results/compared"), &shown);
    QTest::mouseClick(button(*window, "savePngButton"), Qt::LeftButton);
    // Named by the dates of the results compared (two persons: no name).
    QCOMPARE(shown.fileName, m_app->file("Results/Сравнение 2005-01-20–2005-02-01.png"));
    const QImage picture(m_app->file("Results/compared.png"));
    QVERIFY(!picture.isNull());
    // The same size in every window.
    QCOMPARE(picture.size(), CompareChart::kPictureSize);
    // The chart on the screen changes with the window, but the file must not: larger.png has to
    // equal compared.png byte for byte.
    window->resize(window->size() + QSize(150, 90));
    answerNextDialog(m_app->file("Results/larger"));
    QTest::mouseClick(button(*window, "savePngButton"), Qt::LeftButton);
    QCOMPARE(TestFiles::read(m_app->file("Results/larger.png")), TestFiles::read(m_app->file("Results/compared.png")));

    answerNextDialog(m_app->file("Results/compared"), &shown);
    QTest::mouseClick(button(*window, "savePdfButton"), Qt::LeftButton);
    QCOMPARE(shown.fileName, m_app->file("Results/Сравнение 2005-01-20–2005-02-01.pdf"));
    const QByteArray pdf = TestFiles::read(m_app->file("Results/compared.pdf"));
    QVERIFY(pdf.startsWith("%PDF-"));
    // Saved again, dated alike: the same bytes.
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    // The variable is unset on every way out, including the early return of a failed check, so
    // that it does not date the files of later tests.
    const auto undated = qScopeGuard([] { qunsetenv("SOURCE_DATE_EPOCH"); });
    // Two different names, so the equality below also shows that the file's name does not get into
    // the PDF.
    for (const char* name : {"Results/again", "Results/once more"}) {
        answerNextDialog(m_app->file(QString::fromUtf8(name)));
        QTest::mouseClick(button(*window, "savePdfButton"), Qt::LeftButton);
    }
    QCOMPARE(TestFiles::read(m_app->file("Results/again.pdf")), TestFiles::read(m_app->file("Results/once more.pdf")));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks above need no outside tool and have already run; a skip leaves out just the
    // reading of the PDF's text and page size.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess reader;
    // The dash makes the tool print the text instead of writing a file.
    reader.start(pdftotext, {m_app->file("Results/compared.pdf"), QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The title, the chart and the table of the results under it.
    for (const char* expected : {"выбраны разные испытуемые, 20.01.2005 – 01.02.2005, тестов: 2", "N+", "N-",
                                 "Среднее время, сек", "Количество выборов"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(text.count(QStringLiteral("20.01.2005")), 3); // the title, the axis, the table
    QProcess info;
    // A4 lying on its side is 297 × 210 mm, about 841.9 × 595.3 points. The pattern accepts 841 or
    // 842 with any decimals, so rounding does not matter.
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {m_app->file("Results/compared.pdf")});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Page size: +84[12][.\\d]* x 595[.\\d]* pts \\(A4\\)"))));
}

// The proposed name comes from the results: a link planted there in a shared
// Results is replaced, never written through.
void ResultsWindowTest::comparisonReplacesALinkAtItsProposedName()
{
    ResultsWindow* window = showResults();
    selectRows(*window, {rowOf(*window, "0001_Petrov.txt"), rowOf(*window, "0003_Sidorova.CRY")});
    QVERIFY(window->compareSelected());
    QVERIFY(QDir(m_app->path()).mkdir("Results"));
    const QString proposed = m_app->file("Results/Сравнение 2005-01-20–2005-02-01.png");
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    // Stands outside the program's folder. Its text is compared at the end, to show that the save
    // did not reach it through the link.
    TestFiles::write(victim, "someone else's");
    QVERIFY(QFile::link(victim, proposed));

    ShownDialog shown;
    // Answers with the very name the dialog proposes, where the link already lies.
    answerNextDialog(proposed, &shown);
    QTest::mouseClick(button(*window, "savePngButton"), Qt::LeftButton);
    QCOMPARE(shown.fileName, proposed);
    // The name now belongs to a plain file holding the picture. Saving by opening the existing
    // name would have followed the link and overwritten its target.
    QVERIFY(!QFileInfo(proposed).isSymLink());
    QVERIFY(!QImage(proposed).isNull());
    QCOMPARE(TestFiles::read(victim), QByteArray("someone else's"));
}

void ResultsWindowTest::comparisonPictureIsTheSameOnScaledScreens()
{
    // The screen's scale is fixed when a program starts: this test runs
    // again in programs of their own on scaled screens, which write the
    // picture where kPictureOut names and end.
    static constexpr char kPictureOut[] = "TARPEN_TEST_COMPARISON_PNG";
    // The chart is filled with fixed values and not from a window, so that this program and the
    // ones it starts draw the same picture.
    CompareChart chart;
    chart.resize(700, 420);
    chart.setResults(
        {{QStringLiteral("14.09.2004"), 15.0, 3.25, 30, 10}, {QStringLiteral("20.01.2005"), 12.5, 2, 28, 4}},
        QStringLiteral("Испытуемый: Петров"), QString());
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.grab(); // drawn for the screen first
    const QByteArray picture = chart.pngBytes();
    // Set only in the programs started below. They write their picture and return here; without
    // the return each would start further programs of its own.
    if (qEnvironmentVariableIsSet(kPictureOut)) {
        TestFiles::write(qEnvironmentVariable(kPictureOut), picture);
        return;
    }
    QTemporaryDir folder;
    for (const char* scale : {"1.25", "2"}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Added to a copy of this program's environment, so that the other settings, such as the
        // Qt platform, stay the same.
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        environment.insert(QString::fromLatin1(kPictureOut), folder.filePath(QString::fromLatin1(scale)));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Started with a test's name as argument, a Qt Test program runs that test alone.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("comparisonPictureIsTheSameOnScaledScreens")});
        // No time limit here: a program that hangs is left to the test runner's own limit.
        QVERIFY(child.waitForFinished(-1));
        // Qt Test ends with a code other than 0 when a check fails. The child's output channels
        // are merged, so its report becomes the message here.
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
        // Compared as bytes, so a picture of another size or with other smoothing fails too.
        QVERIFY2(TestFiles::read(folder.filePath(QString::fromLatin1(scale))) == picture, scale);
    }
}

void ResultsWindowTest::failedSaveLeavesNoFile()
{
    ResultsWindow* window = showResults();
    selectRows(*window, {0, 1});
    QVERIFY(window->compareSelected());
    // The folder in this name does not exist, so the file cannot be created.
    answerNextDialog(m_app->file("no such folder/compared.png"));
    MessageBoxCatcher catcher;
    QTest::mouseClick(button(*window, "savePngButton"), Qt::LeftButton);
    // The failure is told in a box, and the checks below make sure that no partly written file is
    // left behind.
    QVERIFY(catcher.box.shown);
    QVERIFY2(catcher.box.text.startsWith(QStringLiteral("Cannot create file ")), qPrintable(catcher.box.text));
    QVERIFY(!QFile::exists(m_app->file("no such folder/compared.png")));
}

void ResultsWindowTest::searchFoldsYoIntoYe_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("found");

    // ё and е count as one letter: "петров петр петрович" contains "петр петрович". The results of
    // init() have the surname alone and do not match.
    QTest::newRow("е for ё") << QStringLiteral("петр петрович") << 1;
    // Matches across the end of a word: the folded "петр петр" is the start of "петр петрович".
    QTest::newRow("ё as written") << QStringLiteral("Пётр Петр") << 1;
    QTest::newRow("Ё for Е") << QStringLiteral("ЁЛКИН") << 1;
    // Blanks at the ends are dropped and a run of them counts as one.
    QTest::newRow("blanks do not count") << QStringLiteral("  пётр   петрович ") << 1;
    // The text has to occur as it is: neither "петров" nor "петр петрович" contains "петра".
    QTest::newRow("another name") << QStringLiteral("петра") << 0;
}

void ResultsWindowTest::searchFoldsYoIntoYe()
{
    QFETCH(QString, search);
    QFETCH(int, found);
    // One name with ё and one written with е where the search has Ё, so the folding is tried in
    // both directions.
    m_app->writeResult("0010.txt", resultOf(QStringLiteral("Петров Пётр Петрович"), "20.01.2005", "12", "0010"));
    m_app->writeResult("0011.txt", resultOf(QStringLiteral("Елкин Иван"), "20.01.2005", "12", "0011"));
    ResultsWindow* window = showResults();
    window->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(search);
    QCOMPARE(table(*window)->model()->rowCount(), found);
}

void ResultsWindowTest::compareKnowsAPersonByName()
{
    // One person across a birthday, the name in another case and with ё.
    m_app->writeResult("0010.txt",
                       resultOf(QStringLiteral("Петров Пётр Петрович, 24 года"), "20.01.2005", "12", "0010"));
    // Differs from the file above in the case of the surname, in ё and in the age, and still has
    // to count as the same person.
    m_app->writeResult("0011.txt",
                       resultOf(QStringLiteral("ПЕТРОВ Петр Петрович, 25 лет"), "20.02.2006", "11", "0011"));
    ResultsWindow* window = showResults();
    selectRows(*window, {rowOf(*window, "0010.txt"), rowOf(*window, "0011.txt")});
    QVERIFY(window->compareSelected());
    // No note and no names under the columns: the two are taken as one person.
    QCOMPARE(compareChart(*window)->note(), QString());
    QCOMPARE(compareChart(*window)->labels(), (QStringList{"20.01.2005", "20.02.2006"}));
    // The name is spelled as in 0011.txt, the later of the two tests, and the age is left out.
    QCOMPARE(compareChart(*window)->title(), QStringLiteral("Испытуемый: ПЕТРОВ Петр Петрович"));
}

void ResultsWindowTest::compareSaysWhyItCannot()
{
    ResultsWindow* window = showResults();
    QPushButton* compare = button(*window, "compareButton");
    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLabel"));
    // With nothing selected, the status line says nothing of a selection, while the tooltip gives
    // the number as 0.
    QCOMPARE(status->text(), QStringLiteral("Файлов: 4, не прочитано: 1"));
    QCOMPARE(compare->toolTip(), QStringLiteral("Выберите от 2 до 7 результатов (выбрано: 0)"));

    selectRows(*window, {rowOf(*window, "0001_Petrov.txt")});
    QVERIFY(!compare->isEnabled());
    QCOMPARE(compare->toolTip(), QStringLiteral("Выберите от 2 до 7 результатов (выбрано: 1)"));
    QCOMPARE(status->text(), QStringLiteral("Файлов: 4, не прочитано: 1, выбрано: 1"));

    selectRows(*window, {rowOf(*window, "0001_Petrov.txt"), rowOf(*window, "notes.txt")});
    QVERIFY(!compare->isEnabled());
    // The number of rows is right, so the tooltip gives the other reason and names the file.
    QCOMPARE(compare->toolTip(), QStringLiteral("Файл notes.txt не прочитан, его нельзя сравнить"));
    QCOMPARE(status->text(), QStringLiteral("Файлов: 4, не прочитано: 1, выбрано: 2"));

    selectRows(*window, {rowOf(*window, "0001_Petrov.txt"), rowOf(*window, "0002_Petrov.txt")});
    QVERIFY(compare->isEnabled());
    // Once the button can be used, its tooltip says what it will do and with how many results.
    QCOMPARE(compare->toolTip(), QStringLiteral("Сравнить выбранные результаты (2)"));
}

void ResultsWindowTest::anotherFolderDropsTheComparison()
{
    ResultsWindow* window = showResults();
    selectRows(*window, {0, 1});
    QVERIFY(window->compareSelected());
    // The saves are enabled first, so that the checks at the end see a change.
    QVERIFY(button(*window, "savePngButton")->isEnabled());

    AppFolder other;
    other.writeResult("x.txt", ResultFixture::lines());
    QSignalSpy finished(window, &ResultsWindow::scanFinished);
    window->showFolder(other.file("Data"));
    QVERIFY(finished.wait(20000));
    QVERIFY(!compareChart(*window)->isVisible());
    // The results are emptied and not merely hidden, so nothing of the old folder can be drawn or
    // saved.
    QVERIFY(compareChart(*window)->results().isEmpty());
    QVERIFY(!button(*window, "savePngButton")->isEnabled());
    QVERIFY(!button(*window, "savePdfButton")->isEnabled());
}

void ResultsWindowTest::longStatusKeepsTheWindowOnTheScreen()
{
    // A message far wider than any screen: no key, in a deep folder.
    AppFolder deep;
    // Two words of 60 letters. The path has few places to break, so a label that asked for the
    // width of its text would push the window apart.
    const QString folder = deep.file(QStringLiteral("Data/") + QString(60, QLatin1Char('x')) + QStringLiteral(" ")
                                     + QString(60, QLatin1Char('y')));
    QVERIFY(QDir().mkpath(folder));
    // Without the ini file there is no ResultKey, and the message about it is the long text wanted
    // here.
    QFile::remove(deep.file("tarpen.ini"));
    auto form = std::make_unique<MainWindow>(deep.path());
    form->show();
    form->findChild<QAction*>(QStringLiteral("resultsAction"))->trigger();
    ResultsWindow* window = form->resultsWindow();
    QSignalSpy finished(window, &ResultsWindow::scanFinished);
    window->showFolder(folder);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLabel"));
    QVERIFY(status->text().contains(QStringLiteral("ResultKey")));
    // The tooltip repeats the whole message.
    QCOMPARE(status->toolTip(), status->text());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("folderLabel"))->toolTip(), QDir::toNativeSeparators(folder));
    const QRect screen = window->screen()->availableGeometry();
    // The minimum size decides how far a user can shrink the window. If it followed the message,
    // the window could not be made to fit.
    QVERIFY2(window->minimumSizeHint().width() <= screen.width(),
             qPrintable(QString::number(window->minimumSizeHint().width())));
    QVERIFY2(window->frameGeometry().width() <= screen.width(), qPrintable(QString::number(window->width())));
    // The message wraps: its whole text is on the screen.
    QVERIFY(status->heightForWidth(status->width()) > status->fontMetrics().height());
}

void ResultsWindowTest::keyboardReachesEveryControl()
{
    ResultsWindow* window = showResults();
    // The focus checks below need an active window; without one, hasFocus() would be false
    // throughout.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Every button is reached by Tab and has a key of its own.
    QList<QKeySequence> keys;
    for (const QPushButton* each : window->findChildren<QPushButton*>()) {
        QVERIFY2(each->focusPolicy() & Qt::TabFocus, qPrintable(each->objectName()));
        const QKeySequence key = QKeySequence::mnemonic(each->text());
        // With one key on two buttons, Qt finds the shortcut ambiguous and does not press either.
        // A text without an ampersand gives an empty sequence.
        QVERIFY2(!key.isEmpty() && !keys.contains(key), qPrintable(each->text()));
        keys << key;
    }
    // Tab leaves the table; the arrows stay within it.
    QTableView* view = table(*window);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    // A table view by default uses Tab to go to the next cell. Here it has to pass the focus on,
    // or a keyboard user could not leave the list.
    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY(!view->hasFocus());
    QCOMPARE(view->currentIndex().row(), 1);

    // A mnemonic presses its button.
    selectRows(*window, {0, 1});
    // The letter is the Cyrillic С, U+0421, not the Latin C that looks like it. Qt's key code for
    // such a letter is its Unicode value. The two rows are selected first, as a disabled button
    // does not answer to its key.
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key(QChar(u'С').unicode()), QStringLiteral("с"), Qt::AltModifier);
    QTRY_VERIFY(compareChart(*window)->isVisible()); // a mnemonic clicks after a short animation
}

void ResultsWindowTest::tableExportHoldsTheRowsShown()
{
    // Set by the build: without this support there is no export to test.
    if (!TARPEN_RESEARCH_TABLES)
        QSKIP("This build does not write Excel and SPSS files");
    QVERIFY(QDir(m_app->path()).mkdir(QStringLiteral("Results")));
    ResultsWindow* window = showResults();
    type(window->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("петр"));
    // By date 0002_Petrov.txt comes before 0001_Petrov.txt, the reverse of the file names. A table
    // that ignored the order shown would fail below.
    table(*window)->sortByColumn(ResultIndexModel::DateColumn, Qt::AscendingOrder);
    ShownDialog shown;
    QString boxText;
    // The answer has to be waiting before the click that opens the dialog.
    answerWithCheckBox(m_app->file("Results/shown"), false, &shown, &boxText);
    QTest::mouseClick(button(*window, "exportTableButton"), Qt::LeftButton);
    QCOMPARE(shown.title, QStringLiteral("Экспорт таблицы результатов"));
    QCOMPARE(shown.fileName, m_app->file("Results/Результаты.xlsx"));
    QCOMPARE(shown.filter, QStringLiteral("Excel или SPSS (*.xlsx *.sav)"));
    QCOMPARE(shown.defaultSuffix, QStringLiteral("xlsx"));
    QVERIFY(shown.overwritePrompt);
    // The text is there only if the box was visible and not ticked, so this also checks that names
    // are exported unless the user asks for pseudonyms.
    QVERIFY2(boxText.startsWith(QStringLiteral("Псевдонимы вместо имён")), qPrintable(boxText));

    // The two rows shown, in the order shown; the sheets after them.
    const QStringList lines = readBack(m_app->file("Results/shown.xlsx"));
    // Checked before the lines are used by number, and the whole output is shown if it is too
    // short.
    QVERIFY2(lines.size() > 4, qPrintable(lines.join(QLatin1Char('\n'))));
    // The range A1:AC3 is one heading row and the two rows shown; the results hidden by the search
    // are not in it.
    QVERIFY(lines[0].startsWith(QStringLiteral("#sheet\tРезультаты\tA2\tA1:AC3\t")));
    QVERIFY(lines[2].startsWith("s:" + m_app->file("Data/0002_Petrov.txt\t")));
    QVERIFY(lines[3].startsWith("s:" + m_app->file("Data/0001_Petrov.txt\t")));
    QVERIFY(lines[4].startsWith(QStringLiteral("#sheet\tЗадания\t")));

    // The format is the extension's: .sav for SPSS, and no other.
    answerWithCheckBox(m_app->file("Results/shown.sav"), false, &shown, &boxText);
    QTest::mouseClick(button(*window, "exportTableButton"), Qt::LeftButton);
    const QStringList cases = readBack(m_app->file("Results/shown.sav"));
    // The names of the variables and the two cases.
    QCOMPARE(cases.size(), 3);
    QVERIFY(cases[0].startsWith(QStringLiteral("\"file\",\"stem\",\"subject\",\"name\",\"age\"")));
    answerWithCheckBox(m_app->file("Results/shown.csv"), false, &shown, &boxText);
    MessageBoxCatcher catcher;
    // An extension that is neither .xlsx nor .sav is refused with a box instead of being written
    // in some default format.
    QTest::mouseClick(button(*window, "exportTableButton"), Qt::LeftButton);
    QVERIFY(catcher.box.shown);
    QVERIFY2(catcher.box.text.startsWith(QStringLiteral("Формат таблицы задаётся расширением имени файла: .xlsx")),
             qPrintable(catcher.box.text));
    QVERIFY(!QFile::exists(m_app->file("Results/shown.csv")));
}

void ResultsWindowTest::pseudonymisedExportNeedsTheSecret()
{
    if (!TARPEN_RESEARCH_TABLES)
        QSKIP("This build does not write Excel and SPSS files");
    QVERIFY(QDir(m_app->path()).mkdir(QStringLiteral("Results")));
    ResultsWindow* window = showResults();
    ShownDialog shown;
    QString boxText;
    {
        // Pseudonyms are asked for while the ini file has no [Research] section yet.
        answerWithCheckBox(m_app->file("Results/p.sav"), true, &shown, &boxText);
        MessageBoxCatcher catcher;
        QTest::mouseClick(button(*window, "exportTableButton"), Qt::LeftButton);
        QVERIFY(catcher.box.shown);
        // The message has to name both the file and the section, so that the user knows where the
        // secret belongs.
        QVERIFY2(catcher.box.text.contains(QDir::toNativeSeparators(m_app->file("tarpen.ini")))
                     && catcher.box.text.contains(QStringLiteral("[Research]")),
                 qPrintable(catcher.box.text));
        // Nothing is written, not even a table with the real names.
        QVERIFY(!QFile::exists(m_app->file("Results/p.sav")));
    }

    // Read when the export needs it: no restart after the secret is set.
    m_app->writeFile("tarpen.ini", "[General]\nResultKey=#222\n[Research]\nPseudonymKey=lab secret\n");
    // The same answer as before, in the same window: the ini file is the one thing that has
    // changed.
    answerWithCheckBox(m_app->file("Results/p.sav"), true, &shown, &boxText);
    QTest::mouseClick(button(*window, "exportTableButton"), Qt::LeftButton);
    const QStringList cases = readBack(m_app->file("Results/p.sav"));
    // The names of the variables and three cases. notes.txt was not read and gets no case.
    QCOMPARE(cases.size(), 4);
    QVERIFY(cases[0].startsWith(QStringLiteral("\"pseudonym\",\"age\",\"date\"")));
    // Both of Петров's results under one pseudonym, Сидорова's another.
    QStringList pseudonyms;
    // The pseudonym is the first variable, so the text before the first comma is enough.
    for (const QString& row : cases.mid(1))
        pseudonyms << row.section(QLatin1Char(','), 0, 0);
    // Three cases but two different values, one for each person.
    QCOMPARE(QSet<QString>(pseudonyms.begin(), pseudonyms.end()).size(), 2);
    // The file names contain Petrov, so this fails if the file column of the plain export gets
    // into this one.
    QVERIFY(!cases.join(QString()).contains(QStringLiteral("Petrov")));
}

void ResultsWindowTest::summaryPanelFollowsTheRowsShown()
{
    ResultsWindow* window = showResults();
    auto* summary = window->findChild<QTableWidget*>(QStringLiteral("summaryTable"));
    auto* levels = window->findChild<QLabel*>(QStringLiteral("levelCounts"));
    QVERIFY(summary && summary->isVisible());
    QCOMPARE(summary->rowCount(), 6);
    // Two columns for the whole test and four for each of the five tasks: 2 + 5 × 4 = 22. The time
    // of task 1 therefore has index 2.
    QCOMPARE(summary->columnCount(), 22);
    QCOMPARE(summary->horizontalHeaderItem(0)->text(), QStringLiteral("Среднее"));
    QCOMPARE(summary->horizontalHeaderItem(2)->text(), QStringLiteral("1: время"));
    QCOMPARE(summary->verticalHeaderItem(3)->text(), QStringLiteral("Медиана"));
    // Reads the table anew at each call, so the same function serves after every change of the
    // search.
    const auto column = [summary](int index) {
        QStringList cells;
        for (int row = 0; row < summary->rowCount(); ++row)
            cells << summary->item(row, index)->text();
        return cells;
    };
    // n, mean, SD, median, minimum, maximum of the means 12,5, 15 and 9,75.
    QCOMPARE(column(0), (QStringList{"3", "12,42", "2,63", "12,50", "9,75", "15,00"}));
    // The file that was not read is not counted, and results without a level have a group of their
    // own.
    QCOMPARE(levels->text(), QStringLiteral("Результатов: 3. Уровни: без уровня — 3"));

    type(window->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("петр"));
    // For 12.5 and 15 the median is the middle of the two, 13.75. The SD is the root of 2 × 1.25²
    // / 1 = 3.125, or 1.77.
    QCOMPARE(column(0), (QStringList{"2", "13,75", "1,77", "13,75", "12,50", "15,00"}));
    // The field still holds "петр", so the search becomes "петрnobody", which matches no row.
    type(window->findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("nobody"));
    // With no rows the number is 0 and the other cells are empty, as there is nothing to take a
    // mean or a median of.
    QCOMPARE(column(0), (QStringList{"0", "", "", "", "", ""}));
    QCOMPARE(levels->text(), QStringLiteral("Результатов: 0. Уровни: нет"));
}

QTEST_MAIN(ResultsWindowTest)
#include "ResultsWindowTest.moc"
