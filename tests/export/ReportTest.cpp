// SPDX-License-Identifier: GPL-3.0-or-later

// Save -> Report… and Print…: the report page written as a PDF file and
// printed through QPrinter into a PDF file, read back with poppler's tools.

#include "app/MainWindow.h"
#include "export/ReportPage.h"

#include "AppFolder.h"
#include "FileDialogDriver.h"
#include "MessageBoxCatcher.h"
#include "OpenThroughMenu.h"
#include "PdfTools.h"
#include "PrintPreviewDriver.h"
#include "ResultFixture.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "WindowParts.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// A 10-point monospaced line of this many characters fills the 170 mm of the
// text block; longer lines wrap.
constexpr int kColumns = 80;
// pdftotext's grid for the analysis: the advance of a 10-point
// monospaced character, in points, a hair less where the font is made a
// little smaller so that 80 columns fit.
const QString kAdvancePoints = QStringLiteral("5.99");

// Reads the text on a grid of 6 points a character, so columns on the page become columns in the
// string. A page range is passed only when first is above 0, and then last goes with it; with
// neither given the whole file is read.
QString fixedText(const QString& file, int first = 0, int last = 0)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-fixed"), kAdvancePoints};
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    return PdfTools::run(QStringLiteral(TARPEN_PDFTOTEXT), arguments << file << QStringLiteral("-"));
}

// The date as the foot prints it, day first with leading zeros: 1 February 2003 is 01.02.2003.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// What a save dialog showed beyond ShownDialog: the suffix it adds to a name
// typed without one, its filters, and the files it listed.
struct SaveDialogShown
{
    ShownDialog dialog;
    QString defaultSuffix;
    QStringList nameFilters;
    QStringList listed;
};

// The names the dialog lists in its folder, sorted, once its file model has
// read the folder's `inFolder` entries. The model reads the folder on a
// thread of its own, which is waited for a bounded time.
QStringList listedFiles(QFileDialog& dialog, int inFolder)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!model || !view)
        return {};
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    // A folder still not read after the wait fails the test's comparison.
    static_cast<void>(QTest::qWaitFor([&] { return model->rowCount(folder) >= inFolder; }, 10000));
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// A window in a program folder of its own, shown, with a result opened
// through the menu and the real dialogs of Save and Print… answered by the
// test.
class ReportWindow
{
public:
    // Works in order: the folders and a copy of the sample first, then the window on that folder,
    // then Open through the menu. Passing false leaves Results out, for the test of a missing
    // folder.
    explicit ReportWindow(const QString& sample, bool withResultsFolder = true)
    {
        if (withResultsFolder)
            QDir(folder.path()).mkdir(QStringLiteral("Results"));
        const QString data = folder.file(QStringLiteral("Data/") + sample);
        QFile::copy(QStringLiteral(TARPEN_SAMPLES "/") + sample, data);
        form = std::make_unique<MainWindow>(folder.path());
        form->resize(1100, 800);
        form->show();
        // Keeps the box that opening may have shown, so a test can check that its sample opened
        // without a complaint.
        opened = open(*form, data);
    }

    QString path(const QString& name) const { return folder.file(name); }

    // Runs a Save command with its dialog answered by fileName (empty:
    // cancelled); what the dialog showed goes into shown, with its listing
    // of a folder holding `inFolder` entries.
    CaughtBox save(QAction* command, const QString& fileName, SaveDialogShown* shown = nullptr, int inFolder = 0)
    {
        FileDialogDriver driver([&](QFileDialog& dialog) {
            if (shown) {
                *shown = {shownDialog(dialog), dialog.defaultSuffix(), dialog.nameFilters(),
                          listedFiles(dialog, inFolder)};
            }
            answer(dialog, fileName);
        });
        MessageBoxCatcher catcher;
        command->trigger();
        return catcher.box;
    }

    // Save -> Report… with its dialog answered by fileName (empty: cancelled).
    CaughtBox saveReport(const QString& fileName, SaveDialogShown* shown = nullptr, int inFolder = 0)
    {
        return save(saveReportAction(*form), fileName, shown, inFolder);
    }

    // Print… with the preview printing into the PDF file fileName (empty:
    // cancelled); the preview's page layout goes into shownLayout.
    CaughtBox print(const QString& fileName, QPageLayout* shownLayout = nullptr)
    {
        PrintPreviewDriver driver([&](QPrintPreviewDialog& preview) {
            if (shownLayout)
                *shownLayout = preview.printer()->pageLayout();
            printToPdf(preview, fileName);
        });
        MessageBoxCatcher catcher;
        printAction(*form)->trigger();
        return catcher.box;
    }

    QStringList analysisLines() const
    {
        // Text ending in a line break splits into one empty piece too many: "a\nb\n" gives "a",
        // "b" and "". That last piece is dropped, while blank lines inside the text stay.
        QStringList lines = analysisView(*form)->toPlainText().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Declared before the window because the window is built on its path and, as members go in
    // reverse order, is destroyed before it.
    AppFolder folder;
    std::unique_ptr<MainWindow> form;
    CaughtBox opened;
};

// The page as poppler sees it: A4 portrait, every font embedded, no image.
void verifyPaper(const QString& file)
{
    // The size reads like "595 x 842 pts (A4)": the ending names the paper, and a width below the
    // height means portrait. A failed check leaves this helper, not the test that called it,
    // though the test still counts as failed.
    const QString size = PdfTools::info(file, QStringLiteral("Page size"));
    QVERIFY2(size.endsWith(QLatin1String("(A4)")), qPrintable(size));
    const QRegularExpressionMatch points = QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts")).match(size);
    QVERIFY(points.hasMatch());
    QVERIFY(points.captured(1).toDouble() < points.captured(2).toDouble());
    const QList<PdfTools::Font> fonts = PdfTools::fonts(file);
    // An empty list is also what a failed pdffonts run gives, and the loop over it would then pass
    // without checking a font.
    QVERIFY(!fonts.isEmpty());
    for (const PdfTools::Font& font : fonts)
        QVERIFY2(font.embedded, qPrintable(font.name));
    // Zero also shows that pdfimages ran, since a failure gives -1. The chart must therefore be on
    // the page as drawing, not as a picture.
    QCOMPARE(PdfTools::imageCount(file), 0);
}

// Every line of the analysis on the pages, in order. A line that fits the
// text block stands as it is, spaces and all, every one starting in the
// same column, so that the task table keeps its columns; a longer line is
// there with its words in order, wrapped.
void verifyAnalysis(const QString& pageText, const QStringList& analysis)
{
    // pdftotext starts each page after the first with a form feed.
    const QStringList pageLines = QString(pageText).remove(QLatin1Char('\f')).split(QLatin1Char('\n'));
    qsizetype next = 0;
    qsizetype column = -1;
    // The flowing text without the feet, which stand between a line's rows
    // that a page break parts.
    const QRegularExpression footLine(QStringLiteral("Стр\\. \\d+ из \\d+\\s*$|")
                                      + QRegularExpression::escape(reportProgramLine()));
    QStringList flowing = pageLines;
    flowing.removeIf([&](const QString& line) { return footLine.match(line).hasMatch(); });
    QString rest = flowing.join(QLatin1Char('\n')).simplified();
    for (const QString& line : analysis) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.size() <= kColumns) {
            qsizetype found = -1;
            for (qsizetype i = next; i < pageLines.size() && found < 0; ++i) {
                if (pageLines[i].endsWith(line) && pageLines[i].size() - line.size() >= 0
                    && pageLines[i].left(pageLines[i].size() - line.size()).trimmed().isEmpty())
                    found = i;
            }
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing: «%1»").arg(line)));
            const qsizetype indent = pageLines[found].size() - line.size();
            if (column < 0)
                column = indent;
            QVERIFY2(indent == column,
                     qPrintable(QStringLiteral("out of column %1: «%2»").arg(column).arg(pageLines[found])));
            next = found + 1;
        }
        const qsizetype at = rest.indexOf(line.simplified());
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: «%1»").arg(line)));
        rest = rest.mid(at + line.simplified().size());
    }
}

// Makes a pattern for the foot: file name, program line and date in this order. As ".*" does not
// cross a line break, the three must stand on one line. The name goes in as a pattern, so a caller
// that wants its dot taken literally escapes it first.
QString foot(const QString& fileName)
{
    return fileName + QStringLiteral(".*") + QRegularExpression::escape(reportProgramLine()) + QStringLiteral(".*")
           + QRegularExpression::escape(today());
}

} // namespace

class ReportTest : public QObject
{
    Q_OBJECT

private slots:
    void menuItems();
    void reportProposesNameInResults();
    void realDialogAddsTheExtension();
    void everySample_data();
    void everySample();
    void longAnalysisFlowsOntoMorePages_data();
    void longAnalysisFlowsOntoMorePages();
    void pageShowsTheMemoAsEdited();
    void analysisKeepsEveryCharacter_data();
    void analysisKeepsEveryCharacter();
    void missingFolderCreatesNothing();
    void failedWriteKeepsExistingFile();
    void printingGivesTheSamePage();
    void printFailureIsReported();
    void printToFileIsSavedAsEveryOutput_data();
    void printToFileIsSavedAsEveryOutput();
    void printProposesNoNameForAStemLeadingOut();
    void failedOpenRefusesTheProtocol_data();
    void failedOpenRefusesTheProtocol();
    void previewShowsThePages_data();
    void previewShowsThePages();
    void pageOnAnyDevice();

private:
    QString m_sample = QStringLiteral("0017_Petrov.txt");
};

void ReportTest::menuItems()
{
    ReportWindow window(m_sample);
    QCOMPARE(window.opened.shown, false);
    QCOMPARE(shownText(saveReportAction(*window.form)), QStringLiteral("Report…"));
    QCOMPARE(shownText(printAction(*window.form)), QStringLiteral("Print…"));
    QVERIFY(saveMenu(*window.form)->menuAction()->isEnabled());
    QVERIFY(saveReportAction(*window.form)->isEnabled());
    QVERIFY(printAction(*window.form)->isEnabled());

    AppFolder folder;
    MainWindow fresh(folder.path());
    QVERIFY(!saveMenu(fresh)->menuAction()->isEnabled());
}

void ReportTest::reportProposesNameInResults()
{
    ReportWindow window(m_sample);
    const QStringList present{QStringLiteral("B.PDF"), QStringLiteral("a.pdf"), QStringLiteral("a.txt")};
    for (const QString& name : present)
        window.folder.writeFile(QStringLiteral("Results/") + name, "x");
    SaveDialogShown shown;
    QVERIFY(!window.saveReport(QString(), &shown, int(present.size())).shown);
    QCOMPARE(shown.dialog.title, QStringLiteral("Запись протокола в pdf-файл"));
    QCOMPARE(shown.dialog.fileName, window.form->appDir() + QStringLiteral("Results/0017_Петров Orka7.pdf"));
    QCOMPARE(shown.dialog.directory, window.form->appDir() + QStringLiteral("Results"));
    QVERIFY(shown.dialog.overwritePrompt);
    QCOMPARE(shown.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(shown.nameFilters, QStringList{QStringLiteral("Report files (*.pdf)")});
    QCOMPARE(shown.dialog.filter, QStringLiteral("Report files (*.pdf)"));
    QCOMPARE(shown.listed, (QStringList{QStringLiteral("B.PDF"), QStringLiteral("a.pdf")}));
    // Cancelled: nothing written.
    QStringList after = QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden);
    after.sort();
    QCOMPARE(after, present);
    for (const QString& name : present)
        QCOMPARE(TestFiles::read(window.path(QStringLiteral("Results/") + name)), QByteArray("x"));

    // The dialog that Save -> Analysis and Save -> Chart share is left as it was.
    SaveDialogShown shared;
    QVERIFY(!window.save(saveAnalysisAction(*window.form), QString(), &shared).shown);
    QVERIFY(!shared.dialog.overwritePrompt);
    // No folder of its own: it opens in the proposed name's folder.
    QCOMPARE(shared.dialog.directory, window.form->appDir() + QStringLiteral("Results"));
    QCOMPARE(shared.defaultSuffix, QString());
    QCOMPARE(shared.dialog.filter, QStringLiteral("Reults files (*.txt;*gif)"));
}

void ReportTest::realDialogAddsTheExtension()
{
    ReportWindow window(m_sample);
    // The real Qt dialog: it opens in Results with the proposed name, and a
    // name typed without an extension gets ".pdf" before the file is written.
    QString shownFolder;
    QString shownName;
    FileDialogDriver driver([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        // Typed over the proposal in the name box, which has the focus:
        // selectFile leaves a focused box as it is.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        shownName = name->text();
        name->setText(QStringLiteral("protocol"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    MessageBoxCatcher catcher;
    saveReportAction(*window.form)->trigger();
    QVERIFY(driver.shown);
    QVERIFY(!catcher.box.shown);
    QCOMPARE(shownFolder, window.path(QStringLiteral("Results")));
    QCOMPARE(shownName, window.form->document().fileStem() + QStringLiteral(" Orka7.pdf"));
    QCOMPARE(QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("protocol.pdf")});
    QCOMPARE(PdfTools::pageCount(window.path(QStringLiteral("Results/protocol.pdf"))), 1);
}

void ReportTest::everySample_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("locale");
    QTest::newRow("0017_Petrov.txt") << "0017_Petrov.txt"
                                     << "en_US";
    QTest::newRow("0018_Sidorova.txt") << "0018_Sidorova.txt"
                                       << "en_US";
    QTest::newRow("0019_Kuznecov.cry") << "0019_Kuznecov.cry"
                                       << "en_US";
    QTest::newRow("0020_Ivanova_ru.txt") << "0020_Ivanova_ru.txt"
                                         << "ru_RU";
}

void ReportTest::everySample()
{
    QFETCH(QString, sample);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    ReportWindow window(sample);
    QVERIFY2(!window.opened.shown, qPrintable(window.opened.text));
    const QString target = window.path(QStringLiteral("Results/report.pdf"));
    const CaughtBox box = window.saveReport(target);
    QVERIFY2(!box.shown, qPrintable(box.text));

    QCOMPARE(PdfTools::pageCount(target), 1);
    verifyPaper(target);
    const QString text = fixedText(target);
    const QString flowing = PdfTools::simplified(PdfTools::text(target));
    for (const QString& title : resultChart(*window.form)->title())
        QVERIFY2(flowing.contains(title.simplified()), qPrintable(title));
    QVERIFY(text.contains(window.form->document().subjectLine()));
    verifyAnalysis(text, window.analysisLines());
    QVERIFY(QRegularExpression(foot(QRegularExpression::escape(sample))).match(text).hasMatch());
    QCOMPARE(reportProgramLine(), QStringLiteral("Tarpen " TARPEN_PROJECT_VERSION));
    QLocale::setDefault(QLocale::c());
}

// The page counts follow from the layout. A line of 300 characters takes at least four rows of 80,
// so 20 of them make 80 rows or more and need a second page; 400 short lines on 7 pages mean about
// 57 to a page.
void ReportTest::longAnalysisFlowsOntoMorePages_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("pages");

    QTest::newRow("a page and a bit") << 60 << 30 << 2;
    QTest::newRow("many pages") << 400 << 40 << 7;
    QTest::newRow("wrapped lines") << 20 << 300 << 2;
}

void ReportTest::longAnalysisFlowsOntoMorePages()
{
    QFETCH(int, lineCount);
    QFETCH(int, lineLength);
    QFETCH(int, pages);
    ReportWindow window(m_sample);
    QStringList lines;
    for (int i = 1; i <= lineCount; ++i) {
        QString line = QStringLiteral("Строка %1 ").arg(i, 3, 10, QLatin1Char('0'));
        while (line.size() < lineLength)
            line += QStringLiteral("слово ");
        lines << line.left(lineLength).trimmed();
    }
    analysisView(*window.form)->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QString target = window.path(QStringLiteral("Results/long.pdf"));
    QVERIFY(!window.saveReport(target).shown);

    QCOMPARE(PdfTools::pageCount(target), pages);
    verifyPaper(target);
    verifyAnalysis(fixedText(target), lines);
    // The chart with its title on the first page only, once; the foot with
    // the test person, the page's number and the file on every page.
    const QString title = resultChart(*window.form)->title().constFirst().simplified();
    for (int page = 1; page <= pages; ++page) {
        const QString text = fixedText(target, page, page);
        QVERIFY2(QRegularExpression(foot(m_sample)).match(text).hasMatch(), qPrintable(QString::number(page)));
        QVERIFY(QRegularExpression(QRegularExpression::escape(window.form->document().subjectLine())
                                   + QStringLiteral(" +Стр\\. %1 из %2\n").arg(page).arg(pages))
                    .match(text)
                    .hasMatch());
        QCOMPARE(PdfTools::simplified(PdfTools::text(target, page, page)).count(title.left(20)), page == 1 ? 1 : 0);
    }
    QVERIFY(fixedText(target, 1, 1).contains(QStringLiteral("Строка 001 ")));
    QVERIFY(
        fixedText(target, pages, pages).contains(QStringLiteral("Строка %1 ").arg(lineCount, 3, 10, QLatin1Char('0'))));
}

void ReportTest::pageShowsTheMemoAsEdited()
{
    ReportWindow window(m_sample);
    // A cursor on the document edits it as typing at the end would, without needing the keyboard
    // focus.
    QTextCursor cursor(analysisView(*window.form)->document());
    cursor.movePosition(QTextCursor::End);
    // Text that the analysis file could not store is no trouble on the page.
    cursor.insertText(QStringLiteral("Дописано вручную: всё верно ✓ Ω\tпосле табуляции"));
    const QString target = window.path(QStringLiteral("Results/edited.pdf"));
    QVERIFY(!window.saveReport(target).shown);
    QCOMPARE(PdfTools::pageCount(target), 1);
    verifyPaper(target);
    const QString text = PdfTools::simplified(PdfTools::text(target));
    // The tab was put in as "\t", but simplified() turns it into one space, so a space is expected
    // here.
    QVERIFY(text.contains(QStringLiteral("Дописано вручную: всё верно ✓ Ω после табуляции")));
}

void ReportTest::analysisKeepsEveryCharacter_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("tab stops of 8 columns")
        << QStringLiteral("ab\tcd\tef\t\tg") << QStringLiteral("ab      cd      ef              g");
    QTest::newRow("tab after 8 characters") << QStringLiteral("abcdefgh\tij") << QStringLiteral("abcdefgh        ij");
    QTest::newRow("soft hyphen") << QStringLiteral("пере\u00ADнос") << QStringLiteral("пере-нос");
    QTest::newRow("control bytes") << QStringLiteral("a\u2400b\u241Bc") << QStringLiteral("00");
    QTest::newRow("delete") << QStringLiteral("a\u2421d") << QStringLiteral("7F");
    const QString dashes = QStringLiteral("слово-слово—слово–слово-").repeated(4);
    QTest::newRow("80 columns with dashes") << dashes.left(kColumns) << dashes.left(kColumns);
    QTest::newRow("a character no font has")
        << QStringLiteral("знак \U0010FFFD") << QStringLiteral("Нет ни в одном шрифте: U+10FFFD");
}

void ReportTest::analysisKeepsEveryCharacter()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    ReportWindow window(m_sample);
    QTextCursor cursor(analysisView(*window.form)->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
    const QString target = window.path(QStringLiteral("Results/characters.pdf"));
    QVERIFY(!window.saveReport(target).shown);
    const QString text = fixedText(target);
    QVERIFY2(text.contains(shown), qPrintable(text));
}

void ReportTest::missingFolderCreatesNothing()
{
    ReportWindow window(m_sample, false);
    const QString target = window.path(QStringLiteral("Results/0017 Orka7.pdf"));
    const CaughtBox box = window.saveReport(target);
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.text, (QStringLiteral("Cannot create file %1.\n") + systemReason(std::errc::no_such_file_or_directory))
                           .arg(QDir::toNativeSeparators(target)));
    QVERIFY(!QFileInfo::exists(window.path(QStringLiteral("Results"))));
}

void ReportTest::failedWriteKeepsExistingFile()
{
#ifdef Q_OS_UNIX
    ReportWindow window(m_sample);
    const QString target = window.path(QStringLiteral("Results/a.pdf"));
    TestFiles::write(target, "the good old file");

    // A file size limit makes the write stop short, as a full disk does.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const CaughtBox box = window.saveReport(target);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(box.text, QStringLiteral("Stream write error.\nФайл %1 не записан: File too large.")
                           .arg(QDir::toNativeSeparators(target)));
    QCOMPARE(TestFiles::read(target), QByteArray("the good old file"));
    QCOMPARE(QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("a.pdf")});
#else
    QSKIP("needs a file size limit");
#endif
}

void ReportTest::printingGivesTheSamePage()
{
    ReportWindow window(m_sample);
    QPageLayout layout;
    QVERIFY(!window.print(QString(), &layout).shown); // cancelled: nothing printed
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    // Margins of 20 mm on a 210 mm wide sheet leave 170 mm for text. That is about 482 points, or
    // 80 characters of 6 points, which is where kColumns comes from.
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));

    const QString printed = window.path(QStringLiteral("printed.pdf"));
    const QString saved = window.path(QStringLiteral("Results/saved.pdf"));
    QVERIFY(!window.print(printed).shown);
    QVERIFY(!window.saveReport(saved).shown);
    QCOMPARE(PdfTools::pageCount(printed), 1);
    verifyPaper(printed);
    // Compares the text together with its place on the character grid, so a shift between the
    // printed and the saved page would show as well as a changed word.
    QCOMPARE(fixedText(printed), fixedText(saved));
}

void ReportTest::printFailureIsReported()
{
    ReportWindow window(m_sample);
    // The folder "missing" is never made, so the printer cannot open its output file and printing
    // fails at the start.
    const QString printed = window.path(QStringLiteral("missing/printed.pdf"));
    const CaughtBox box = window.print(printed);
    QCOMPARE(box.caption, QStringLiteral("Tarpen"));
    QCOMPARE(box.text, QStringLiteral("Не удалось начать печать на «%1».").arg(QDir::toNativeSeparators(printed)));
    QVERIFY(!QFileInfo::exists(printed));
}

// Print to File writes the same PDF through the save file: an old file is
// replaced whole, a link planted at the name the dialog proposed is replaced
// itself, and a name the user typed leads where the user's links lead.
void ReportTest::printToFileIsSavedAsEveryOutput_data()
{
    QTest::addColumn<bool>("proposed");
    QTest::newRow("the proposed name") << true;
    QTest::newRow("a typed name") << false;
}

void ReportTest::printToFileIsSavedAsEveryOutput()
{
    QFETCH(bool, proposed);
    ReportWindow window(m_sample);
    const QString name
        = proposed ? window.form->document().fileStem() + QStringLiteral(" Orka7.pdf") : QStringLiteral("mine.pdf");
    const QString printed = window.path(name);
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.pdf"));
    TestFiles::write(victim, QByteArray(100'000, 'v')); // longer than the PDF
    QVERIFY(QFile::link(victim, printed));

    QVERIFY(!window.print(printed).shown);

    QCOMPARE(QFileInfo(printed).isSymLink(), !proposed);
    QCOMPARE(TestFiles::read(victim) == QByteArray(100'000, 'v'), proposed);
    QCOMPARE(PdfTools::pageCount(printed), 1);
    QCOMPARE(QDir(window.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({name, QStringLiteral("tarpen.ini")}));
}

// Qt's print dialog proposes the file <print job's name>.pdf: a FileStem
// that leads out of its folder gives the job no name.
void ReportTest::printProposesNoNameForAStemLeadingOut()
{
    ReportWindow window(m_sample);
    QList<QByteArray> lines = ResultFixture::lines();
    for (QByteArray& line : lines)
        line.replace(',', '.'); // the regional settings here are C's
    lines[ResultLayout::kFileStemLine] = "../../x";
    const CaughtBox opened = open(*window.form, window.folder.writeResult(QStringLiteral("b.txt"), lines));
    QVERIFY2(!opened.shown, qPrintable(opened.text));
    QString documentName = QStringLiteral("(not shown)");
    PrintPreviewDriver driver([&](QPrintPreviewDialog& preview) {
        documentName = preview.printer()->docName();
        preview.reject();
    });
    printAction(*window.form)->trigger();
    QVERIFY(driver.shown);
    QCOMPARE(documentName, QString());
}

void ReportTest::failedOpenRefusesTheProtocol_data()
{
    QTest::addColumn<QByteArray>("plain");

    // Each fails at another step of Open: at the mean (the chart loses its
    // points, the memo keeps the previous person) or at a task row (the memo
    // shows the new person, the chart the previous one's title).
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    QList<QByteArray> lines = ResultFixture::lines();
    lines[16] = ResultFixture::taskRow(3, "x", "3", "19", "2");
    QTest::newRow("a bad task row") << ResultFixture::join(lines);
}

void ReportTest::failedOpenRefusesTheProtocol()
{
    QFETCH(QByteArray, plain);
    ReportWindow window(m_sample);
    QVERIFY(!window.opened.shown);
    const QString failing = window.path(QStringLiteral("Data/other.cry"));
    TestFiles::write(failing, ResultFixture::scrambled(plain, AppFolder::kKey));
    QVERIFY(open(*window.form, failing).shown);

    const QString refusal = QStringLiteral("Окно не показывает результат целиком: последний файл не открылся. "
                                           "Протокол не записан — откройте результат заново.");
    const QString target = window.path(QStringLiteral("Results/mixed.pdf"));
    for (const CaughtBox& box : {window.saveReport(target), window.print(window.path(QStringLiteral("mixed.pdf")))}) {
        QCOMPARE(box.caption, QStringLiteral("Tarpen"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, refusal);
    }
    QCOMPARE(QDir(window.path(QStringLiteral("Results"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFileInfo::exists(window.path(QStringLiteral("mixed.pdf"))));
    // Save -> Analysis and Chart still work with what the window shows.
    QVERIFY(saveAnalysisAction(*window.form)->isEnabled());
    QVERIFY(saveChartAction(*window.form)->isEnabled());

    // A result opened whole again makes the protocol whole again.
    QVERIFY(!open(*window.form, window.path(QStringLiteral("Data/") + m_sample)).shown);
    QVERIFY(!window.saveReport(target).shown);
    QCOMPARE(PdfTools::pageCount(target), 1);
}

void ReportTest::previewShowsThePages_data()
{
    QTest::addColumn<int>("extraLines");
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 0 << 1;
    QTest::newRow("two pages") << 40 << 2;
}

void ReportTest::previewShowsThePages()
{
    QFETCH(int, extraLines);
    QFETCH(int, pages);
    ReportWindow window(m_sample);
    for (int i = 0; i < extraLines; ++i)
        analysisView(*window.form)->appendPlainText(QStringLiteral("Дополнительная строка %1").arg(i));

    // The real preview, closed by the test once it has drawn its pages.
    int shownPages = -1;
    QString documentName;
    PrintPreviewDriver driver([&](QPrintPreviewDialog& preview) {
        auto* pagesWidget = preview.findChild<QPrintPreviewWidget*>();
        shownPages = pagesWidget ? pagesWidget->pageCount() : -2;
        documentName = preview.printer()->docName();
        preview.reject();
    });
    MessageBoxCatcher catcher;
    printAction(*window.form)->trigger();
    QVERIFY(driver.shown);
    QVERIFY(!catcher.box.shown);
    QCOMPARE(shownPages, pages);
    QCOMPARE(documentName, window.form->document().fileStem() + QStringLiteral(" Orka7"));
}

void ReportTest::pageOnAnyDevice()
{
    // The page by itself: no chart, a fixed date, a file name longer than
    // its part of the foot.
    ReportContent content;
    content.titleLines = QStringList{QStringLiteral("Заголовок")};
    content.analysisLines = QStringList{QStringLiteral("Первая строка"), QString(), QStringLiteral("Третья")};
    // 204 characters cannot fit in the foot, so the name has to be shortened. The checks below
    // expect the cut in the middle, "x…x", with the ending ".txt" kept.
    content.resultFileName = QString(200, QLatin1Char('x')) + QStringLiteral(".txt");
    // A fixed day and month below ten show both the order and the leading zeros: 01.02.2003.
    content.printDate = QDate(2003, 2, 1);
    const ReportPage page(content);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    TestFiles::write(file, page.pdf());
    QCOMPARE(PdfTools::pageCount(file), 1);
    verifyPaper(file);
    const QString text = fixedText(file);
    QVERIFY(text.contains(QStringLiteral("01.02.2003")));
    QVERIFY(text.contains(QStringLiteral("Заголовок")));
    QVERIFY(text.contains(QStringLiteral("x…x")));
    QVERIFY(text.contains(QStringLiteral(".txt")));
    // The empty second line of the content is passed over here; the first and third must still
    // follow each other in the same column.
    verifyAnalysis(text, content.analysisLines);
    QCOMPARE(PdfTools::info(file, QStringLiteral("Creator")), reportProgramLine());
}

QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
