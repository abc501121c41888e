// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include "AboutBox.h"
#include "AppLocations.h"
#include "ErrorReport.h"
#include "ReportPrinter.h"
#include "ResultDrop.h"
#include "ResultsWindow.h"
#include "SystemMenu.h"
#include "TabMovesFocus.h"
#include "chart/ResultChart.h"
#include "export/AnalysisText.h"
#include "export/ChartPicture.h"
#include "export/ChartRender.h"
#include "export/FileWriting.h"
#include "export/OutputName.h"
#include "export/ResultReport.h"

#include <QApplication>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <algorithm>

namespace {

const QString kResultsFolder = QStringLiteral("Results");
const QString kGifExtension = QStringLiteral(".gif");

// The chart covers rows 1 to 369 (1 + 369 = 370) and the memo starts at row 370, so the two touch
// without overlapping. A change to one height must move the other rectangle too.
constexpr QRect kChartGeometry{1, 1, 1023, 369};
constexpr QRect kMemoGeometry{1, 370, 1023, 360};
constexpr int kMemoFontPixels = 16;

// The hourglass for the rest of a command, however it ends.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

MainWindow::MainWindow(const QString& appDir, QWidget* parent)
    : MainWindow(AppLocations::portable(appDir), parent)
{ }

MainWindow::MainWindow(const AppLocations& locations, QWidget* parent)
    : QMainWindow(parent)
    , m_appDir(locations.folder())
    , m_locations(locations)
{
    setWindowTitle(tr("Ludrak.Orka7 - Тест на Оперативную зрительную память"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    createMenu();
    createResultPane();
    enableSave(false);
    m_resultPane->hide();
    m_saveDialog.setFilter(tr("Reults files (*.txt;*gif)|*.TXT;*GIF"));
    m_openDialog.setFilter(tr("Data files (*.txt;*.cry)|*.TXT;*CRY"));
    setUpReportDialog();
    m_resultKey = locations.resultKey();
    ResultDrop::install(*this);
}

// The memo shows the document's analysis: it goes before the document does.
MainWindow::~MainWindow()
{
    delete m_resultPane;
}

void MainWindow::createMenu()
{
    m_openAction = menuBar()->addAction(tr("&Open"));
    m_openAction->setObjectName(QStringLiteral("openAction"));
    m_openAction->setShortcut(QKeySequence::Open);
    connect(m_openAction, &QAction::triggered, this, [this] { runCommand(this, [this] { openResult(); }); });
    m_saveMenu = menuBar()->addMenu(tr("&Save"));
    m_saveMenu->setObjectName(QStringLiteral("saveMenu"));
    m_saveAnalysisAction = m_saveMenu->addAction(tr("&Analysis"));
    m_saveAnalysisAction->setObjectName(QStringLiteral("saveAnalysisAction"));
    m_saveChartAction = m_saveMenu->addAction(tr("&Chart"));
    m_saveChartAction->setObjectName(QStringLiteral("saveChartAction"));
    connect(m_saveAnalysisAction, &QAction::triggered, this, [this] { runCommand(this, [this] { saveAnalysis(); }); });
    connect(m_saveChartAction, &QAction::triggered, this, [this] { runCommand(this, [this] { saveChart(); }); });
    // The report after Analysis and Chart; printing, which puts out the same
    // page, last in the same menu, so that it is enabled with them.
    m_saveReportAction = m_saveMenu->addAction(tr("&Report…"));
    m_saveReportAction->setObjectName(QStringLiteral("saveReportAction"));
    m_saveMenu->addSeparator();
    m_printAction = m_saveMenu->addAction(tr("&Print…"));
    m_printAction->setObjectName(QStringLiteral("printAction"));
    m_printAction->setShortcut(QKeySequence::Print);
    connect(m_saveReportAction, &QAction::triggered, this, [this] { runCommand(this, [this] { saveReport(); }); });
    connect(m_printAction, &QAction::triggered, this, [this] { runCommand(this, [this] { printReport(); }); });
    m_resultsAction = menuBar()->addAction(tr("R&esults"));
    m_resultsAction->setObjectName(QStringLiteral("resultsAction"));
    connect(m_resultsAction, &QAction::triggered, this, [this] { runCommand(this, [this] { showResults(); }); });
    const QString aboutCaption = tr("О программе");
    if (!appendToSystemMenu(*this, cmAbout, aboutCaption)) {
        QAction* about = menuBar()->addAction(tr("О &программе"));
        connect(about, &QAction::triggered, this, [this] { handleSystemCommand(cmAbout); });
    }

    // Keys without a menu item of their own: Ctrl+Q closes the window, as
    // its close box does, and F10 takes the keyboard to the menu bar.
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    auto* toMenu = new QAction(this);
    toMenu->setShortcut(Qt::Key_F10);
    connect(toMenu, &QAction::triggered, this, [this] {
        menuBar()->setFocus(Qt::MenuBarFocusReason);
        menuBar()->setActiveAction(m_openAction);
    });
    addAction(toMenu);
}

void MainWindow::enableSave(bool enabled)
{
    // The items too, so that their keys (Ctrl+P) wait for the menu.
    m_saveMenu->menuAction()->setEnabled(enabled);
    for (QAction* item : m_saveMenu->actions())
        item->setEnabled(enabled);
}

void MainWindow::setUpReportDialog()
{
    // A dialog of its own: the shared one keeps its text and GIF filter, its
    // title and its overwrite prompt for Save -> Analysis and Save -> Chart.
    m_reportDialog.setFilter(tr("Report files (*.pdf)|*.PDF"));
    m_reportDialog.title = tr("Запись протокола в pdf-файл");
    m_reportDialog.initialDir = m_appDir + kResultsFolder;
    m_reportDialog.overwritePrompt = true;
    m_reportDialog.defaultSuffix = QStringLiteral("pdf");
}

void MainWindow::createResultPane()
{
    // The chart and the memo keep fixed places and sizes (kChartGeometry,
    // kMemoGeometry) whatever the window's size: no layout, so a smaller
    // window cuts the chart off. The memo alone gets shorter and narrower
    // in a pane too small for it (fitMemo), so that its last lines and its
    // scroll bar stay in view.
    m_resultPane = new QWidget(this);
    m_resultPane->setObjectName(QStringLiteral("resultPane"));
    m_resultPane->installEventFilter(this);
    setCentralWidget(m_resultPane);

    m_analysisView = new QPlainTextEdit(m_resultPane);
    m_analysisView->setObjectName(QStringLiteral("analysisView"));
    m_analysisView->setGeometry(kMemoGeometry);
    QTextDocument& analysis = m_document.analysis();
    analysis.setDocumentLayout(new QPlainTextDocumentLayout(&analysis));
    m_analysisView->setDocument(&analysis);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(kMemoFontPixels);
    m_analysisView->setFont(memoFont);
    m_analysisView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_analysisView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_analysisView->setTabChangesFocus(true);
    TabMovesFocus::install(*m_analysisView);

    m_chart = new ResultChart(m_resultPane);
    m_chart->setObjectName(QStringLiteral("resultChart"));
    m_chart->setGeometry(kChartGeometry);
    m_chart->raise();
}

void MainWindow::fitMemo()
{
    const QSize pane = m_resultPane->size();
    m_analysisView->setGeometry(kMemoGeometry.x(), kMemoGeometry.y(),
                                std::clamp(pane.width() - kMemoGeometry.x(), 0, kMemoGeometry.width()),
                                std::clamp(pane.height() - kMemoGeometry.y(), 0, kMemoGeometry.height()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_resultPane && event->type() == QEvent::Resize)
        fitMemo();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openResult()
{
    // An unusable key is reported before the user is asked for a file.
    m_resultKey.key();

    m_openDialog.title = tr("Данные по методике \"Оперативная память на числа\"");
    m_openDialog.fileName.clear();
    m_openDialog.initialDir = m_appDir + QStringLiteral("Data");
    if (!m_openDialog.execute(this))
        return;
    openResultFile(m_openDialog.fileName);
}

void MainWindow::openResultFile(const QString& fileName)
{
    const std::string& key = m_resultKey.key();
    const WaitCursor waitCursor;
    // The window shows what the document holds of this file, however far
    // loading it gets (a file that cannot be read changes nothing). The
    // memo is drawn once, when it is refilled.
    m_analysisView->setUpdatesEnabled(false);
    const auto show = qScopeGuard([this] {
        m_chart->showResult(m_document);
        m_analysisView->setUpdatesEnabled(true);
    });
    m_document.open(fileName, key);
    enableSave(true);
    m_resultPane->show();
}

QString MainWindow::proposedFileName(const QString& suffix) const
{
    // A FileStem that would lead out of Results proposes the folder alone.
    return m_appDir + kResultsFolder + QLatin1Char('/') + outputName(m_document.fileStem(), suffix);
}

void MainWindow::saveAnalysis()
{
    m_saveDialog.title = tr("Запись результатов анализа в txt.файл");
    m_saveDialog.fileName = proposedFileName(QStringLiteral(" Orka7.txt"));
    if (!m_saveDialog.execute(this))
        return;
    writeWholeFile(m_saveDialog.fileName, analysisFileBytes(m_document.analysis()), m_saveDialog.linksAtChoice());
}

void MainWindow::saveChart()
{
    // These settings stay for the rest of the run, for both Save commands,
    // even when the dialog is cancelled.
    m_saveDialog.overwritePrompt = true;
    m_saveDialog.initialDir = m_appDir + kResultsFolder;
    m_saveDialog.title = tr("Запись графика в gif-файл");
    m_saveDialog.fileName = proposedFileName(QStringLiteral(" Orka7.gif"));
    if (!m_saveDialog.execute(this))
        return;

    QString fileName = m_saveDialog.fileName;
    if (!fileName.endsWith(kGifExtension, Qt::CaseSensitive))
        fileName += kGifExtension;
    saveChartPicture(renderChart(*m_chart), fileName, m_saveDialog.linksAtChoice());
}

void MainWindow::requireWholeResult() const
{
    // After a failed Open the window mixes what the last result left with
    // what the failed one changed; a protocol of that would put one
    // person's analysis under another file's name.
    if (!m_document.isWhole())
        throw IncompleteResultError(
            tr("Окно не показывает результат целиком: последний файл не открылся. Протокол не записан — откройте "
               "результат заново.")
                .toStdString());
}

void MainWindow::saveReport()
{
    requireWholeResult();
    m_reportDialog.fileName = proposedFileName(QStringLiteral(" Orka7.pdf"));
    if (!m_reportDialog.execute(this))
        return;
    writeWholeFile(m_reportDialog.fileName, resultReport(m_document, *m_chart).pdf(), m_reportDialog.linksAtChoice());
}

void MainWindow::printReport()
{
    requireWholeResult();
    ReportPrinter::execute(this, resultReport(m_document, *m_chart),
                           outputName(m_document.fileStem(), QStringLiteral(" Orka7")));
}

void MainWindow::showResults()
{
    // The first call creates the window and lists Data. Later calls find the pointer set and only
    // rescan, so there is one results window for each main window.
    if (!m_resultsWindow) {
        m_resultsWindow = new ResultsWindow(*this);
        m_resultsWindow->showFolder(m_appDir + QStringLiteral("Data"));
    } else {
        m_resultsWindow->rescan();
    }
    m_resultsWindow->show();
    // show() alone does nothing for a window that is already visible behind others, so it is also
    // raised and activated.
    m_resultsWindow->raise();
    m_resultsWindow->activateWindow();
}

void MainWindow::handleSystemCommand(unsigned command)
{
    // Until setAboutBox has supplied a box the pointer is null, and the command then does nothing.
    if (command == cmAbout && m_aboutBox)
        m_aboutBox->showModeless();
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (const auto command = systemCommandOf(eventType, message))
        handleSystemCommand(*command);
    // The message goes on to the base class even after cmAbout was handled, so this override never
    // swallows a native event.
    return QMainWindow::nativeEvent(eventType, message, result);
}
